// The filter tool's panel: one preview tile per filter of the document, narrowed by category and
// kept in step with the picture. The tiles themselves apply their filter.
#pragma once

#include <QList>

#include "toolpanels/abstracttool.h"

class FilterWidget;
class GraphicsObject;

class FilterTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit FilterTool(QWidget *parent = nullptr);
    ~FilterTool() override;

    // Adds a tile for a filter object; other objects are ignored. Tiles are never removed.
    void addFilter(GraphicsObject *filter);
    QList<FilterWidget *> tiles() const;
    void applyCategory();

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;

private:
    class Private;
    Private *const d;
};

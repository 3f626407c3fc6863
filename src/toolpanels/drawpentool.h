// The pen tool's panel: opacity, size and colour of the scene's raster pen layer. The settings
// are remembered across runs; the right mouse button erases, as the hint says.
#pragma once

#include "toolpanels/abstracttool.h"

class DrawPenTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit DrawPenTool(QWidget *parent = nullptr);
    // Writes the pen settings back for the next run.
    ~DrawPenTool() override;

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;
    void onUnselectedTool() override;

private:
    class Private;
    Private *const d;
};

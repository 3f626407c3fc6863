// The select tool's panel: the settings of the selected object, whose every edit goes to the
// document as an undo step. Since every settings provider passes on each edit, this panel's
// connection also carries the edits made under the add-image, shape and text panels.
#pragma once

#include <QString>

#include "toolpanels/abstracttool.h"

class GraphicsObject;
class ObjectSettingsProvider;
class OrbLabel;

class SelectItemTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit SelectItemTool(QWidget *parent = nullptr);

    void retranslate() override;
    // The panel has no caption for the side bar.
    QString title() const override;
    void setDocument(Document *document) override;

protected:
    void showCurrentObject(GraphicsObject *object) override;

private:
    void showCaptionFor(const GraphicsObject *object);

    QWidget *m_content;
    OrbLabel *m_titleLabel;
    ObjectSettingsProvider *m_provider;
    QString m_settingsTitle;
    QString m_plainTitle;
};

// The add-image tool's panel: puts an image file, a webcam snapshot or a built-in sticker onto the
// picture, and shows the settings of the image or sticker selected while the tool is current.
#pragma once

#include "toolpanels/abstracttool.h"

class ObjectSettingsProvider;
class QStackedWidget;
class SelectItemWidget;
class StickerStackedWidget;

class AddItemTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit AddItemTool(QWidget *parent = nullptr);

    void retranslate() override;
    // The panel has no caption for the side bar.
    QString title() const override;
    // The webcam button follows the cameras present at this moment.
    void onSelectedTool() override;

protected:
    void showEvent(QShowEvent *event) override;
    // Images and stickers only.
    void showCurrentObject(GraphicsObject *object) override;

private:
    ObjectSettingsProvider *m_settingsProvider;
    QStackedWidget *m_pages;
    SelectItemWidget *m_sourcePage;
    StickerStackedWidget *m_stickerPage;
};

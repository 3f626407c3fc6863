// The image enhancement tool's panel: automatic enhancement and seven sliders that adjust the
// whole picture live through the scene's enhancement layer; each move is an undo step, and
// leaving the tool bakes the result into the picture.
#pragma once

#include "toolpanels/abstracttool.h"

class ImageEnhancementTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit ImageEnhancementTool(QWidget *parent = nullptr);
    ~ImageEnhancementTool() override;

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;
    void onUnselectedTool() override;

private:
    class Private;
    Private *const d;
};

// Step 2 of the background change: the new background, a colour or an uploaded picture shown in
// a preview, and its edge treatment. Options only, apart from loading the preview.
#pragma once

#include <QWidget>

class ColorButton;
class IntSelector;
class OrbButton;
class OrbLabel;
class PreviewWidget;

class BackgroundPage2 : public QWidget
{
    Q_OBJECT

public:
    explicit BackgroundPage2(QWidget *parent = nullptr);

    void retranslate();

private:
    void uploadImage();
    void deleteImage();
    void updateUploadText();

    OrbLabel *m_colorLabel;
    OrbButton *m_pickButton;
    ColorButton *m_colorButton;
    PreviewWidget *m_preview;
    OrbButton *m_uploadButton;
    OrbButton *m_deleteButton;
    IntSelector *m_blurEdges;
    IntSelector *m_shiftEdges;
    OrbButton *m_cancelButton;
    OrbButton *m_applyButton;
};

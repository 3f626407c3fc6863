// The resize tool's panel: a preset or custom target size, with or without the picture's
// proportions; a changed proportion cuts the picture centrally, as the canvas preview shades.
#pragma once

#include <QPointer>
#include <QSize>

#include "toolpanels/abstracttool.h"
#include "widgets/ratiolock.h"

class LMSpinBox;
class OrbButton;
class OrbComboBox;
class OrbLabel;
class ResizePreview;

class ResizeImageTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit ResizeImageTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;

private:
    void reset();
    void updatePreview();
    void enableApply();
    void selectCustom();
    void onWidthChanged(int width);
    void onHeightChanged(int height);
    void onKeepRatioToggled(bool on);
    void onPresetClicked(const QVariant &data);
    void apply();
    void onProjectCreated(const QSize &size);
    void onResized(const QSize &size);
    double ratio() const;
    QSize spinSize() const;

    const QSize m_minSize{30, 30};
    const QSize m_maxSize{10000, 10000};
    // Guarded: the control lives in the document's scene.
    QPointer<ResizePreview> m_preview;
    QSize m_imageSize;
    OrbLabel *m_titleLabel;
    OrbLabel *m_presetLabel;
    OrbComboBox *m_presetBox;
    OrbLabel *m_widthLabel;
    OrbLabel *m_heightLabel;
    OrbButton *m_keepRatioButton;
    OrbButton *m_applyButton;
    LMSpinBox *m_widthSpin;
    LMSpinBox *m_heightSpin;
    RatioLock m_ratioLock;
};

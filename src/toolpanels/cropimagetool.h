// The crop tool's panel: a ratio choice, the crop frame's size in pixels and an aspect lock kept
// in step with the canvas's crop frame, and Apply to crop the picture as one undo step.
#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariant>

#include "toolpanels/abstracttool.h"
#include "toolpanels/aspectratio.h"
#include "widgets/ratiolock.h"

class ControlCrop;
class LMSpinBox;
class OrbButton;
class OrbComboBox;
class OrbLabel;
class QSizeF;

class CropImageTool : public AbstractTool
{
    Q_OBJECT

public:
    // The ratio drop-down's own items; the presets carry their AspectRatio.
    enum RatioItem { OriginalRatio = 0, CustomRatio = 1 };

    explicit CropImageTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;

    void applyCrop();
    void cancelCrop();

private:
    void onProjectCreated(const QString &path, const QSize &size);
    void onResized(const QSize &size);
    void onCropRectChanged(const QRectF &rect);
    void onRatioChanged(const QVariant &data);
    void onLockToggled(bool checked);
    void onWidthChanged(int width);
    void onHeightChanged(int height);
    void applySpinSize();
    void updateButtons();
    void setSpinSize(const QSize &size);
    void setSpinMaximum(const QSize &size);
    QSizeF itemSize() const;

    QList<AspectRatio> m_ratioPresets;
    double m_aspectRatio = 1.0;
    const QSize m_minimumCropSize{2, 2};
    // Guarded: the control lives in the document's scene.
    QPointer<ControlCrop> m_cropControl;
    OrbLabel *m_titleLabel;
    OrbLabel *m_ratioLabel;
    OrbComboBox *m_ratioBox;
    OrbLabel *m_widthLabel;
    OrbLabel *m_heightLabel;
    LMSpinBox *m_widthBox;
    LMSpinBox *m_heightBox;
    OrbButton *m_lockButton;
    OrbButton *m_cancelButton;
    OrbButton *m_applyButton;
    RatioLock m_ratioLock;
};

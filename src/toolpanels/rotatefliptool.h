// The rotate and flip tool's panel: quarter turns and mirrors become undo steps at once; the
// straightening angle is previewed on the canvas and becomes a step only on Apply.
#pragma once

#include <QPointer>

#include "toolpanels/abstracttool.h"

class IntSelector;
class OrbButton;
class OrbLabel;
class RotatePreview;

class RotateFlipTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit RotateFlipTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;
    void onUnselectedTool() override;

    void updateAngle();

private:
    void rotate(int direction);
    void flip(bool horizontal, bool vertical);
    void applyStraighten();
    // The root picture and the photo frame are hidden while the preview stands in for them.
    void setPreviewShown(bool shown);

    OrbLabel *m_titleLabel;
    // Guarded: the control lives in the document's scene.
    QPointer<RotatePreview> m_preview;
    OrbLabel *m_rotateLabel;
    OrbButton *m_rotateLeftButton;
    OrbButton *m_rotateRightButton;
    OrbLabel *m_flipLabel;
    OrbButton *m_flipVerticalButton;
    OrbButton *m_flipHorizontalButton;
    IntSelector *m_straightenSelector;
    OrbButton *m_applyButton;
};

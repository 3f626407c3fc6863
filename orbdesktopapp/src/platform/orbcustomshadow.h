// The drop shadow of a frameless window in custom frame mode: a click-through translucent tool
// window, as large as the window plus the shadow size on every side, that shows a blurred,
// coloured copy of the window's outline with the window's own area cut out. It fades in when
// shown and follows the window's position, size, opacity, visibility and pixel ratio, and its
// place in the window manager's stacking order: it stays directly below the window's frame and
// hides while the manager keeps that frame unmapped (minimised, on another desktop). It shows only
// while a compositing manager runs: without one a translucent window is a black frame.
#pragma once

#include <QImage>
#include <QObject>
#include <memory>

class QWidget;
class OrbWindowFrame;

class OrbCustomShadow : public QObject
{
public:
    OrbCustomShadow(QObject *parent, QWidget *window, OrbWindowFrame *frame);
    ~OrbCustomShadow() override;

    // Re-creates the shadow window when the owner's native window changed.
    void refresh();
    // Follows the owner; the offset moves the shadow by a rounding difference of the owner.
    void updatePosition(const QPoint &offset = QPoint());

    // The top-level shadow window, "OrbCustomShadowWindow"; null until the owner has a native
    // window.
    QWidget *shadowWindow() const;
    // The picture shown, in device pixels; null while hidden before the first show.
    QImage shadowImage() const;
    double fadeProgress() const;
    // The opacity the picture is drawn with, 0 to 255: owner opacity times fade progress.
    int constantAlpha() const;

    // The shadow picture for a shadow window of the size (device pixels): the frame's outline
    // inset by the shadow size, moved down by the offset, blurred by the shadow size, coloured,
    // with the unmoved outline cleared.
    static QImage makeShadowImage(const QSize &size, const OrbWindowFrame *frame, double dpr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

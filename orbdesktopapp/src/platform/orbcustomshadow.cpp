/*
 * Draws a blurred shadow around a top-level widget in one of two ways. When the window manager
 * says it draws shadows and a compositor runs, a picture is handed to it through OrbManagerShadow.
 * Otherwise the shadow is an unmanaged translucent ShadowWindow: the widget's rectangle grown by
 * the frame's shadowSize on each side, stacked right below the owner's manager frame.
 * updatePosition decides which way applies. It runs on the widget's move, resize, show, hide and
 * state events, on desktop changes from OrbX11Watcher, and on shadow color changes. Private
 * records what the current picture was built for, so only real changes rebuild it. Opacity is the
 * window's opacity times the fade progress.
 */
#include "platform/orbcustomshadow.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "animators/orbprogressanimator.h"
#include "painting/orbpainting.h"
#include "platform/orbmanagershadow.h"
#include "platform/orbx11.h"
#include "platform/orbx11watcher.h"
#include "windows/orbwindowframe.h"

namespace {

// Tolerance for ratios, opacities and progress, so rounding noise alone triggers no rebuild or
// repaint.
bool fuzzyEqual(double a, double b)
{
    return qAbs(a - b) <= 1e-12;
}

// Paints the current shadow picture at the current opacity.
class ShadowWindow : public QWidget
{
public:
    // The flags give a frameless window that takes no input or focus and is left outside the
    // window manager's placement, so clicks reach the windows under it.
    explicit ShadowWindow(const OrbCustomShadow *shadow)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                                   Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint |
                                   Qt::NoDropShadowWindowHint)
        , m_shadow(shadow)
    {
        setObjectName(QStringLiteral("OrbCustomShadowWindow"));
        setWindowTitle(objectName());
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage image = m_shadow->shadowImage();
        const int alpha = m_shadow->constantAlpha();
        if (image.isNull() || alpha <= 0)
            return;
        QPainter painter(this);
        // Clearing with Source first keeps pixels of an earlier paint from adding up under the
        // translucent background.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // For example, constantAlpha 128 draws the picture at about 0.502 opacity.
        painter.setOpacity(alpha / 255.0);
        painter.drawImage(QPointF(0, 0), image);
    }

private:
    const OrbCustomShadow *m_shadow;
};

} // namespace

class OrbCustomShadow::Private
{
public:
    void createShadowWindow();
    void destroyShadowWindow();
    // Finds where the window manager keeps the owner, its frame, and follows that frame.
    void followTopLevel();
    bool isTopLevelShown() const;
    void stackBelowOwner();
    // Follows what the window manager and others do to the top-level windows.
    void watchDesktop();
    // Puts the shadow back right below the frame when anything came between them.
    void keepBelowOwner();
    QRect shadowGeometry() const;
    void setState(bool visible, const QRect &rect, double dpr);
    void rebuildImage();
    void update();
    void setWindowOpacity(double opacity);
    // Whether the window manager draws the shadow: it says it does, and it composites.
    bool isDrawnByManager() const;
    // Hands the shadow to the manager, as the frame and the window are now, or takes it back.
    void updateManagerShadow(bool wanted);

    OrbCustomShadow *q = nullptr;
    QPointer<QWidget> window;
    QPointer<OrbWindowFrame> frame;
    OrbProgressAnimator *fadeAnimator = nullptr;
    // Dropped whenever the owner changes, so an old window's opacity signal no longer reaches this
    // object.
    QMetaObject::Connection opacityConnection;
    QPointer<QWindow> owner;
    // Native id of the owner's window, 0 while it has no handle.
    quint32 ownerId = 0;
    std::unique_ptr<QWidget> shadowWindow;
    // The shadow is an unmanaged window among the manager's frames: it goes where the owner's
    // frame goes in the stacking order and hides while that frame is unmapped. Without a
    // compositor a translucent window shows black: the shadow hides while none runs.
    quint32 topLevel = 0;
    bool topLevelMapped = false;

    // The state the picture was made for.
    bool visible = false;
    double dpr = 1.0;
    OrbWindowFrame::AttachedEdge attachedEdge{Qt::Edge(0), Qt::AlignmentFlag(0)};
    QRect geometry;
    QImage image;
    double progress = 0.0;
    double windowOpacity = 1.0;

    // What the picture the manager has was made of.
    struct ManagerPicture
    {
        QSize size;
        double dpr = 1.0;
        OrbWindowFrame::AttachedEdge attachedEdge{Qt::Edge(0), Qt::AlignmentFlag(0)};
        QColor color;
        int shadowSize = 0;
        int shadowOffset = 0;
        OrbMargins radii;
        OrbWindowFrame::ShapeProvider shapeProvider = nullptr;

        // dpr is compared with tolerance, and shapeProvider as a function pointer.
        bool operator==(const ManagerPicture &other) const
        {
            return size == other.size && fuzzyEqual(dpr, other.dpr) &&
                   attachedEdge == other.attachedEdge && color == other.color &&
                   shadowSize == other.shadowSize && shadowOffset == other.shadowOffset &&
                   radii == other.radii && shapeProvider == other.shapeProvider;
        }
    };
    ManagerPicture managerPicture;
    OrbManagerShadow managerShadow;
};

// Resetting visible makes the next setState see a visibility change and rebuild the picture.
void OrbCustomShadow::Private::destroyShadowWindow()
{
    shadowWindow.reset();
    visible = false;
    managerShadow.hide();
}

void OrbCustomShadow::Private::createShadowWindow()
{
    if (!window)
        return;
    // The top-level widget's QWindow, which is null until a native window exists.
    QWindow *handle = window->window()->windowHandle();
    // An unchanged owner keeps the existing shadow window, so refresh costs little.
    if (handle == owner)
        return;
    destroyShadowWindow();
    QObject::disconnect(opacityConnection);
    // Without a frame the owner is left unchanged, so a later call tries again.
    if (!frame)
        return;
    owner = handle;
    ownerId = handle ? quint32(handle->winId()) : 0;
    followTopLevel();
    if (!handle)
        return;
    opacityConnection = QObject::connect(handle, &QWindow::opacityChanged, q,
                                         [this](qreal opacity) { setWindowOpacity(opacity); });
    // Created with no parent and owned only by the unique_ptr.
    shadowWindow = std::make_unique<ShadowWindow>(q);
    windowOpacity = handle->opacity();
}

void OrbCustomShadow::Private::followTopLevel()
{
    topLevel = OrbX11::topLevelOf(ownerId);
    topLevelMapped = OrbX11::isMapped(topLevel);
}

bool OrbCustomShadow::Private::isTopLevelShown() const
{
    // Without X11 nothing tells; the owner's own state decides then.
    return topLevelMapped || !topLevel;
}

void OrbCustomShadow::Private::stackBelowOwner()
{
    OrbX11::stackBelow(shadowWindow.get(), topLevel);
}

void OrbCustomShadow::Private::watchDesktop()
{
    OrbX11Watcher *watcher = OrbX11Watcher::instance();
    // Each connection uses q as its context, so it ends when the shadow object is destroyed.
    QObject::connect(watcher, &OrbX11Watcher::compositorChanged, q,
                     [this] { q->updatePosition(); });
    QObject::connect(watcher, &OrbX11Watcher::managerShadowsChanged, q,
                     [this] { q->updatePosition(); });
    QObject::connect(watcher, &OrbX11Watcher::topLevelsConfigured, q, [this] { keepBelowOwner(); });
    QObject::connect(watcher, &OrbX11Watcher::topLevelMapped, q,
                     [this](quint32 window, bool mapped) {
                         if (window != topLevel)
                             return;
                         topLevelMapped = mapped;
                         q->updatePosition();
                     });
    // A reparented owner has a new manager frame, which is looked up again before repositioning.
    QObject::connect(watcher, &OrbX11Watcher::topLevelReparented, q, [this](quint32 window) {
        if (window != ownerId)
            return;
        followTopLevel();
        q->updatePosition();
    });
}

void OrbCustomShadow::Private::keepBelowOwner()
{
    // The manager restacks its frames relative to whatever lies below them, the shadow too, and
    // may put another window between the shadow and the frame without touching the frame.
    if (shadowWindow && shadowWindow->isVisible() &&
        OrbX11::siblingAbove(quint32(shadowWindow->winId())) != topLevel)
        stackBelowOwner();
}

// For example, window geometry (100,100 400x300) with shadowSize 20 gives (80,80 440x340). window
// must be set; updatePosition checks it.
QRect OrbCustomShadow::Private::shadowGeometry() const
{
    const int size = frame ? frame->shadowSize() : 0;
    return window->geometry().adjusted(-size, -size, size, size);
}

// frame must be set, which updatePosition ensures. A pure move only moves the window and repaints.
// The picture is rebuilt when the shadow becomes shown, changes size while shown, or has no image
// yet, and on any ratio or edge change. Hiding keeps the old image.
void OrbCustomShadow::Private::setState(bool show, const QRect &rect, double newDpr)
{
    const bool visibilityChanged = show != visible;
    const bool dprChanged = !fuzzyEqual(newDpr, dpr);
    const OrbWindowFrame::AttachedEdge edge = frame->attachedEdge();
    const bool edgeChanged = edge != attachedEdge;
    const bool sizeChanged = rect.size() != geometry.size();
    const bool moved = rect.topLeft() != geometry.topLeft();
    if (!visibilityChanged && !dprChanged && !edgeChanged && !sizeChanged && !moved)
        return;
    visible = show;
    dpr = newDpr;
    attachedEdge = edge;
    geometry = rect;
    if (shadowWindow)
        shadowWindow->setGeometry(rect);
    if ((show && (visibilityChanged || sizeChanged || image.isNull())) || dprChanged || edgeChanged)
        rebuildImage();
    else
        update();
}

void OrbCustomShadow::Private::rebuildImage()
{
    // For example, 440x340 at ratio 1.5 gives a 660x510 image.
    const QSize deviceSize(qRound(geometry.width() * dpr), qRound(geometry.height() * dpr));
    image = frame ? makeShadowImage(deviceSize, frame, dpr) : QImage();
    // With the ratio set, drawing the image at (0,0) covers the window's logical rectangle.
    image.setDevicePixelRatio(dpr);
    update();
}

void OrbCustomShadow::Private::update()
{
    if (shadowWindow && !image.isNull())
        shadowWindow->update();
}

bool OrbCustomShadow::Private::isDrawnByManager() const
{
    const OrbX11Watcher *watcher = OrbX11Watcher::instance();
    return watcher->doesManagerDrawShadows() && watcher->isCompositorRunning();
}

void OrbCustomShadow::Private::updateManagerShadow(bool wanted)
{
    // No wish for a manager shadow, or no native owner, takes the manager's picture away.
    if (!wanted || !ownerId) {
        managerShadow.hide();
        return;
    }
    const double windowDpr = window->devicePixelRatioF();
    const QSize windowSize(qRound(window->width() * windowDpr),
                           qRound(window->height() * windowDpr));
    ManagerPicture picture;
    picture.size = OrbManagerShadow::pictureSize(windowSize, frame, windowDpr);
    picture.dpr = windowDpr;
    picture.attachedEdge = frame->attachedEdge();
    picture.color = frame->shadowColor();
    picture.shadowSize = frame->shadowSize();
    picture.shadowOffset = frame->shadowOffset();
    picture.radii = frame->cornerRadii();
    picture.shapeProvider = frame->shapeProvider();
    // Inputs are compared instead of pixels, so moving the window neither rebuilds nor resends the
    // picture.
    if (managerShadow.window() == ownerId && picture == managerPicture)
        return;
    managerPicture = picture;
    // The shadow size goes in device pixels; for example, 20 at ratio 1.25 gives 25.
    managerShadow.show(ownerId, makeShadowImage(picture.size, frame, windowDpr),
                       qRound(picture.shadowSize * windowDpr));
}

void OrbCustomShadow::Private::setWindowOpacity(double opacity)
{
    if (fuzzyEqual(opacity, windowOpacity))
        return;
    windowOpacity = opacity;
    update();
}

OrbCustomShadow::OrbCustomShadow(QObject *parent, QWidget *window, OrbWindowFrame *frame)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->window = window;
    d->frame = frame;
    // The fade animator's progress scales the shadow's opacity.
    d->fadeAnimator = new OrbProgressAnimator(
            this, OrbAnimationParams(QEasingCurve::InQuad, 250, QEasingCurve::Linear, 0, 0.0, 1.0));
    // Progress changes only repaint; the picture itself stays.
    connect(d->fadeAnimator, &OrbProgressAnimator::progressChanged, this, [this](double progress) {
        if (fuzzyEqual(progress, d->progress))
            return;
        d->progress = progress;
        d->update();
    });
    if (frame)
        connect(frame, &OrbWindowFrame::shadowColorChanged, this, [this] {
            d->rebuildImage();
            updatePosition();
        });
    d->watchDesktop();
    // The shadow window is created here only when a native handle exists. Otherwise refresh() must
    // be called once one does, because updatePosition returns early without an owner.
    if (window) {
        window->installEventFilter(this);
        if (window->windowHandle()) {
            d->createShadowWindow();
            updatePosition();
        }
    }
}

OrbCustomShadow::~OrbCustomShadow()
{
    // The opacity connection is cut before the shadow window goes away.
    QObject::disconnect(d->opacityConnection);
    d->destroyShadowWindow();
}

void OrbCustomShadow::refresh()
{
    d->createShadowWindow();
    updatePosition();
}

void OrbCustomShadow::updatePosition(const QPoint &offset)
{
    if (!d->owner || !d->window || !d->frame || !d->shadowWindow)
        return;
    QWidget *window = d->window;
    // A manager that draws the shadow keeps it with the window wherever it puts the window, and
    // draws nothing of it while the window is away.
    const bool byManager = d->isDrawnByManager();
    // Maximized windows get no manager shadow.
    d->updateManagerShadow(byManager && !window->isMaximized());
    const bool wasVisible = d->shadowWindow->isVisible();
    // The own shadow shows only when the manager does not draw one, and only while the window
    // shows, is neither minimized nor maximized, has its frame mapped, and a compositor runs.
    const bool show = !byManager && window->isVisible() && !window->isMinimized() &&
                      !window->isMaximized() && d->isTopLevelShown() &&
                      OrbX11Watcher::instance()->isCompositorRunning();
    // Geometry and picture are set before any show below, so the window never appears with stale
    // content.
    d->setState(show, d->shadowGeometry().translated(offset), window->devicePixelRatioF());
    if (show == wasVisible) {
        // Restacking on every pass keeps the shadow under the frame after moves.
        if (show)
            d->stackBelowOwner();
        return;
    }
    if (show) {
        d->shadowWindow->show();
        d->stackBelowOwner();
        // Each show fades in from the progress left by the reset at the last hide, so from zero.
        d->fadeAnimator->animateToEnd();
    } else {
        d->fadeAnimator->resetToStart();
        d->shadowWindow->hide();
    }
}

QWidget *OrbCustomShadow::shadowWindow() const
{
    return d->shadowWindow.get();
}

QImage OrbCustomShadow::shadowImage() const
{
    return d->image;
}

double OrbCustomShadow::fadeProgress() const
{
    return d->progress;
}

int OrbCustomShadow::constantAlpha() const
{
    // For example, window opacity 0.8 and progress 0.5 give round(102.0) = 102.
    return qRound(d->windowOpacity * d->progress * 255);
}

bool OrbCustomShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            updatePosition();
            break;
        default:
            break;
        }
    }
    // Events are only watched, never consumed.
    return false;
}

// Fills the window's outline, shifted down by shadowOffset, then blurs it by s, recolors it to
// shadowColor and cuts the unshifted outline out. For example, size 660x510 with shadowSize 20 at
// ratio 1.5 gives s = 30 and r = (30,30 600x450).
QImage OrbCustomShadow::makeShadowImage(const QSize &size, const OrbWindowFrame *frame, double dpr)
{
    if (size.isEmpty() || !frame)
        return QImage();
    const double s = frame->shadowSize() * dpr;
    const QRectF r(s, s, size.width() - 2 * s, size.height() - 2 * s);
    QPainterPath outline;
    if (frame->shapeProvider()) {
        // The provider's path starts at the origin, so it is moved to r's corner.
        outline = frame->shapeProvider()(frame, r.size(), dpr).translated(r.topLeft());
    } else {
        const OrbMargins radii = frame->cornerRadii();
        // Corner radii are scaled to device pixels and rounded.
        outline = OrbPainting::cornerRoundedRectPath(
                r, OrbMargins(qRound(radii.left() * dpr), qRound(radii.top() * dpr),
                              qRound(radii.right() * dpr), qRound(radii.bottom() * dpr)));
    }

    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillPath(outline.translated(0, frame->shadowOffset() * dpr), Qt::black);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    OrbPainting::blurImage(&painter, shape, s, false, true);
    // SourceIn keeps the blur's alpha and replaces its color with the shadow color.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), frame->shadowColor());
    painter.setRenderHint(QPainter::Antialiasing);
    // Still in SourceIn, a transparent fill clears every pixel inside the outline, so the shadow
    // shows only around the window.
    painter.fillPath(outline, Qt::transparent);
    return image;
}

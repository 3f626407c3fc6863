#include "platform/orbnativewindowutils.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QWindow>

#include "platform/orbcustomshadow.h"
#include "platform/orbx11.h"
#include "utils/orbgeometryutils.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

namespace {

// A window manager's own move or size loop keeps the release from us: the pointer's button is
// asked this often, and where it cannot be asked the loop counts as over after wmLoopIdleMs
// without a move or resize of the window.
constexpr int wmLoopPollMs = 25;
constexpr int wmLoopIdleMs = 200;

Qt::Edges edgesOfHit(int hit)
{
    switch (hit) {
    case OrbNativeWindowUtils::HitLeft:
        return Qt::LeftEdge;
    case OrbNativeWindowUtils::HitRight:
        return Qt::RightEdge;
    case OrbNativeWindowUtils::HitTop:
        return Qt::TopEdge;
    case OrbNativeWindowUtils::HitBottom:
        return Qt::BottomEdge;
    case OrbNativeWindowUtils::HitTopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case OrbNativeWindowUtils::HitTopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case OrbNativeWindowUtils::HitBottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case OrbNativeWindowUtils::HitBottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return Qt::Edges();
    }
}

bool isMaximizedOrFullScreen(const QWidget *window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// Changes window flags without the hide that QWidget::setWindowFlags causes on a shown window.
void setWindowFlagsInPlace(QWidget *window, Qt::WindowFlags flags)
{
    if (flags == window->windowFlags())
        return;
    if (window->windowHandle()) {
        window->overrideWindowFlags(flags);
        window->windowHandle()->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}

OrbNativeWindowUtils *utilsOf(QWidget *window)
{
    if (auto *orbWindow = qobject_cast<OrbWindow *>(window))
        return orbWindow->nativeWindowUtils();
    return window->findChild<OrbNativeWindowUtils *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class OrbNativeWindowUtils::Private
{
public:
    enum class Loop { None, WindowManager, Manual };

    explicit Private(OrbNativeWindowUtils *q)
        : q(q)
    {}

    void applyFrameMode();
    void watchNativeWindow();
    bool windowEvent(QEvent *event);
    bool pressEvent(QMouseEvent *mouse);
    bool moveEvent(QMouseEvent *mouse);
    void toggleMaximized();
    QPointF exactPressPos(const QPoint &rounded) const;
    void beginLoop(Qt::Edges edges, Loop loop, const QPointF &globalPos);
    void followManualLoop(const QPointF &globalPos);
    void checkWindowManagerLoop();
    void endLoop();

    OrbNativeWindowUtils *q;
    QPointer<QWidget> window;
    QPointer<QWindow> nativeWindow;
    OrbWindowFrame *frame = nullptr;
    bool resizable = false;
    bool captionDrag = false;
    QPointer<QWidget> captionWidget;
    QVector<QPointer<QWidget>> nonCaptionWidgets;
    bool moving = false;
    bool resizing = false;
    bool inSizeMove = false;
    QSize clientSize;
    bool dwmFrame = false;
    QPointer<OrbCustomShadow> customShadow;
    // Kept off task lists: the state goes on the native window before each map.
    bool skipTaskbar = false;

    // A press on the caption or a border that a window manager's move or resize waits on: a
    // plain click or a double-click is ours, only a drag is the manager's. A click handed to a
    // busy manager may be over before the manager takes the pointer, which it then keeps until
    // the next click.
    bool pressPending = false;
    Qt::Edges pendingEdges;
    // Where the left button last went down on the native window, exact: at a fractional display
    // scale a whole logical position may name a device pixel beside the press.
    QPointF pressPos;

    Loop loop = Loop::None;
    Qt::Edges loopEdges;
    QPointF loopStartPos;
    QRect loopStartGeometry;
    QTimer wmLoopTimer;
    QElapsedTimer wmLoopActivity;
};

void OrbNativeWindowUtils::Private::applyFrameMode()
{
    if (dwmFrame || !nativeWindow) {
        delete customShadow;
        return;
    }
    // The shadow itself shows only while a compositor runs, which may start or stop at any time.
    if (customShadow)
        customShadow->refresh();
    else
        customShadow = new OrbCustomShadow(q, window, frame);
}

void OrbNativeWindowUtils::Private::watchNativeWindow()
{
    QWindow *handle = window->windowHandle();
    if (!handle) {
        qCritical().noquote() << orbWindowLogName(window) << "WinIdChange but not created";
        return;
    }
    if (nativeWindow && nativeWindow != handle) {
        qWarning().noquote() << orbWindowLogName(window) << "WinId changed:" << handle;
        nativeWindow->removeEventFilter(q);
    }
    if (nativeWindow != handle) {
        nativeWindow = handle;
        // Mouse input reaches the native window before any child widget, as the non-client
        // area does on a native frame.
        handle->installEventFilter(q);
    }
    applyFrameMode();
}

bool OrbNativeWindowUtils::Private::windowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return pressEvent(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || dwmFrame)
            return false;
        pressPending = false;
        const double dpr = window->devicePixelRatioF();
        const QPointF device = mouse->screenPos() * dpr;
        if (q->hitTest(qRound(device.x()), qRound(device.y())) != HitCaption)
            return false;
        toggleMaximized();
        return true;
    }
    case QEvent::MouseMove:
        return moveEvent(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        if (pressPending) {
            pressPending = false;
            return true;
        }
        // A window manager's loop ends when the button is up (checkWindowManagerLoop); the
        // release it gets here is the one handed to Qt when the loop started.
        if (loop != Loop::Manual)
            return false;
        followManualLoop(static_cast<QMouseEvent *>(event)->screenPos());
        endLoop();
        return true;
    default:
        return false;
    }
}

bool OrbNativeWindowUtils::Private::pressEvent(QMouseEvent *mouse)
{
    if (mouse->button() != Qt::LeftButton || loop != Loop::None)
        return false;
    pressPos = mouse->screenPos();
    const double dpr = window->devicePixelRatioF();
    const QPointF device = pressPos * dpr;
    const int hit = q->hitTest(qRound(device.x()), qRound(device.y()));
    const Qt::Edges edges = edgesOfHit(hit);
    if (!edges && hit != HitCaption)
        return false;
    if (OrbX11::canWindowManagerMoveResize() || (!edges && isMaximizedOrFullScreen(window))) {
        pressPending = true;
        pendingEdges = edges;
    } else {
        q->startUserMoveResize(edges, pressPos);
    }
    return true;
}

bool OrbNativeWindowUtils::Private::moveEvent(QMouseEvent *mouse)
{
    if (pressPending) {
        if (!(mouse->buttons() & Qt::LeftButton)) {
            pressPending = false;
            return false;
        }
        // A maximised window stays where it is, as it does for a drag on its background.
        if ((!pendingEdges && isMaximizedOrFullScreen(window)) ||
            (mouse->globalPos() - pressPos.toPoint()).manhattanLength() <
                    OrbNativeWindowUtils::dragDistance)
            return false;
        pressPending = false;
        q->startUserMoveResize(pendingEdges, pressPos);
        return true;
    }
    if (loop != Loop::Manual)
        return false;
    if (!(mouse->buttons() & Qt::LeftButton)) {
        endLoop();
        return true;
    }
    followManualLoop(mouse->screenPos());
    return true;
}

void OrbNativeWindowUtils::Private::toggleMaximized()
{
    if (!(window->windowFlags() & Qt::WindowMaximizeButtonHint))
        return;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

// Qt hands widgets a press rounded to whole logical pixels; the native window got it first, exact.
QPointF OrbNativeWindowUtils::Private::exactPressPos(const QPoint &rounded) const
{
    return pressPos.toPoint() == rounded ? pressPos : QPointF(rounded);
}

void OrbNativeWindowUtils::Private::beginLoop(Qt::Edges edges, Loop kind, const QPointF &globalPos)
{
    loop = kind;
    loopEdges = edges;
    loopStartPos = globalPos;
    loopStartGeometry = window->geometry();
    inSizeMove = true;
    if (edges) {
        qInfo().noquote() << orbWindowLogName(window) << "System resize started";
        resizing = true;
        emit q->resizeByUserStarted();
    } else {
        qInfo().noquote() << orbWindowLogName(window) << "System move started";
        moving = true;
        emit q->moveByUserStarted();
    }
    if (kind == Loop::WindowManager) {
        wmLoopActivity.start();
        wmLoopTimer.start();
    } else {
        window->grabMouse();
    }
}

void OrbNativeWindowUtils::Private::followManualLoop(const QPointF &globalPos)
{
    const QPoint delta = (globalPos - loopStartPos).toPoint();
    QRect g = loopStartGeometry;
    if (!loopEdges) {
        window->move(g.topLeft() + delta);
        return;
    }
    const QSize minimum = window->minimumSize();
    const QSize maximum = window->maximumSize();
    if (loopEdges & Qt::LeftEdge) {
        const int right = g.left() + g.width();
        const int width = qBound(minimum.width(), g.width() - delta.x(), maximum.width());
        g.setLeft(right - width);
    } else if (loopEdges & Qt::RightEdge) {
        g.setWidth(qBound(minimum.width(), g.width() + delta.x(), maximum.width()));
    }
    if (loopEdges & Qt::TopEdge) {
        const int bottom = g.top() + g.height();
        const int height = qBound(minimum.height(), g.height() - delta.y(), maximum.height());
        g.setTop(bottom - height);
    } else if (loopEdges & Qt::BottomEdge) {
        g.setHeight(qBound(minimum.height(), g.height() + delta.y(), maximum.height()));
    }
    window->setGeometry(g);
}

void OrbNativeWindowUtils::Private::checkWindowManagerLoop()
{
    const std::optional<bool> down = OrbX11::isLeftButtonDown();
    if (down && !*down) {
        // A manager that took the move before the release has ended it; one held up until after
        // it would follow the pointer with no button down.
        OrbX11::cancelWindowManagerMoveResize(window);
        endLoop();
    } else if (!down && wmLoopActivity.hasExpired(wmLoopIdleMs)) {
        endLoop();
    }
}

void OrbNativeWindowUtils::Private::endLoop()
{
    if (loop == Loop::None)
        return;
    if (loop == Loop::Manual && window)
        window->releaseMouse();
    wmLoopTimer.stop();
    loop = Loop::None;
    inSizeMove = false;
    const QString name = orbWindowLogName(window);
    if (moving) {
        qInfo().noquote() << name << "System move finished";
        moving = false;
        emit q->moveByUserFinished();
    }
    if (resizing) {
        qInfo().noquote() << name << "System resize finished";
        resizing = false;
        emit q->resizeByUserFinished();
    }
}

OrbNativeWindowUtils::OrbNativeWindowUtils(QWidget *window)
    : QObject(window)
    , d(std::make_unique<Private>(this))
{
    d->window = window;
    d->frame = new OrbWindowFrame(this, window);
    d->wmLoopTimer.setInterval(wmLoopPollMs);
    connect(&d->wmLoopTimer, &QTimer::timeout, this, [this] { d->checkWindowManagerLoop(); });
    if (window) {
        window->installEventFilter(this);
        if (window->windowHandle())
            d->watchNativeWindow();
    }
}

OrbNativeWindowUtils::~OrbNativeWindowUtils()
{
    // The shadow window must not outlive the state it reads.
    delete d->customShadow;
}

bool OrbNativeWindowUtils::nativeEvent(const QByteArray &, void *, long *)
{
    return false;
}

bool OrbNativeWindowUtils::eventFilter(QObject *watched, QEvent *event)
{
    if (!d->window)
        return false;
    if (watched == d->nativeWindow)
        return d->windowEvent(event);
    if (watched != d->window)
        return false;
    switch (event->type()) {
    case QEvent::WinIdChange:
        d->watchNativeWindow();
        break;
    case QEvent::Resize: {
        const double dpr = d->window->devicePixelRatioF();
        const QSize size = d->window->size();
        d->clientSize = QSize(qRound(size.width() * dpr), qRound(size.height() * dpr));
        if (d->loop == Private::Loop::WindowManager)
            d->wmLoopActivity.start();
        break;
    }
    case QEvent::Move:
        if (d->loop == Private::Loop::WindowManager)
            d->wmLoopActivity.start();
        break;
    case QEvent::Show:
        // Sent before the native window maps, when the window manager reads the state.
        if (d->skipTaskbar)
            OrbX11::setSkipTaskbar(d->window, true);
        break;
    default:
        break;
    }
    return false;
}

int OrbNativeWindowUtils::borderWidth(double dpr)
{
    // The padded border unscaled plus the sizing frame scaled.
    return qRound(4 + 4 * dpr);
}

int OrbNativeWindowUtils::hitTest(int x, int y) const
{
    QWidget *window = d->window;
    if (!window)
        return HitError;
    const double dpr = window->devicePixelRatioF();
    const QRect g = window->geometry();
    const int left = qRound(g.x() * dpr);
    const int top = qRound(g.y() * dpr);
    const int right = left + qRound(g.width() * dpr);
    const int bottom = top + qRound(g.height() * dpr);

    if (d->resizable && !isMaximizedOrFullScreen(window)) {
        const int b = borderWidth(dpr);
        const bool horizontal = window->minimumWidth() != window->maximumWidth();
        const bool vertical = window->minimumHeight() != window->maximumHeight();
        const bool inLeft = x >= left && x < left + b;
        const bool inRight = x >= right - b && x < right;
        const bool inTop = y >= top && y < top + b;
        const bool inBottom = y >= bottom - b && y < bottom;
        int result = HitNowhere;
        // A later match replaces an earlier one: this order settles overlapping zones.
        if (horizontal) {
            if (inLeft)
                result = HitLeft;
            if (inRight)
                result = HitRight;
        }
        if (vertical) {
            if (inBottom)
                result = HitBottom;
            if (inTop)
                result = HitTop;
        }
        if (horizontal && vertical) {
            if (inLeft && inBottom)
                result = HitBottomLeft;
            if (inRight && inBottom)
                result = HitBottomRight;
            if (inLeft && inTop)
                result = HitTopLeft;
            if (inRight && inTop)
                return HitTopRight;
        }
        if (result != HitNowhere)
            return result;
    }

    QWidget *caption = d->captionWidget;
    if (d->captionDrag && caption && caption->isVisible()) {
        const QPoint pos = OrbUtils::mapDeviceToWidget(caption, QPoint(x, y));
        if (caption->rect().contains(pos)) {
            QWidget *child = window->childAt(caption->mapTo(window, pos));
            for (const QPointer<QWidget> &widget : d->nonCaptionWidgets) {
                if (child && widget == child)
                    return HitClient;
            }
            return HitCaption;
        }
    }
    return x > left && x < right && y > top && y < bottom ? HitClient : HitNowhere;
}

void OrbNativeWindowUtils::setResizable(bool resizable)
{
    d->resizable = resizable;
}

void OrbNativeWindowUtils::setCaptionDragEnabled(bool enabled)
{
    d->captionDrag = enabled;
}

void OrbNativeWindowUtils::setCaptionWidget(QWidget *widget)
{
    d->captionWidget = widget;
}

void OrbNativeWindowUtils::addNonCaptionWidget(QWidget *widget)
{
    if (widget && !d->nonCaptionWidgets.contains(widget))
        d->nonCaptionWidgets.append(widget);
}

void OrbNativeWindowUtils::addNonCaptionWidgets(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        addNonCaptionWidget(widget);
}

void OrbNativeWindowUtils::setDwmFrame(bool on)
{
    if (on == d->dwmFrame)
        return;
    d->dwmFrame = on;
    if (d->nativeWindow)
        d->applyFrameMode();
}

bool OrbNativeWindowUtils::isDwmFrame() const
{
    return d->dwmFrame;
}

OrbWindowFrame *OrbNativeWindowUtils::windowFrame() const
{
    return d->frame;
}

bool OrbNativeWindowUtils::isUserMoving() const
{
    return d->moving;
}

bool OrbNativeWindowUtils::isInSizeMove() const
{
    return d->inSizeMove;
}

QSize OrbNativeWindowUtils::clientSize() const
{
    return d->clientSize;
}

void OrbNativeWindowUtils::startUserMoveResize(Qt::Edges edges, const QPointF &pressPos)
{
    QWidget *window = d->window;
    if (!window || !window->windowHandle() || d->loop != Private::Loop::None)
        return;
    QWindow *handle = window->windowHandle();
    d->pressPending = false;
    // Qt tells the manager that the drag starts where the pointer is now, which lags behind the
    // pointer by the way it went before the program got here.
    const OrbX11::MoveResizeStart start =
            OrbX11::startWindowManagerMoveResize(window, edges, pressPos);
    const bool byManager = start == OrbX11::MoveResizeStart::HandedOver ||
                           (start == OrbX11::MoveResizeStart::NotTaken &&
                            (edges ? handle->startSystemResize(edges) : handle->startSystemMove()));
    // A drag the hand ended before the program came to it is finished by hand from the moves and
    // the release still queued.
    if (start == OrbX11::MoveResizeStart::ButtonUp)
        qInfo().noquote() << orbWindowLogName(window) << "Button up before the drag started";
    // The manager's grab keeps the release from Qt, which would take the button for held until
    // some later event and, until then, light up no button under the pointer.
    if (byManager && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        OrbX11::sendLeftButtonRelease(window);
    d->beginLoop(edges, byManager ? Private::Loop::WindowManager : Private::Loop::Manual, pressPos);
}

void OrbNativeWindowUtils::forcedActivateWindow(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window || !window->windowHandle()) {
        qCritical().noquote() << orbWindowLogName(widget)
                              << "Has no created native toplevel window";
        return;
    }
    window->raise();
    window->activateWindow();
    window->windowHandle()->requestActivate();
}

void OrbNativeWindowUtils::startSystemMove(QWidget *widget, const QPoint &pressPos)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible())
        return;
    if (OrbNativeWindowUtils *utils = utilsOf(window))
        utils->startUserMoveResize(Qt::Edges(), utils->d->exactPressPos(pressPos));
    else if (window->windowHandle())
        window->windowHandle()->startSystemMove();
}

void OrbNativeWindowUtils::setStaysOnTop(QWidget *widget, bool on)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    setWindowFlagsInPlace(window, on ? window->windowFlags() | Qt::WindowStaysOnTopHint
                                     : window->windowFlags() & ~Qt::WindowStaysOnTopHint);
}

void OrbNativeWindowUtils::setShowWithoutActivating(QWidget *widget, bool on)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    window->setAttribute(Qt::WA_ShowWithoutActivating, on);
    // Typed as a notification for the window manager, which never gives it the keyboard.
    window->setAttribute(Qt::WA_X11NetWmWindowTypeNotification, on);
    setWindowFlagsInPlace(window, on ? window->windowFlags() | Qt::WindowDoesNotAcceptFocus
                                     : window->windowFlags() & ~Qt::WindowDoesNotAcceptFocus);
}

void OrbNativeWindowUtils::setShowInTaskbar(QWidget *widget, bool show)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    // Only the window type changes; the frameless hints stay.
    const Qt::WindowFlags hints = window->windowFlags() & ~Qt::WindowType_Mask;
    const Qt::WindowType type = window->windowType();
    if (!show && type == Qt::Window)
        setWindowFlagsInPlace(window, hints | Qt::Tool);
    else if (show && type == Qt::Tool)
        setWindowFlagsInPlace(window, hints | Qt::Window);
    // Task lists go by the window's state, not its type.
    if (OrbNativeWindowUtils *utils = utilsOf(window))
        utils->d->skipTaskbar = !show;
    OrbX11::setSkipTaskbar(window, !show);
}

void OrbNativeWindowUtils::removeLayeredStyle(QWidget *) {}

void OrbNativeWindowUtils::dropLayeredStylesOnMinimize(QWidget *) {}

bool OrbNativeWindowUtils::isCompositionEnabled()
{
    return false;
}

bool isWindows10OrLater(int)
{
    return false;
}

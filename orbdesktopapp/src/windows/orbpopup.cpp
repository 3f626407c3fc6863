/*
 * Routes the mouse input that reaches an open popup. Each press is checked in a fixed order: first
 * a widget other than the popup that grabs the mouse, then a registered click-through widget under
 * the pointer, and otherwise the popup chain closes. When the press lands on the frame of an
 * ordinary window, that close waits one loop turn. A forwarded press records its target in
 * forwardTarget and its button in pressedButtons. Moves and releases follow that target until the
 * last recorded button is released, and hideEvent sends releases for any buttons still held so the
 * target's gesture ends.
 */
#include "windows/orbpopup.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVector>

#include "orbui.h"
#include "platform/orbnativewindowutils.h"
#include "utils/orbgeometryutils.h"
#include "utils/orbhooks.h"
#include "widgets/orbbutton.h"

namespace {

constexpr int maxPopupCloses = 1024;

QWidget *popupWidgetUnderCursor()
{
    return OrbUi::instance()->widgetUnderCursor();
}

// A window's native hit test takes device pixels of the screen the position lies on.
QPoint toScreenDevicePixels(const QPoint &globalPos)
{
    QScreen *screen = OrbUtils::screenAt(globalPos);
    // Without a screen at the position no scale is known, so the logical position is returned
    // unchanged.
    if (!screen)
        return globalPos;
    const QPoint origin = screen->geometry().topLeft();
    // Only the offset from the screen's top-left is scaled: (2100, 300) on a screen at (1920, 0)
    // with ratio 1.5 gives (1920 + 270, 450) = (2190, 450).
    const QPointF scaled = QPointF(globalPos - origin) * screen->devicePixelRatio();
    return origin + scaled.toPoint();
}

} // namespace

class OrbPopup::Private
{
public:
    explicit Private(OrbPopup *q)
        : q(q)
    {}

    // Sends the same event object on; its positions stay the popup's. The accepted flag is the
    // receiver's when it accepted, else what it was before.
    static bool forward(QWidget *target, QEvent *event);
    bool isClickThrough(const QWidget *widget) const;
    // The mouse grabber, unless that is the popup itself.
    QWidget *otherMouseGrabber() const;

    OrbPopup *q;
    // Held as QPointer so that a destroyed widget becomes a null entry instead of a dangling
    // pointer.
    QList<QPointer<QWidget>> clickThroughWidgets;
    // The widget that receives moves and releases of the current forwarded gesture; null when no
    // gesture is being forwarded.
    QPointer<QWidget> forwardTarget;
    // Buttons pressed during the forwarded gesture, in press order; the gesture ends when this
    // empties.
    QVector<int> pressedButtons;
};

bool OrbPopup::Private::forward(QWidget *target, QEvent *event)
{
    const bool wasAccepted = event->isAccepted();
    // Clearing first lets the receiver's accept be told apart from an accept that was already on
    // the event.
    event->setAccepted(false);
    QCoreApplication::sendEvent(target, event);
    const bool accepted = event->isAccepted();
    if (!accepted)
        event->setAccepted(wasAccepted);
    return accepted;
}

bool OrbPopup::Private::isClickThrough(const QWidget *widget) const
{
    for (const QPointer<QWidget> &entry : clickThroughWidgets) {
        // The null check keeps a dead entry from matching a null widget argument.
        if (entry && entry == widget)
            return true;
    }
    return false;
}

QWidget *OrbPopup::Private::otherMouseGrabber() const
{
    QWidget *grabber = QWidget::mouseGrabber();
    return grabber == q ? nullptr : grabber;
}

OrbPopup::OrbPopup(int styleType, WindowParams params, QWidget *parent, ShadowType shadowType,
                   bool noStyle)
    : OrbWindow(styleType, params | Popup, parent, shadowType, true)
    , d(new Private(this))
{
    setMouseTracking(true);
    if (!noStyle)
        OrbWindow::applyStyle();
}

OrbPopup::~OrbPopup()
{
    delete d;
}

void OrbPopup::addClickThroughWidget(QWidget *widget)
{
    d->clickThroughWidgets.append(widget);
}

void OrbPopup::removeClickThroughWidget(QWidget *widget)
{
    for (int i = 0; i < d->clickThroughWidgets.size(); ++i) {
        if (d->clickThroughWidgets.at(i) == widget) {
            d->clickThroughWidgets.removeAt(i);
            return;
        }
    }
}

void OrbPopup::closeAllPopups()
{
    for (int i = 0; i < maxPopupCloses; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

void OrbPopup::mousePressEvent(QMouseEvent *event)
{
    // A grabber that accepts the press takes over the gesture; the grabber is read again after
    // sending because the press may have changed it.
    if (QWidget *grabber = d->otherMouseGrabber()) {
        if (Private::forward(grabber, event)) {
            d->forwardTarget = QWidget::mouseGrabber();
            d->pressedButtons.append(event->button());
            return;
        }
    }

    QWidget *under = popupWidgetUnderCursor();
    // When no widget lies under the pointer, the chain closes at once.
    if (!under) {
        closeAllPopups();
        return;
    }
    if (d->isClickThrough(under)) {
        d->forwardTarget = under;
        d->pressedButtons.append(event->button());
        Private::forward(under, event);
        return;
    }
    QWidget *window = under->window();
    // A press whose widget belongs to a popup window leaves the chain open.
    if (!window || qobject_cast<OrbPopup *>(window))
        return;
    if (auto *orbWindow = qobject_cast<OrbWindow *>(window)) {
        const QPoint device = toScreenDevicePixels(event->globalPos());
        // The native hit test takes device pixels, so the logical global position is converted
        // first.
        const int hit = orbWindow->nativeWindowUtils()->hitTest(device.x(), device.y());
        if (hit != OrbNativeWindowUtils::HitClient) {
            // A press on a frame or a title bar is the window's first: it moves or resizes
            // once this press has been handled.
            QTimer::singleShot(0, this, &OrbPopup::closeAllPopups);
            return;
        }
    }
    // A press on the client area of any other window closes the chain at once.
    closeAllPopups();
}

void OrbPopup::mouseMoveEvent(QMouseEvent *event)
{
    // With no gesture in progress, moves still go to a foreign mouse grabber; the popup's own
    // handling runs afterwards in every case.
    QWidget *receiver = d->forwardTarget ? d->forwardTarget.data() : d->otherMouseGrabber();
    if (receiver)
        Private::forward(receiver, event);
    OrbWindow::mouseMoveEvent(event);
}

void OrbPopup::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget *target = d->forwardTarget;
    // Releases that belong to no forwarded gesture are dropped.
    if (!target)
        return;
    d->pressedButtons.removeAll(event->button());
    // The target is cleared before the event is sent, so the gesture counts as finished even if
    // the release handler hides this popup and hideEvent runs.
    if (d->pressedButtons.isEmpty())
        d->forwardTarget = nullptr;
    Private::forward(target, event);
}

void OrbPopup::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (QWidget *grabber = d->otherMouseGrabber()) {
        if (Private::forward(grabber, event))
            return;
    }
    QWidget *under = popupWidgetUnderCursor();
    // Unlike a press, a double click on a click-through widget starts no gesture, and its accepted
    // flag is ignored.
    if (under && d->isClickThrough(under))
        QCoreApplication::sendEvent(under, event);
}

void OrbPopup::keyPressEvent(QKeyEvent *event)
{
    // The cancel key closes the popup, and the base class still sees the event afterwards.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        event->accept();
    }
    OrbWindow::keyPressEvent(event);
}

void OrbPopup::showEvent(QShowEvent *event)
{
    auto *button = qobject_cast<OrbButton *>(parentWidget());
    if (button && button->isDown()) {
        // The press that opened the popup is released over the popup; that release belongs
        // to the button.
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            d->pressedButtons.append(Qt::LeftButton);
        d->forwardTarget = button;
    }
    OrbWidget::showEvent(event);
}

void OrbPopup::hideEvent(QHideEvent *event)
{
    OrbWidget::hideEvent(event);
    QPointer<QWidget> target = d->forwardTarget;
    // The member is cleared before the releases go out, so a release that re-enters this popup's
    // handlers finds no gesture.
    d->forwardTarget = nullptr;
    // Most recent first; a release handler may delete the target.
    while (target && !d->pressedButtons.isEmpty()) {
        const auto button = static_cast<Qt::MouseButton>(d->pressedButtons.takeLast());
        const QPoint global = QCursor::pos();
        // No real release exists, so the position comes from the current cursor, mapped into the
        // target.
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                            button, QGuiApplication::mouseButtons(),
                            QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(target, &release);
    }
    // A gesture whose widget is gone leaves nothing behind for the next one.
    d->pressedButtons.clear();
}

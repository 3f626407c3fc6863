/*
 * Turns the button's mouse and widget events into visual state and signals. Private keeps plain
 * flags (pressed, down, hovered, checked, window blocked), and refreshState maps them onto the
 * state animator's disabled, checked, hovered and pressed targets, which paintButton passes to the
 * painter. event() routes every press, double-click, release and move to Private's handlers unless
 * ignoreMouseEvents passes them on. Focus, enable, geometry, hide and modal-window changes refresh
 * the state or recompute hover. A click needs an accepted left press, a release while still
 * hovered and an enabled button; clicked() and toggled() are queued on a zero-time timer, and
 * check changes can also reach an exclusive group.
 */
#include "widgets/orbbutton.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbicon.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbsizehintcache.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbexclusivebuttongroup.h"

class OrbButton::Private
{
public:
    explicit Private(OrbButton *owner)
        : owner(owner)
    {}

    // Moves the animator's targets to the interaction state; animated while the button shows.
    void refreshState();
    // Emits hovered() or leaved() at once when the flag changes.
    void setHovered(bool over);
    bool handlePress(QMouseEvent *event);
    bool handleRelease(QMouseEvent *event);
    bool handleMove(QMouseEvent *event);
    void blockWindow();

    OrbButton *owner;
    OrbSizeHintCache sizeHints;
    bool checkable = false;
    bool checkLocked = false;
    bool clickableWhenChecked = false;
    bool checked = false;
    // pressed: a left press taken as the start of a click, cleared by every release. down: what
    // the button shows as held; while pressed, it follows whether the pointer is still over the
    // button.
    bool pressed = false;
    bool down = false;
    bool hovered = false;
    // When set, moves no longer update hover or down, so a held button keeps its pressed look.
    bool pressedWhileHeld = false;
    bool ignoreMouseEvents = false;
    // Set between WindowBlocked and WindowUnblocked; while set, the button shows neither hover nor
    // press.
    bool windowBlocked = false;
    OrbWidgetStateAnimator *stateAnimator = nullptr;
    // Guarded so the destructor and the queued toggle skip a deleted group.
    QPointer<OrbExclusiveButtonGroup> group;
};

void OrbButton::Private::refreshState()
{
    const bool animated = owner->isVisible();
    const bool enabled = owner->isEnabled();
    stateAnimator->setDisabledState(!enabled, animated);
    stateAnimator->setChecked(owner->isChecked(), animated);
    bool hover = false;
    bool press = false;
    // Disabled or blocked: neither. Held with pressedWhileHeld: both. Otherwise press needs hover
    // too, so a held button dragged off shows neither.
    if (enabled && !windowBlocked) {
        if (pressedWhileHeld && down) {
            hover = true;
            press = true;
        } else {
            hover = hovered;
            press = hovered && down;
        }
    }
    stateAnimator->setHovered(hover, animated);
    stateAnimator->setPressed(press, animated);
}

void OrbButton::Private::setHovered(bool over)
{
    if (over == hovered)
        return;
    hovered = over;
    // The animator is updated before the signals, so handlers see the new state.
    refreshState();
    if (over)
        emit owner->hovered();
    else
        emit owner->leaved();
}

bool OrbButton::Private::handlePress(QMouseEvent *event)
{
    if (owner->isEnabled()) {
        // A locked checked button starts no click unless clickableWhenChecked; the press is still
        // accepted below.
        if (checkable && checked && checkLocked && !clickableWhenChecked)
            pressed = false;
        else
            pressed = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
        if (pressed != down) {
            down = pressed;
            refreshState();
        }
    } else {
        pressed = false;
    }
    // A double-click counts as a second press; on a disabled button it is swallowed, while a
    // single press reaches the parent.
    if (owner->isEnabled() || event->type() == QEvent::MouseButtonDblClick) {
        event->accept();
        return true;
    }
    event->ignore();
    return owner->OrbWidget::event(event);
}

bool OrbButton::Private::handleRelease(QMouseEvent *)
{
    // down is cleared before deciding and pressed after, so every release ends the held look even
    // when nothing is clicked.
    down = false;
    bool toggle = false;
    bool click = false;
    // A button disabled while held does not click.
    if (pressed && hovered && owner->isEnabled()) {
        if (checkable) {
            // Unchecked and locked: toggles on. Checked and locked: no toggle, and a click only
            // with clickableWhenChecked.
            toggle = !(checked && checkLocked);
            click = clickableWhenChecked;
        } else {
            click = true;
        }
    }
    pressed = false;
    if (toggle)
        owner->setChecked(!checked);
    if (click) {
        OrbButton *button = owner;
        // The timer carries the button as context, so Qt drops the pending clicked() if the button
        // is deleted first.
        QTimer::singleShot(0, button, [button] { emit button->clicked(); });
    }
    refreshState();
    // Releases are always accepted, even when disabled or not pressed.
    return true;
}

bool OrbButton::Private::handleMove(QMouseEvent *event)
{
    // Moves that need no tracking go to the base handler and from there to mouseMoveEvent.
    if (owner->isEnabled() && pressed && !pressedWhileHeld) {
        // While held the button keeps the mouse, and Qt keeps it "under the mouse" until the
        // release; the position tells whether the pointer is still over it. The global one:
        // a popup forwards the moves it receives with its own local positions.
        setHovered(owner->rect().contains(owner->mapFromGlobal(event->globalPos())));
        // Dragged off, down turns false; back on, true again. A release off the button has hovered
        // false and does not click.
        if (hovered != down) {
            down = hovered;
            refreshState();
        }
        event->accept();
        return true;
    }
    return owner->OrbWidget::event(event);
}

void OrbButton::Private::blockWindow()
{
    if (!windowBlocked) {
        windowBlocked = true;
        // A held button completes its click before the modal window takes over.
        if (down) {
            // Sent synchronously through event(), so handleRelease runs now and queues a click if
            // the pointer is still over the button.
            QMouseEvent release(QEvent::MouseButtonRelease, owner->mapFromGlobal(QCursor::pos()),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(owner, &release);
        }
    }
    // Runs even when already blocked, so the state is always reapplied.
    refreshState();
}

OrbButton::OrbButton(int styleType, const QString &iconName, QWidget *parent, bool noStyle)
    : OrbWidget(parent)
    , OrbButtonPainter(this)
    , OrbStyleable(styleType)
    , d(std::make_unique<Private>(this))
{
    setAttribute(Qt::WA_Hover);
    // Clicking it leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setIcon(iconName);

    const OrbStyle *style = currentStyle();
    // Hovered and pressed entries are overlays: transparent leaves the text as it is.
    setTextColors(OrbStateColors(style ? style->color(OrbStyle::CL_Text_Dark) : QColor(),
                                 Qt::transparent, Qt::transparent, QColor()));
    setSpacing(style ? style->metric(OrbStyle::MT_Button_IconSpacing) : 0);

    // Must exist before the first refreshState, which uses it without a null check.
    d->stateAnimator = new OrbWidgetStateAnimator(0, this);
    d->stateAnimator->setWidget(this);
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // noStyle skips styling here and leaves it to the caller.
    if (!noStyle && isStyled())
        OrbButton::applyStyle();
}

OrbButton::OrbButton(int styleType, QWidget *parent, bool noStyle)
    : OrbButton(styleType, QString(), parent, noStyle)
{}

OrbButton::~OrbButton()
{
    // A group that still lists the button is told before the button goes.
    if (d->group)
        d->group->removeButton(this);
}

void OrbButton::setCheckable(bool checkable)
{
    if (checkable == d->checkable)
        return;
    d->checkable = checkable;
    // checked is cleared directly, bypassing setChecked, so there is no toggled() and no group
    // call.
    if (!checkable) {
        d->checked = false;
        d->refreshState();
    }
    QWidget::update();
}

bool OrbButton::isCheckable() const
{
    return d->checkable;
}

void OrbButton::setChecked(bool checked)
{
    // Unchanged or not checkable: nothing happens, so repeated calls queue one toggle.
    if (!d->checkable || checked == d->checked)
        return;
    d->checked = checked;
    d->refreshState();
    QWidget::update();
    // Captured now: a QSignalBlocker active at this call is gone when the timer fires, and without
    // this the queued toggled() would still go out.
    const bool blocked = signalsBlocked();
    // The button as context drops the pending call if it is deleted before the timer fires.
    QTimer::singleShot(0, this, [this, checked, blocked] {
        const QPointer<OrbButton> self(this);
        if (!blocked)
            emit toggled(checked);
        // A handler may have deleted the button.
        if (self && d->group)
            d->group->buttonToggled(this, checked, blocked);
    });
}

void OrbButton::setCheckedSilently(bool checked)
{
    if (!d->checkable || checked == d->checked)
        return;
    d->checked = checked;
    d->refreshState();
    QWidget::update();
    // The group is told at once, marked silent, instead of one turn later.
    if (d->group)
        d->group->buttonToggled(this, checked, true);
}

bool OrbButton::isChecked() const
{
    // A button made non-checkable reads unchecked.
    return d->checkable && d->checked;
}

void OrbButton::setCheckLocked(bool locked)
{
    d->checkLocked = locked;
}

void OrbButton::setClickableWhenChecked(bool clickable)
{
    d->clickableWhenChecked = clickable;
}

void OrbButton::setIgnoreMouseEvents(bool ignore)
{
    d->ignoreMouseEvents = ignore;
}

void OrbButton::setPressedWhileHeld(bool on)
{
    d->pressedWhileHeld = on;
}

void OrbButton::setButtonGroup(OrbExclusiveButtonGroup *group)
{
    d->group = group;
}

bool OrbButton::isDown() const
{
    return d->down;
}

bool OrbButton::isHovered() const
{
    return d->hovered;
}

OrbWidgetStateAnimator *OrbButton::stateAnimator() const
{
    return d->stateAnimator;
}

QSize OrbButton::sizeHint() const
{
    // The painter measures through non-const calls; what it measures is the widget's content.
    return d->sizeHints.sizeHint(*const_cast<OrbButton *>(this));
}

QSize OrbButton::minimumSizeHint() const
{
    return d->sizeHints.minimumSizeHint(*const_cast<OrbButton *>(this));
}

void OrbButton::applyStyle()
{
    if (!isStyled())
        return;
    // Without a current style nothing is applied.
    if (OrbStyle *style = currentStyle())
        style->applyButtonStyle(this, styleType(), icon() ? icon()->name() : QString());
}

bool OrbButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // Ignored and passed to the base, so the parent can take it; Private's flags stay
        // unchanged.
        if (d->ignoreMouseEvents) {
            event->ignore();
            return OrbWidget::event(event);
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Releases go to handleRelease whether or not the button is enabled.
        if (event->type() == QEvent::MouseButtonRelease) {
            d->handleRelease(mouse);
            event->accept();
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            return d->handleMove(mouse);
        return d->handlePress(mouse);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        d->refreshState();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Hover is recomputed from underMouse, so it follows a button that moved or resized under
        // a still pointer.
        d->setHovered(underMouse());
        break;
    case QEvent::Hide:
        // A hidden button never stays hovered; leaved() goes out if it was.
        d->setHovered(false);
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
        invalidateTextLayout();
        break;
    case QEvent::WindowBlocked:
        d->blockWindow();
        break;
    case QEvent::WindowUnblocked:
        // Only a blocked button refreshes, so repeated unblocks do nothing.
        if (d->windowBlocked) {
            d->windowBlocked = false;
            d->refreshState();
        }
        break;
    default:
        break;
    }
    return OrbWidget::event(event);
}

void OrbButton::mousePressEvent(QMouseEvent *event)
{
    // Reached only on the paths where event() calls the base; accepting keeps the press from the
    // parent unless mouse events are ignored.
    if (d->ignoreMouseEvents)
        event->ignore();
    else
        event->accept();
}

void OrbButton::mouseMoveEvent(QMouseEvent *event)
{
    // Moves while not down stay unaccepted and may reach the parent.
    if (d->down)
        event->accept();
}

void OrbButton::enterEvent(QEvent *)
{
    // A drag that started elsewhere does not light the button up.
    d->setHovered(d->pressed || QGuiApplication::mouseButtons() == Qt::NoButton);
}

void OrbButton::leaveEvent(QEvent *)
{
    // Not simply false: while the button holds the mouse, Qt still reports it under the mouse, so
    // hover stays until a move or the release decides.
    d->setHovered(underMouse());
}

void OrbButton::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    paintButton(context);
    if (OrbPainting::dbgPaintOrbFrame())
        context.dbgPaintFrame(this);
    if (OrbPainting::dbgPaintOrbButton())
        context.dbgPaintButton(this);
}

void OrbButton::resizeEvent(QResizeEvent *event)
{
    setSize(size());
    OrbWidget::resizeEvent(event);
}

void OrbButton::paintButton(OrbPaintContext &context)
{
    QPainter *painter = context.painter();
    // An inactive painter draws nothing, not even the debug marks' frame.
    if (!painter->isActive())
        return;
    // save and restore keep the opacity from leaking into the debug painting after this call.
    painter->save();
    painter->setOpacity(opacity());
    paintFrame(context, *d->stateAnimator);
    drawButton(context, *d->stateAnimator);
    painter->restore();
}

void OrbButton::geometryInvalidated()
{
    // The cached hints are dropped so the next sizeHint measures again; updateGeometry tells the
    // layout.
    d->sizeHints.invalidate();
    QWidget::updateGeometry();
}

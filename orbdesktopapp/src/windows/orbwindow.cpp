/*
 * Implements a frameless window with an optional title bar and side bar. The constructor turns the
 * params into window flags and hands resizing, caption dragging, the DWM frame and the user move
 * and resize signals to OrbNativeWindowUtils, then builds the layout. A QObject-based private part
 * holds the state; it also filters the whole application's key presses to catch a developer key
 * sequence. Geometry is saved in settings under the object name plus "_Geometry", restored either
 * early in the constructor or later through restoreSavedGeometry, and fitted to a screen. event()
 * follows modal blocking, window state and screen or pixel-ratio changes, while paintEvent draws
 * the background and border from the frame's shape or corner radii.
 */
#include "windows/orbwindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "animators/orbgeometryanimator.h"
#include "animators/orbopacityanimator.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "platform/orbnativewindowutils.h"
#include "platform/orbx11.h"
#include "styles/orbstylemanager.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindowblockedoverlay.h"
#include "windows/orbwindowframe.h"

namespace {

// Letters that, typed in order with Ctrl+Alt held, toggle maintenance mode; they are compared
// case-insensitively.
const QString developerCode = QStringLiteral("wynko");

// Always frameless with no drop shadow. Button hints are added only with TitleBar, and a title bar
// always brings the close hint. The constructor later reads these hints back to choose the title
// bar's buttons.
Qt::WindowFlags windowFlagsFor(OrbWindow::WindowParams params)
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    if (params & OrbWindow::Popup)
        flags |= Qt::Popup;
    if (params & OrbWindow::TitleBar) {
        flags |= Qt::WindowCloseButtonHint;
        if (params & OrbWindow::MinimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (params & OrbWindow::MaximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// Null when no OrbApplication exists; callers then skip anything stored in settings.
OrbSettings *frameworkSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

bool isMaximizedOrFullScreen(const QWidget *window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The letter of a key typed with Ctrl held: X11 hands such keys over as control characters.
QString typedLetter(const QKeyEvent *event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text;
    // Key_A to Key_Z map to lower-case letters: Key_C gives "c".
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return QString(QChar('a' + (event->key() - Qt::Key_A)));
    return text;
}

// The innermost framework window holding the widget.
OrbWindow *owningWindow(QWidget *widget)
{
    // Starts with the widget itself, so a window passed in returns itself.
    for (; widget; widget = widget->parentWidget()) {
        if (auto *window = qobject_cast<OrbWindow *>(widget))
            return window;
    }
    return nullptr;
}

// How many owners (transient parents, else parents) lead from the modal window to the window; 0
// when none does.
int ownerDistance(const QWindow *modal, const QWindow *window)
{
    // The modal itself is at distance 0 and its direct owner at 1. A dialog of a dialog of W is 2
    // from W. Because 0 also means not found, only owners actually above the modal score.
    int distance = 0;
    for (const QWindow *w = modal; w;
         w = w->transientParent() ? w->transientParent() : w->parent()) {
        if (w == window)
            return distance;
        ++distance;
    }
    return 0;
}

} // namespace

// Object name, or the class name when it is empty, followed by the address in at least 8
// zero-padded hex digits, e.g. "MainWindow(0x00abcdef)"; used in every log line.
QString orbWindowLogName(const QWidget *window)
{
    if (!window)
        return QStringLiteral("OrbWindow(nullptr)");
    const QString name = window->objectName().isEmpty()
                                 ? QString::fromLatin1(window->metaObject()->className())
                                 : window->objectName();
    return name + QStringLiteral("(0x%1)").arg(reinterpret_cast<quintptr>(window), 8, 16,
                                               QLatin1Char('0'));
}

// Parented to the window, so it dies with the window's children. Being a QObject, it can filter
// application events and own queued calls that are dropped with it.
class OrbWindow::Private : public QObject
{
public:
    explicit Private(OrbWindow *q)
        : QObject(q)
        , q(q)
    {}

    void init(ShadowType type);
    void restoreEarly();
    // Shrinks and moves a restored window into the available area of the screen it lands on.
    void fitRestoredGeometry();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateContentMargins();
    void checkTranslucentBackground();
    void onScreenChanged(QScreen *newScreen);
    static QWidget *blockingModal(const QWidget *window);
    // Brings the dialog that blocks the window forward with the keyboard.
    void giveWayToModal();
    // Keeps the normal geometry across maximising and restoring.
    void followWindowState(Qt::WindowStates oldState);
    // Draws the title bar's icon at the window's current pixel ratio.
    void renderTitleIcon();
    // Placed by someone: moved away from where the constructor left it.
    bool isPlaced() const;
    // Takes the key when it belongs to the developer code.
    bool takeDeveloperKey(QKeyEvent *event);
    OrbOpacityAnimator *opacity();
    OrbGeometryAnimator *geometry();

    OrbWindow *q;
    // The constructor's params, read by init for resizing and dragging and by the mouse handlers
    // for Movable.
    WindowParams params;
    // Not_Set until init resolves Default and the DWM fallback.
    ShadowType shadowType = Not_Set;
    // Letters of the developer code typed so far; cleared by any key that breaks the sequence.
    QString typedText;
    OrbNativeWindowUtils *nativeUtils = nullptr;
    // Set when the constructor restored geometry, so restoreSavedGeometry does not restore it a
    // second time.
    bool geometryRestoredEarly = false;
    // Where the constructor moved the window, so isPlaced can tell that move from a later
    // placement.
    QPoint initialPos;
    QPointer<OrbTitleBar> titleBar;
    QPointer<OrbWidget> sideBar;
    QPointer<OrbWidget> centralWidget;
    QPointer<QVBoxLayout> centralLayout;
    // Global press position of a pending drag; null means no drag is pending.
    QPoint pressPos;
    // Negative until the first screen is known, which makes the first onScreenChanged only record
    // values.
    double devicePixelRatio = -1.0;
    // Follows WindowBlocked and WindowUnblocked; drives the overlay and the hand-over of the
    // keyboard.
    bool blocked = false;
    QPointer<OrbWindowBlockedOverlay> blockedOverlay;
    QMetaObject::Connection screenConnection;
    QPointer<QScreen> screen;
    QPointer<OrbOpacityAnimator> opacityAnimator;
    QPointer<OrbGeometryAnimator> geometryAnimator;
    // Kept so the icon can be drawn again when the pixel ratio changes.
    QString titleIconName;
    // Where the window goes back to from maximised or full screen. QWidget tells it only while
    // the window is in one of those states.
    QRect normalGeometry;
};

// The dialog that takes the keyboard for the blocked window: of a chain of dialogs over it, the
// one on top; else, or when a dialog above blocks that one in its turn, the top modal window of
// whatever modality, which nothing blocks.
QWidget *OrbWindow::Private::blockingModal(const QWidget *window)
{
    // Keeps the visible modal top-level widget with the greatest owner distance, that is, the one
    // highest in the chain above this window. Modals outside the chain score 0 and never win.
    QWidget *blocking = nullptr;
    int farthest = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *top : windows) {
        // Without a native handle there is no owner chain to walk.
        if (!top->isModal() || !top->isVisible() || !top->windowHandle())
            continue;
        const int distance = ownerDistance(top->windowHandle(), window->windowHandle());
        if (distance > farthest) {
            farthest = distance;
            blocking = top;
        }
    }
    const auto *dialog = qobject_cast<const OrbWindow *>(blocking);
    // A winner that is itself a blocked OrbWindow would pass the keyboard on to a window that
    // can't take it.
    if (blocking && !(dialog && dialog->d->blocked))
        return blocking;
    return QApplication::activeModalWidget();
}

void OrbWindow::Private::giveWayToModal()
{
    // Only while blocked. When blockingModal finds nothing, not even an active modal, nothing
    // happens.
    if (QWidget *modal = blocked ? blockingModal(q) : nullptr) {
        modal->raise();
        modal->activateWindow();
    }
}

void OrbWindow::Private::init(ShadowType type)
{
    q->setAttribute(Qt::WA_DontCreateNativeAncestors);
    // A close hides the window without deleting it.
    q->setAttribute(Qt::WA_DeleteOnClose, false);
    // Children keep keys they handle (a page swallows keys without a hotkey), so the developer
    // code is read before any widget of the window sees the key.
    QCoreApplication::instance()->installEventFilter(this);
    // Default means OrbUi's choice, or DWM_API when there is no OrbUi.
    if (type == Default) {
        OrbUi *ui = OrbUi::instance();
        type = ui ? ui->defaultShadowType() : DWM_API;
    }
    // A DWM frame needs composition; without it the custom frame is used.
    if (type == DWM_API && !OrbNativeWindowUtils::isCompositionEnabled())
        type = Custom_D2D_Compatible;
    shadowType = type;
    // Everything after this, in this class and in the constructor, uses nativeUtils without a null
    // check, so init must run first.
    nativeUtils = new OrbNativeWindowUtils(q);
    nativeUtils->setResizable(params & Resizable);
    nativeUtils->setCaptionDragEnabled(params & Movable);
    nativeUtils->setDwmFrame(type == DWM_API);
    connect(nativeUtils, &OrbNativeWindowUtils::moveByUserStarted, q,
            &OrbWindow::moveByUserStarted);
    connect(nativeUtils, &OrbNativeWindowUtils::moveByUserFinished, q,
            &OrbWindow::moveByUserFinished);
    connect(nativeUtils, &OrbNativeWindowUtils::resizeByUserStarted, q,
            &OrbWindow::resizeByUserStarted);
    connect(nativeUtils, &OrbNativeWindowUtils::resizeByUserFinished, q,
            &OrbWindow::resizeByUserFinished);
}

// Runs from the constructor. When no screen intersects the restored rectangle, it logs the
// screens, removes the saved key and returns to the geometry from before. With the key gone, a
// later restoreSavedGeometry falls back to the default position.
void OrbWindow::Private::restoreEarly()
{
    const QRect before = q->geometry();
    geometryRestoredEarly = q->restoreGeometry(q->savedGeometry());
    const QString name = orbWindowLogName(q);
    if (!geometryRestoredEarly) {
        qInfo().noquote() << name
                          << "early restore geometry failed. Not a bug, maybe screen "
                             "configuration was changed";
        return;
    }
    qInfo().noquote() << name << "early restore geometry:" << geometryRestoredEarly << q->geometry()
                      << "dpr:" << q->devicePixelRatioF() << q->windowState();
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *s : screens) {
        if (s->geometry().intersects(q->geometry())) {
            fitRestoredGeometry();
            return;
        }
    }
    qWarning() << "  Restored geometry is out of screen!";
    qWarning() << "  Restored geom:" << q->geometry();
    qWarning() << "  Screens:";
    for (QScreen *s : screens)
        qWarning().noquote() << "    " + s->name() << "dpr:" << s->devicePixelRatio()
                             << "geom:" << s->geometry();
    qWarning().noquote() << name << "Clear saved geometry";
    if (OrbSettings *settings = frameworkSettings())
        settings->remove(q->objectName() + QStringLiteral("_Geometry"));
    q->setGeometry(before);
    geometryRestoredEarly = false;
}

// Example: available area 0,0 1920x1040 and a window at 1800,100 of 400x1200. The size is bounded
// to 400x1040, left is capped at 1920-400=1520 and top at 1040-1040=0, which gives 1520,0
// 400x1040.
void OrbWindow::Private::fitRestoredGeometry()
{
    // A maximised window takes its screen's size anyway.
    if (isMaximizedOrFullScreen(q))
        return;
    // Saved on a larger screen, or while something had widened the window: the saved size would
    // put part of the window, its buttons with it, out of reach.
    QScreen *screen = OrbUtils::screenAt(q->geometry().center());
    // A centre that lies on no screen falls back to the primary screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect fitted(q->geometry().topLeft(), q->size().boundedTo(area.size()));
    fitted.moveLeft(qBound(area.left(), fitted.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(qBound(area.top(), fitted.top(), area.bottom() + 1 - fitted.height()));
    if (fitted != q->geometry())
        q->setGeometry(fitted);
}

// Only a DWM frame with a layout gets margins. Example at pixel ratio 1: a normal window gets
// sides 0 and bottom 1; a maximised one gets sides 8 and bottom qRound(1+8)=9.
void OrbWindow::Private::updateContentMargins()
{
    if (!nativeUtils->isDwmFrame() || !q->layout())
        return;
    const int b = isMaximizedOrFullScreen(q) ? 8 : 0;
    const double dpr = q->devicePixelRatioF();
    const int side = qRound(b / dpr);
    q->layout()->setContentsMargins(side, side, side, qRound(1 / dpr + b));
    q->update();
}

// Translucency is wanted when the window isn't DWM-framed and draws a custom shape or rounded
// corners, so the area outside them stays see-through. Once the native window exists, the change
// is still made but logged as coming too late; showWithStrategy calls this before createWinId for
// that reason.
void OrbWindow::Private::checkTranslucentBackground()
{
    OrbWindowFrame *frame = nativeUtils->windowFrame();
    const bool wanted =
            !nativeUtils->isDwmFrame() && (frame->shapeProvider() || frame->hasCornerRadii());
    if (wanted == q->testAttribute(Qt::WA_TranslucentBackground))
        return;
    qInfo().noquote() << orbWindowLogName(q) << "Turn Qt::WA_TranslucentBackground"
                      << (wanted ? "ON" : "OFF");
    q->setAttribute(Qt::WA_TranslucentBackground, wanted);
    if (q->testAttribute(Qt::WA_WState_Created))
        qCritical() << "QTBUG-83424: Can't change Qt::WA_TranslucentBackground after window "
                       "creation. Please set Qt::WA_TranslucentBackground manually before first "
                       "call to winId()";
}

// The first call only records the screen and ratio. Later calls log a change of screen, and when
// the ratio differs by more than 1e-12 they redraw the title icon, emit devicePixelRatioChanged
// with the new value and then the old one, and repaint.
void OrbWindow::Private::onScreenChanged(QScreen *newScreen)
{
    const QString name = orbWindowLogName(q);
    if (devicePixelRatio < 0) {
        screen = newScreen;
        devicePixelRatio = q->devicePixelRatioF();
        qInfo().noquote() << name << "initial pixel ratio:" << devicePixelRatio
                          << "initial screen:" << newScreen;
        return;
    }
    if (newScreen != screen) {
        qInfo().noquote() << name << "screen changed from"
                          << (screen ? screen->name() : QStringLiteral("QScreen(nullptr)")) << "to"
                          << (newScreen ? newScreen->name() : QStringLiteral("nullptr"));
        screen = newScreen;
    }
    const double ratio = q->devicePixelRatioF();
    if (qAbs(ratio - devicePixelRatio) > 1e-12) {
        qInfo().noquote() << name << "pixel ratio changed from" << devicePixelRatio << "to"
                          << ratio;
        const double old = devicePixelRatio;
        devicePixelRatio = ratio;
        renderTitleIcon();
        emit q->devicePixelRatioChanged(ratio, old);
        q->update();
    }
}

void OrbWindow::Private::followWindowState(Qt::WindowStates oldState)
{
    const Qt::WindowStates full = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates state = q->windowState();
    if (state & full) {
        if (!(oldState & full))
            normalGeometry = q->normalGeometry();
        return;
    }
    // The window manager puts a restored window back in its own time; until then the window
    // would count as normal at its maximised geometry, and that is what saving would keep.
    if ((oldState & full) && !(state & Qt::WindowMinimized) && normalGeometry.isValid() &&
        q->geometry() != normalGeometry)
        q->setGeometry(normalGeometry);
}

// Example: a 64x32 icon on a bar whose maximum height is 24 is scaled to fit 64x24 with its aspect
// kept, that is 48x24, and rendered at the current pixel ratio.
void OrbWindow::Private::renderTitleIcon()
{
    if (!titleBar)
        return;
    OrbApplication *app = OrbApplication::instance();
    OrbIcon *icon = app ? app->iconsProvider()->icon(titleIconName) : nullptr;
    QLabel *label = titleBar->appIcon();
    // No application, no icon or an invalid one clears the label rather than leaving an old
    // picture.
    if (!icon || !icon->isValid()) {
        label->setPixmap(QPixmap());
        return;
    }
    // An icon drawn larger than a bar of fixed height is shown at that height, never cut.
    QSize size = icon->size1x();
    const int barHeight = titleBar->maximumHeight();
    if (barHeight > 0 && size.height() > barHeight)
        size.scale(size.width(), barHeight, Qt::KeepAspectRatio);
    label->setPixmap(icon->pixmap(q->devicePixelRatioF(), size, QColor(), OrbPainting::Normal));
}

// Installed on the application, so it sees every object's events, other windows' included. It
// never consumes anything but developer-code keys.
bool OrbWindow::Private::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key nobody takes travels on from the focus widget to its parents: it counts once, where
    // it starts. A window inside this one reads its own keys.
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *focus = q->focusWidget();
    // Without a focus widget the key starts at the window itself.
    if (widget != (focus ? focus : q) || owningWindow(widget) != q)
        return false;
    return takeDeveloperKey(static_cast<QKeyEvent *>(event));
}

bool OrbWindow::Private::takeDeveloperKey(QKeyEvent *event)
{
    // A key counts only when it was just typed with exactly Ctrl+Alt and keeps the code's
    // beginning; every other key clears the buffer and goes on.
    if (event->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        const QString letter = typedLetter(event);
        if (!letter.isEmpty()) {
            // A letter that breaks the prefix is dropped together with the buffer; it does not
            // begin a new attempt.
            typedText += letter;
            if (developerCode.startsWith(typedText, Qt::CaseInsensitive)) {
                event->accept();
                if (typedText.compare(developerCode, Qt::CaseInsensitive) == 0) {
                    typedText.clear();
                    if (OrbUi *ui = OrbUi::instance())
                        ui->setMaintenanceModeState(!ui->maintenanceModeState());
                }
                return true;
            }
        }
    }
    typedText.clear();
    return false;
}

// WA_Moved alone isn't enough, because the constructor's own move sets it too.
bool OrbWindow::Private::isPlaced() const
{
    return q->testAttribute(Qt::WA_Moved) && q->pos() != initialPos;
}

// Created on first use and created again if it was deleted.
OrbOpacityAnimator *OrbWindow::Private::opacity()
{
    if (!opacityAnimator)
        opacityAnimator = new OrbOpacityAnimator(q);
    return opacityAnimator;
}

OrbGeometryAnimator *OrbWindow::Private::geometry()
{
    if (!geometryAnimator)
        geometryAnimator = new OrbGeometryAnimator(q);
    return geometryAnimator;
}

// init runs before anything that touches nativeUtils. A named window restores saved geometry right
// away; an unnamed one with a parent starts on the parent window's screen.
OrbWindow::OrbWindow(int styleType, WindowParams params, QWidget *parent, ShadowType shadowType,
                     bool noStyle, const QString &objectName)
    : OrbWidget(parent, windowFlagsFor(params))
    , OrbStyleable(styleType)
    , d(new Private(this))
{
    d->params = params;
    d->init(shadowType);

    if (!objectName.isEmpty()) {
        setObjectName(objectName);
        if (hasSavedGeometry())
            d->restoreEarly();
    } else if (parent && parent->window()->screen()) {
        // The top-left of the parent window's screen puts the window on that screen; its position
        // is kept as initialPos.
        move(parent->window()->screen()->geometry().topLeft());
        d->initialPos = pos();
    }

    d->centralLayout = new QVBoxLayout;
    d->centralLayout->setObjectName(QStringLiteral("OrbCentralWidgetLayout"));
    d->centralLayout->setSpacing(0);
    if (params & TitleBar) {
        d->titleBar = new OrbTitleBar(this);
        d->centralLayout->addWidget(d->titleBar);
        const Qt::WindowFlags flags = windowFlags();
        // The bar's buttons follow the flags chosen by windowFlagsFor, so the params decide them.
        d->titleBar->setButtons((flags & Qt::WindowMinimizeButtonHint ? OrbTitleBar::Minimize : 0) |
                                (flags & Qt::WindowMaximizeButtonHint ? OrbTitleBar::Maximize : 0) |
                                (flags & Qt::WindowCloseButtonHint ? OrbTitleBar::Close : 0));
        // The whole bar is the drag area, except its buttons, which are registered next so their
        // clicks reach them.
        d->nativeUtils->setCaptionWidget(d->titleBar);
        // Finds every OrbButton below the bar, restore included, even while it is hidden.
        const QList<OrbButton *> buttons = d->titleBar->findChildren<OrbButton *>();
        for (OrbButton *button : buttons)
            d->nativeUtils->addNonCaptionWidget(button);
        // The window's look sets parts of the bar's own (the title's font).
        registerAfterParts();
    }
    d->centralWidget = new OrbWidget(this);
    d->centralWidget->setObjectName(QStringLiteral("OrbCentralWidget"));
    d->centralLayout->addWidget(d->centralWidget);

    QLayout *windowLayout = d->centralLayout;
    // With a side bar, a horizontal layout puts the side bar left of the column of title bar and
    // central widget.
    if (params & SideBar) {
        auto *mainLayout = new QHBoxLayout;
        mainLayout->setObjectName(QStringLiteral("OrbMainLayout"));
        mainLayout->setSpacing(0);
        d->sideBar = new OrbWidget(this);
        d->sideBar->setObjectName(QStringLiteral("OrbSideBar"));
        mainLayout->addWidget(d->sideBar);
        mainLayout->addLayout(d->centralLayout);
        windowLayout = mainLayout;
    }
    setLayout(windowLayout);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    // The window's minimum and maximum sizes follow its layout.
    windowLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    // With noStyle, the content margins also stay unset until applyStyle is called.
    if (!noStyle)
        applyStyle();
    // Hiding forgets the edge set by showNextToRect.
    connect(this, &OrbWidget::hided, d->nativeUtils->windowFrame(),
            &OrbWindowFrame::clearAttachedEdge);
}

OrbWindow::OrbWindow(WindowParams params, QWidget *parent, ShadowType shadowType, bool noStyle,
                     const QString &objectName)
    : OrbWindow(0, params, parent, shadowType, noStyle, objectName)
{}

OrbWindow::~OrbWindow()
{
    // The private part goes with the children, after this window stopped being one.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(d);
}

OrbWidget *OrbWindow::centralWidget() const
{
    return d->centralWidget;
}

OrbTitleBar *OrbWindow::titleBar() const
{
    return d->titleBar;
}

OrbWidget *OrbWindow::sideBar() const
{
    return d->sideBar;
}

// Static; null for anything that isn't an OrbWindow, null included.
OrbWindowFrame *OrbWindow::windowFrame(QWidget *window)
{
    auto *orbWindow = qobject_cast<OrbWindow *>(window);
    return orbWindow ? orbWindow->d->nativeUtils->windowFrame() : nullptr;
}

OrbNativeWindowUtils *OrbWindow::nativeWindowUtils() const
{
    return d->nativeUtils;
}

OrbWindow::WindowParams OrbWindow::windowParams() const
{
    return d->params;
}

OrbWindow::ShadowType OrbWindow::shadowType() const
{
    return d->shadowType;
}

bool OrbWindow::isMovingOrResizingByUser() const
{
    return d->nativeUtils->isInSizeMove();
}

void OrbWindow::setTitle(const QString &title)
{
    if (d->titleBar)
        d->titleBar->titleLabel()->setText(title);
}

// Without a title bar, the name isn't stored either.
void OrbWindow::setTitleIcon(const QString &iconName)
{
    if (!d->titleBar)
        return;
    d->titleIconName = iconName;
    d->renderTitleIcon();
}

// The overlay is created lazily and shown only while blocked; event() keeps it in step afterwards.
// Disabling hides it and deletes it later.
void OrbWindow::setBlockedOverlayEnabled(bool enabled)
{
    if (enabled) {
        if (!d->blockedOverlay)
            d->blockedOverlay = new OrbWindowBlockedOverlay(this);
        d->blockedOverlay->setVisible(d->blocked);
    } else if (d->blockedOverlay) {
        d->blockedOverlay->hide();
        d->blockedOverlay->deleteLater();
        d->blockedOverlay = nullptr;
    }
}

void OrbWindow::setStaysOnTop(bool on)
{
    OrbNativeWindowUtils::setStaysOnTop(this, on);
}

void OrbWindow::setShowWithoutActivating(bool on)
{
    OrbNativeWindowUtils::setShowWithoutActivating(this, on);
}

void OrbWindow::setShowInTaskbar(bool show)
{
    OrbNativeWindowUtils::setShowInTaskbar(this, show);
}

void OrbWindow::setGeometryAnimated(const QRect &rect, bool animated, int durationMs, bool wait)
{
    // -1 means the style's duration, or none when there is no style.
    if (durationMs == -1 && animated)
        durationMs = currentStyle() ? currentStyle()->metric(OrbStyle::MT_GeometryDuration) : 0;
    d->geometry()->animateTo(rect, animated, durationMs, wait);
}

void OrbWindow::setVisibleAnimated(bool visible, bool animated, int durationMs, bool wait)
{
    // A hidden window is first shown almost transparent, then faded up to 1. It is centred on its
    // parent only when it has one and nobody placed it.
    if (visible && isHidden()) {
        setWindowOpacity(0.01);
        showWithStrategy(this, parentWidget() && !d->isPlaced() ? CenteredOnParent : NoChange);
    }
    if (durationMs == -1 && animated)
        durationMs = currentStyle() ? currentStyle()->metric(OrbStyle::MT_FadeDuration) : 0;
    d->opacity()->animateTo(visible ? 1.0 : 0.0, animated, durationMs, wait);
}

void OrbWindow::showAnimated()
{
    setVisibleAnimated(true, true);
}

void OrbWindow::hideAnimated()
{
    setVisibleAnimated(false, true);
}

// Places the window against the given edge of the anchor, fitted to the screen. If it then
// overlaps the anchor, the opposite edge is tried. The opposite edge is returned even when it
// overlaps too; in that case the first placement is kept and the frame's attached edge is cleared.
Qt::Edge OrbWindow::showNextToRect(const QRect &anchor, Qt::Edge edge, Qt::AlignmentFlag alignment,
                                   bool animated, const QPoint &offset, int step)
{
    OrbWindowFrame *frame = d->nativeUtils->windowFrame();
    const QSize size = effectiveSizeHint(this);
    frame->setAttachedEdge(edge, alignment);
    const auto place = [&](Qt::Edge side) {
        const QRect aligned =
                OrbUtils::alignedRect(QRect(pos(), size), anchor, side, alignment, offset);
        return OrbUtils::fitRectToScreen(anchor, aligned, step, 0);
    };
    QRect candidate = place(edge);
    Qt::Edge result = edge;
    if (candidate.intersects(anchor)) {
        // Covers BottomEdge, whose opposite is the top.
        Qt::Edge opposite = Qt::TopEdge;
        if (edge == Qt::TopEdge)
            opposite = Qt::BottomEdge;
        else if (edge == Qt::LeftEdge)
            opposite = Qt::RightEdge;
        else if (edge == Qt::RightEdge)
            opposite = Qt::LeftEdge;
        result = opposite;
        const QRect flipped = place(opposite);
        if (!flipped.intersects(anchor)) {
            candidate = flipped;
            frame->setAttachedEdge(opposite, alignment);
        } else {
            frame->clearAttachedEdge();
        }
    }
    // A visible window glides to the new place; a hidden one is put there and then shown.
    if (isVisible()) {
        d->geometry()->animateTo(
                candidate, true,
                currentStyle() ? currentStyle()->metric(OrbStyle::MT_GeometryDuration) : 0, false);
    } else {
        setGeometry(candidate);
        setVisibleAnimated(true, animated, -1, false);
    }
    return result;
}

// For CenteredOnParent, the parent's window is un-minimised and shown first. Before its first
// show, a non-resizable OrbWindow is sized to its effective hint, and a top-level height-for-width
// one gets its native window after the translucency check. Then it is placed by strategy, fitted
// to the screen, raised, and activated unless it shows without activating.
void OrbWindow::showWithStrategy(QWidget *window, ShowStrategy strategy)
{
    if (!window)
        return;
    QWidget *parent = window->parentWidget();
    if (strategy == CenteredOnParent && parent) {
        QWidget *parentWindow = parent->window();
        if (parentWindow->windowState() & Qt::WindowMinimized)
            parentWindow->setWindowState(parentWindow->windowState() & ~Qt::WindowMinimized);
        if (parentWindow->isHidden()) {
            parentWindow->show();
            parentWindow->raise();
        }
    }
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isHidden()) {
        auto *orbWindow = qobject_cast<OrbWindow *>(window);
        if (orbWindow && !(orbWindow->windowParams() & Resizable)) {
            if (!window->testAttribute(Qt::WA_WState_Created) && !parent &&
                window->hasHeightForWidth()) {
                orbWindow->d->checkTranslucentBackground();
                window->createWinId();
            }
            if (!window->testAttribute(Qt::WA_Resized))
                window->resize(effectiveSizeHint(window));
        }
        window->show();
    }
    if (strategy != NoChange) {
        QRect rect = window->geometry();
        // Placement never works with a size below the minimum.
        rect.setSize(rect.size().expandedTo(window->minimumSize()));
        if (strategy == CenteredOnParent) {
            QRect target;
            if (parent) {
                target = parent->window()->geometry();
            } else {
                const QList<QScreen *> screens = QGuiApplication::screens();
                OrbSettings *settings = frameworkSettings();
                // Without a parent, the main window's last screen from settings is used; an index
                // that is missing or out of range means the primary screen.
                const int index = settings ? settings->lastScreen() : -1;
                QScreen *screen = index >= 0 && index < screens.size()
                                          ? screens.at(index)
                                          : QGuiApplication::primaryScreen();
                if (screen)
                    target = screen->geometry();
            }
            if (target.isValid())
                rect.moveCenter(target.center());
        } else if (strategy == CursorPos) {
            rect.moveTopLeft(QCursor::pos());
        } else if (strategy == CursorScreen) {
            QScreen *screen = OrbUtils::screenAt(QCursor::pos());
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            if (screen)
                rect.moveCenter(screen->availableGeometry().center());
        }
        // Only a changed rectangle is set, so a strategy that leaves the window in place causes no
        // geometry change.
        if (rect != window->geometry())
            window->setGeometry(OrbUtils::fitRectToScreen(rect, rect, 1, 0));
    }
    window->raise();
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating) && !window->isActiveWindow())
        window->activateWindow();
}

void OrbWindow::centerOnScreen(QWidget *window, QScreen *screen)
{
    if (!window)
        return;
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect rect = window->geometry();
    rect.moveCenter(screen->availableGeometry().center());
    window->setGeometry(rect);
}

// Invalidates every descendant's geometry and grabs the window so the layouts are current. Then
// the hint width is bounded by the minimum and maximum, and the height comes from heightForWidth
// where there is one. Example: hint 500x300, minimum 200x100, maximum 400x1000 give 400x300, or
// 400 by heightForWidth(400).
QSize OrbWindow::effectiveSizeHint(QWidget *window)
{
    if (!window)
        return QSize();
    const QList<QWidget *> descendants = window->findChildren<QWidget *>();
    for (QWidget *widget : descendants)
        widget->updateGeometry();
    window->updateGeometry();
    // Polishes the window and activates its layouts; the picture itself is not needed.
    window->grab();
    const QSize hint = window->sizeHint();
    const QSize minimum = window->minimumSize();
    const QSize maximum = window->maximumSize();
    const int width = qMax(qMin(maximum.width(), hint.width()), minimum.width());
    const int height = window->hasHeightForWidth() ? window->heightForWidth(width) : hint.height();
    return QSize(width, qMax(qMin(maximum.height(), height), minimum.height()));
}

bool OrbWindow::hasSavedGeometry() const
{
    OrbSettings *settings = frameworkSettings();
    // Empty without settings or without an object name, since the key is built from the name.
    return settings && !objectName().isEmpty() &&
           settings->allKeys().contains(objectName() + QStringLiteral("_Geometry"));
}

QByteArray OrbWindow::savedGeometry() const
{
    OrbSettings *settings = frameworkSettings();
    if (!settings || objectName().isEmpty())
        return QByteArray();
    return settings->value(objectName() + QStringLiteral("_Geometry")).toByteArray();
}

void OrbWindow::translateUi()
{
    qDebug().noquote() << "Retranslate" << orbWindowLogName(this);
    if (d->titleBar)
        d->titleBar->retranslate();
}

// Skipped when the constructor already restored. A restored rectangle is fitted to a screen; a
// hidden window with nothing restored goes to the default position.
void OrbWindow::restoreSavedGeometry()
{
    if (d->geometryRestoredEarly)
        return;
    bool restored = false;
    if (hasSavedGeometry())
        restored = restoreGeometry(savedGeometry());
    if (restored)
        d->fitRestoredGeometry();
    else if (isHidden())
        moveToDefaultPosition();
}

void OrbWindow::moveToDefaultPosition()
{
    if (windowState() & Qt::WindowMaximized)
        return;
    // Only when nobody sized the window: it takes the minimum size when one is set, otherwise its
    // size hint.
    if (!testAttribute(Qt::WA_Resized)) {
        adjustSize();
        resize(minimumSize().isEmpty() ? sizeHint() : minimumSize());
    }
    // A window someone placed keeps its position and only takes its size.
    if (d->isPlaced())
        return;
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect rect = geometry();
        rect.moveCenter(screen->availableGeometry().center());
        setGeometry(rect);
    }
}

// Stores any named window's geometry. For the main window it also stores its screen's index as
// lastScreen, emitting lastScreenChanged only when the index differs. indexOf gives -1 for a
// screen not in the list.
void OrbWindow::saveGeometryToSettings()
{
    OrbSettings *settings = frameworkSettings();
    if (!settings)
        return;
    if (!objectName().isEmpty())
        settings->setValue(objectName() + QStringLiteral("_Geometry"), saveGeometry());
    OrbUi *ui = OrbUi::instance();
    if (!ui || ui->mainWindow() != this)
        return;
    const int index = QGuiApplication::screens().indexOf(screen());
    if (index == settings->lastScreen())
        return;
    settings->beginGroup(QString());
    settings->setValue(QStringLiteral("lastScreen"), index);
    settings->endGroup();
    emit settings->lastScreenChanged(index);
}

void OrbWindow::applyStyle()
{
    // An unstyled window gets the main window style.
    if (OrbStyle *style = currentStyle())
        style->applyWindowStyle(this, isStyled() ? styleType() : OrbStyle::WT_Window_Main);
    d->updateContentMargins();
}

bool OrbWindow::hasHeightForWidth() const
{
    // While the user drags, height-for-width is reported as absent.
    return d->nativeUtils->isUserMoving() ? false : OrbWidget::hasHeightForWidth();
}

bool OrbWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // A disabled window emits no hovered, but still emits leaved.
        if (isEnabled())
            emit hovered();
        break;
    case QEvent::Leave:
        emit leaved();
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        d->blocked = event->type() == QEvent::WindowBlocked;
        if (d->blockedOverlay)
            d->blockedOverlay->setVisible(d->blocked);
        break;
    case QEvent::WindowActivate:
        // A switch to a blocked window gives the keyboard to its dialog.
        d->giveWayToModal();
        break;
    case QEvent::WindowStateChange:
        // Runs before OrbWidget::event passes the change on; the margins are updated later, once
        // the new state has settled.
        d->followWindowState(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        // The title bar keeps its visibility: showing one hidden on purpose (a message box with
        // its icon) would grow the window by the bar's height for good.
        QTimer::singleShot(0, d, [this] { d->updateContentMargins(); });
        break;
    case QEvent::WinIdChange:
        // A new native handle needs a new screenChanged connection. The direct call records the
        // first ratio after creation, or reports a change after re-creation.
        disconnect(d->screenConnection);
        if (QWindow *handle = windowHandle()) {
            d->screenConnection = connect(handle, &QWindow::screenChanged, d,
                                          [this](QScreen *screen) { d->onScreenChanged(screen); });
            d->onScreenChanged(handle->screen());
        }
        break;
    default:
        break;
    }
    return OrbWidget::event(event);
}

void OrbWindow::mousePressEvent(QMouseEvent *event)
{
    // Only a left-button press on a movable window that is neither maximised nor full screen arms
    // a drag.
    if ((d->params & Movable) && event->buttons() == Qt::LeftButton &&
        !isMaximizedOrFullScreen(this)) {
        d->pressPos = event->globalPos();
        event->accept();
    }
}

void OrbWindow::mouseReleaseEvent(QMouseEvent *)
{
    d->pressPos = QPoint();
}

void OrbWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (d->pressPos.isNull())
        return;
    // pressPos is cleared before the system move starts, so one press starts at most one move.
    if ((event->globalPos() - d->pressPos).manhattanLength() >=
        OrbNativeWindowUtils::dragDistance) {
        const QPoint pressPos = d->pressPos;
        d->pressPos = QPoint();
        OrbNativeWindowUtils::startSystemMove(this, pressPos);
        event->accept();
    }
}

void OrbWindow::paintEvent(QPaintEvent *)
{
    OrbWindowFrame *frame = d->nativeUtils->windowFrame();
    const int borderWidth = frame->effectiveBorderWidth();
    QColor borderColor = frame->borderColor();
    // An inactive window's border is drawn at 70% of its alpha.
    if (!isActiveWindow())
        borderColor.setAlphaF(borderColor.alphaF() * 0.7);

    OrbPaintContext context(this);
    QPainter *painter = context.painter();
    QRectF rect = context.rect();
    const double s = context.scale();
    const double px = 1.0 / s;
    const QSize client = d->nativeUtils->clientSize();
    // A rectangle that reaches past the client area in device pixels is trimmed by one device
    // pixel (px in logical units) on that side.
    if (client.isValid()) {
        if (rect.right() * s > client.width())
            rect.setRight(rect.right() - px);
        if (rect.bottom() * s > client.height())
            rect.setBottom(rect.bottom() - px);
    }
    if (d->nativeUtils->isDwmFrame())
        rect.setBottom(rect.bottom() - px);

    QPen pen(Qt::NoPen);
    // The pen width is rounded to whole device pixels: width 1 at scale 1.5 becomes qRound(1.5)=2,
    // that is 2/1.5 ≈ 1.33 logical.
    if (borderWidth > 0) {
        pen = QPen(QBrush(borderColor), qRound(borderWidth * s) / s, Qt::SolidLine, Qt::SquareCap,
                   Qt::MiterJoin);
    }
    const QBrush brush = palette().brush(backgroundRole());

    // Checked on every paint, so a shape or corner radii set later still switch translucency.
    d->checkTranslucentBackground();
    // A custom shape is filled and stroked as one path, computed at scale 1.0 and moved to the
    // rectangle's corner.
    if (!d->nativeUtils->isDwmFrame() && frame->shapeProvider()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawPath(
                frame->shapeProvider()(frame, rect.size(), 1.0).translated(rect.topLeft()));
        return;
    }
    if (brush.style() != Qt::NoBrush) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        OrbPainting::drawCornerRoundedRect(painter, rect, frame->cornerRadii(),
                                           OrbPainting::Overlapping);
    }
    if (pen.style() != Qt::NoPen) {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        OrbPainting::drawCornerRoundedRect(painter, rect, frame->cornerRadii(),
                                           OrbPainting::Overlapping);
    }
}

bool OrbWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The native utilities get the first look at every native event; whatever they handle goes no
    // further.
    if (d->nativeUtils->nativeEvent(eventType, message, result))
        return true;
    // A click on a blocked window gives the keyboard to its dialog. Qt would ask the window
    // manager to activate the blocked window instead, which kwin grants and then refuses the
    // dialog the keyboard back: the keys typed next were lost. An open popup still takes the
    // press that closes it.
    if (d->blocked && !QApplication::activePopupWidget() &&
        OrbX11::mouseButtonPress(eventType, message)) {
        d->giveWayToModal();
        return true;
    }
    return OrbWidget::nativeEvent(eventType, message, result);
}

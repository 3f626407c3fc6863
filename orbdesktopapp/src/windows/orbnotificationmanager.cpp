/*
 * Shows short-lived, always-on-top notification windows stacked upwards from the bottom-right
 * corner of the primary screen. showNotification creates a record holding a window and a
 * single-shot timer, then places and shows the window. The timer starts once the window has shown.
 * Its timeout, the close button, a link or a click hides the window, and the window's hided signal
 * then removes and frees the record. Hovering pauses the timer. Records are found by id, or by
 * window in the event filter.
 */
#include "windows/orbnotificationmanager.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVector>
#include <atomic>
#include <climits>

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbwindow.h"

namespace {
// Ids are never reused, also across managers.
std::atomic<int> lastNotificationId{0};

// Used when the settings give no valid duration.
constexpr int defaultDisplayTimeMs = 5000;
// Upper limit, ten minutes, for a duration read from the settings.
constexpr int maxDisplayTimeSeconds = 600;
// How far a notification slides up while it fades in.
constexpr int slideDistance = 32;

const QString notificationFontFamily = QStringLiteral("Segoe UI");

// Both helpers give 0 or default margins when no style is current, so the layouts still build.
int styleMetric(int id)
{
    const OrbStyle *style = currentStyle();
    return style ? style->metric(id) : 0;
}

OrbMargins styleMargins(int id)
{
    const OrbStyle *style = currentStyle();
    return style ? style->margins(id) : OrbMargins();
}
} // namespace

// One per notification, owned by the manager's list. The window is deleted on close, so its
// guarded pointer may go null while the record lives.
struct Notification
{
    int id = 0;
    QPointer<OrbWindow> window;
    QPointer<OrbLabel> titleLabel;
    QPointer<OrbLabel> textLabel;
    QTimer displayTimer;
    // Set on a press of the left button alone and compared at the release to tell a click from a
    // drag.
    QPoint pressPosition;
    // Where the window ends up once it has slid in.
    QRect place;
};

class OrbNotificationManager::Private
{
public:
    explicit Private(OrbNotificationManager *q)
        : q(q)
    {}

    // Linear search; null once remove has taken the id out, which turns every handler keyed by
    // that id into a no-op.
    Notification *find(int id) const
    {
        for (Notification *notification : notifications) {
            if (notification->id == id)
                return notification;
        }
        return nullptr;
    }

    Notification *findByWindow(const QObject *window) const
    {
        for (Notification *notification : notifications) {
            if (notification->window == window)
                return notification;
        }
        return nullptr;
    }

    OrbLabel *createLabel(const QString &text, int fontSizeMetric, QWidget *parent) const
    {
        auto *label = new OrbLabel(OrbStyle::WT_Label_Default, parent);
        label->setText(text);
        label->setWordWrap(true);
        OrbUtils::applyFont(label, styleMetric(fontSizeMetric), QFont::Normal,
                            notificationFontFamily);
        return label;
    }

    int createNotification(const QString &title, const QString &text, int seconds);
    void show(int id);
    void hide(int id);
    void remove(int id);

    OrbNotificationManager *q;
    QVector<Notification *> notifications;
};

int OrbNotificationManager::Private::createNotification(const QString &title, const QString &text,
                                                        int seconds)
{
    auto *notification = new Notification;
    // Pre-increment, so the first id is 1.
    const int id = ++lastNotificationId;
    notification->id = id;

    // A top-level window with no parent. WA_DeleteOnClose below makes any close delete it, and the
    // filter on q sees its clicks and hovering.
    auto *window = new OrbWindow(OrbStyle::WT_Window_Notification, OrbWindow::WindowParams(),
                                 nullptr, OrbWindow::Custom_D2D_Compatible);
    notification->window = window;
    window->setObjectName(QStringLiteral("OrbNotificationWindow_%1").arg(id));
    window->setStaysOnTop(true);
    window->setShowWithoutActivating(true);
    window->setShowInTaskbar(false);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFocusPolicy(Qt::NoFocus);
    window->installEventFilter(q);

    auto *layout = new QGridLayout(window->centralWidget());
    layout->setContentsMargins(styleMargins(OrbStyle::MG_Notification_Content));
    layout->setHorizontalSpacing(styleMetric(OrbStyle::MT_Notification_HSpacing));
    layout->setVerticalSpacing(styleMetric(OrbStyle::MT_Notification_VSpacing));
    notification->titleLabel =
            createLabel(title, OrbStyle::MT_Notification_TitleFontSize, window->centralWidget());
    notification->textLabel =
            createLabel(text, OrbStyle::MT_Notification_TextFontSize, window->centralWidget());
    const OrbStyle *style = currentStyle();
    auto *closeButton =
            new OrbButton(OrbStyle::WT_Button_Flat,
                          style ? style->iconPath(OrbStyle::IC_Notification_Close) : QString(),
                          window->centralWidget());
    closeButton->setPadding(OrbMargins(2));
    closeButton->setColorizeIcon(true);
    layout->addWidget(notification->titleLabel, 0, 0);
    layout->addWidget(closeButton, 0, 1);
    layout->addWidget(notification->textLabel, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // Seconds of any size: the timer takes at most INT_MAX milliseconds.
    const qint64 displayTime = seconds > 0 ? qint64(seconds) * 1000
                                           : qint64(OrbNotificationManager::systemDisplayTime());
    // The fade duration is added because the timer starts at the showed signal. Example: seconds 3
    // and a fade of 200 give 3200 ms; seconds 0 and no setting give 5200.
    const qint64 interval = displayTime + styleMetric(OrbStyle::MT_FadeDuration);
    // Example: 3,000,000 seconds give 3,000,000,000 ms plus the fade, clamped to 2147483647.
    notification->displayTimer.setInterval(int(qMin<qint64>(interval, INT_MAX)));
    notification->displayTimer.setSingleShot(true);

    // This handler and the timeout and hided handlers capture the id rather than the record, so
    // after removal they find nothing and return.
    connect(closeButton, &OrbButton::clicked, q, [this, id] { hide(id); });
    connect(notification->textLabel, &QLabel::linkActivated, q, [this, id](const QString &link) {
        qDebug() << "Notification id:" << id << "Link activated:" << link
                 << "Emit linkActivated() and hide notification";
        if (OrbUi *ui = OrbUi::instance())
            ui->openWebLink(link);
        hide(id);
    });
    connect(window, &OrbWidget::showed, q, [notification] {
        qDebug() << "Notification id:" << notification->id
                 << "Timer start:" << notification->displayTimer.interval();
        notification->displayTimer.start();
    });
    connect(&notification->displayTimer, &QTimer::timeout, q, [this, id] {
        qDebug() << "Notification id:" << id << "Timeout";
        hide(id);
    });
    // Removal follows the actual hide, which a close or hideAnimated leads to, not the call to
    // hide.
    connect(window, &OrbWidget::hided, q, [this, id] {
        qDebug() << "Notification id:" << id << "Window hided, remove notification";
        remove(id);
    });

    notifications.append(notification);
    qDebug() << "Notification created. Id:" << id;
    return id;
}

void OrbNotificationManager::Private::show(int id)
{
    Notification *notification = find(id);
    if (!notification || !notification->window || notification->window->isVisible())
        return;
    qDebug() << "Notification id:" << id << "Show";
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // QRect's bottom is inclusive, so +1 gives the first row below the available area. Each
    // visible notification lowers it to its own top; the one being shown is not visible yet and
    // never counts.
    int bottom = available.bottom() + 1;
    // A window still sliding in counts at its final place, so notifications shown in a burst
    // do not overlap.
    for (const Notification *other : qAsConst(notifications)) {
        if (other->window && other->window->isVisible())
            bottom = qMin(bottom, other->place.isValid() ? other->place.top() : other->window->y());
    }
    OrbWindow *window = notification->window;
    const QSize size = OrbWindow::effectiveSizeHint(window);
    const OrbMargins placement = styleMargins(OrbStyle::MG_Notification_Placement);
    QRect target(QPoint(), size);
    target.moveRight(available.right() - placement.right());
    // Example: an available area ending at row 1079 and a placement bottom margin of 10 give a
    // last row of 1069. With another notification whose top is 900, the new one ends at row 889.
    target.moveBottom(bottom - 1 - placement.bottom());
    notification->place = target;
    // Starts slideDistance lower and animates up to its place.
    window->setGeometry(target.translated(0, slideDistance));
    window->showAnimated();
    window->setGeometryAnimated(target, true, -1);
}

void OrbNotificationManager::Private::hide(int id)
{
    Notification *notification = find(id);
    // Hides only a visible window; the record stays until the hided signal calls remove.
    if (!notification || !notification->window || !notification->window->isVisible())
        return;
    qDebug() << "Notification id:" << id << "hide";
    notification->window->hideAnimated();
}

void OrbNotificationManager::Private::remove(int id)
{
    Notification *notification = find(id);
    if (!notification)
        return;
    // Taken out of the list before the close, because closing a visible window emits hided and
    // calls remove for this id again, which then finds nothing.
    notifications.removeOne(notification);
    if (notification->window)
        notification->window->close();
    // Deleting the record also destroys its timer and the timer's timeout connection.
    delete notification;
}

OrbNotificationManager::OrbNotificationManager(QObject *parent)
    : QObject(parent)
    , d(new Private(this))
{
    qDebug() << "Instance created";
}

OrbNotificationManager::~OrbNotificationManager()
{
    // Closing a window runs its hide handlers, which would remove records from the very list
    // walked here: cut them off first and free every record once.
    for (auto it = d->notifications.crbegin(); it != d->notifications.crend(); ++it) {
        Notification *notification = *it;
        notification->displayTimer.stop();
        if (OrbWindow *window = notification->window) {
            window->removeEventFilter(this);
            disconnect(window, nullptr, this, nullptr);
            window->close();
        }
    }
    // Every record is freed here, since remove no longer runs for them.
    qDeleteAll(d->notifications);
    delete d;
}

int OrbNotificationManager::showNotification(const QString &title, const QString &text, int seconds)
{
    const int id = d->createNotification(title, text, seconds);
    // The id is returned even when show returns early, for instance without a primary screen.
    d->show(id);
    return id;
}

int OrbNotificationManager::systemDisplayTime()
{
    // The accessibility setting of the desktop has no counterpart here; the settings file may
    // carry one.
    const OrbApplication *app = OrbApplication::instance();
    OrbSettings *settings = app ? app->settings() : nullptr;
    if (settings) {
        bool ok = false;
        const int seconds = settings->value(QStringLiteral("MessageDuration")).toInt(&ok);
        // Example: a setting of 15 gives 15000 ms; 0, 601, or a value that is no number falls back
        // to 5000.
        if (ok && seconds >= 1 && seconds <= maxDisplayTimeSeconds)
            return seconds * 1000;
    }
    return defaultDisplayTimeMs;
}

bool OrbNotificationManager::eventFilter(QObject *object, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Enter && type != QEvent::Leave)
        return false;
    if (!qobject_cast<OrbWindow *>(object))
        return false;
    Notification *notification = d->findByWindow(object);
    if (!notification)
        return false;
    switch (type) {
    case QEvent::Enter:
        // Hovering holds the notification open. Leaving restarts the full interval rather than
        // resuming it.
        notification->displayTimer.stop();
        break;
    case QEvent::Leave:
        notification->displayTimer.start();
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton)
            notification->pressPosition = mouse->pos();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts as a click only if the pointer moved less than the drag distance in
        // Manhattan length. Example: a press at (5,5) and a release at (9,8) is 4+3 = 7.
        if (mouse->button() == Qt::LeftButton &&
            (notification->pressPosition - mouse->pos()).manhattanLength() <
                    QApplication::startDragDistance()) {
            // The id is copied before the emit, so hide does not read the record after receivers
            // of clicked have run.
            const int id = notification->id;
            emit clicked(id);
            d->hide(id);
        }
        break;
    }
    default:
        break;
    }
    // Returns false in every case, so the window still gets each event.
    return false;
}

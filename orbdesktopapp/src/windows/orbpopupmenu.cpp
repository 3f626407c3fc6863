/*
 * Builds a menu popup whose items sit in one box layout, and follows those items through a child
 * watcher on the widget that holds them. Items are sorted by kind as they arrive: sub-menu buttons
 * are collected for hover handling, while other buttons and list views are wired to close the
 * popup chain on a click or a check. Entering an item restarts a single-shot hover timer. When the
 * timer fires, an item still under the pointer opens its sub-menu and the sibling sub-menus close.
 * enableScrolling moves the layout into a scroll area and points the watcher at the new content
 * widget, and scroll requests made while the menu is hidden wait until it shows or gets its native
 * window.
 */
#include "windows/orbpopupmenu.h"

#include <QBoxLayout>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "animators/orbwheelanimator.h"
#include "eventfilters/orbchildwatcher.h"
#include "orbui.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbhooks.h"
#include "widgets/orbbutton.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbscrollarea.h"

namespace {

// Margins around an item scrolled into view.
constexpr int ensureVisibleMargin = 50;

} // namespace

// Derives from QObject so it can serve as the context of connections and single-shot timers; it is
// parented to the menu.
class OrbPopupMenu::Private : public QObject
{
public:
    explicit Private(OrbPopupMenu *q)
        : QObject(q)
        , q(q)
    {}

    void itemAdded(QWidget *child);
    void itemRemoved(QWidget *child);
    void itemEntered(QWidget *child);
    void hoverDecision();
    void closeSubMenus(const QWidget *keep);
    void closeOnClick();
    void itemToggled(bool checked);
    void scrollToPending();

    OrbPopupMenu *q;
    // Watches the widget that holds the items: the central widget, or the scroll content once
    // scrolling is on.
    OrbChildWatcher *childWatcher = nullptr;
    // Sub-menu buttons in arrival order, without duplicates; hover decisions and sub-menu closing
    // walk this list.
    QList<OrbPopupMenuButton *> menuButtons;
    // The item entered last, cleared after each hover decision.
    QPointer<QWidget> hoveredChild;
    QTimer hoverTimer;
    bool closeOnClickEnabled = true;
    QBoxLayout *itemsLayout = nullptr;
    OrbScrollArea *scrollArea = nullptr;
    OrbWidget *scrollContent = nullptr;
    // The item waiting to be scrolled into view once the menu is shown.
    QPointer<QWidget> pendingVisibleWidget;
    // True while a deferred scroll is queued, so several show or window-id events queue it only
    // once.
    bool scrollQueued = false;
};

void OrbPopupMenu::Private::itemAdded(QWidget *child)
{
    // Moving the items into the scroll area announces them a second time.
    if (auto *menuButton = qobject_cast<OrbPopupMenuButton *>(child)) {
        // Sub-menu items open their menu and leave this one open.
        if (!menuButtons.contains(menuButton))
            menuButtons.append(menuButton);
    } else if (auto *button = qobject_cast<OrbButton *>(child)) {
        // UniqueConnection keeps the second announcement from doubling the connection, so one
        // click closes the chain only once.
        connect(button, &OrbButton::clicked, this, &Private::closeOnClick, Qt::UniqueConnection);
        connect(button, &OrbButton::toggled, this, &Private::itemToggled, Qt::UniqueConnection);
    } else if (auto *list = qobject_cast<QListView *>(child)) {
        // For a list view, clicking any index closes the chain; the index itself is ignored.
        connect(list, &QAbstractItemView::clicked, this, &Private::closeOnClick,
                Qt::UniqueConnection);
    }
}

void OrbPopupMenu::Private::itemRemoved(QWidget *child)
{
    // The child may be half destroyed: addresses are compared, never cast.
    menuButtons.erase(std::remove_if(menuButtons.begin(), menuButtons.end(),
                                     [child](OrbPopupMenuButton *button) {
                                         return static_cast<QWidget *>(button) == child;
                                     }),
                      menuButtons.end());
    // Drops every connection from the child to this record, including those made in itemAdded.
    disconnect(child, nullptr, this, nullptr);
}

void OrbPopupMenu::Private::itemEntered(QWidget *child)
{
    hoveredChild = child;
    // Each enter restarts the timer, so a decision is made only for the item entered last when the
    // delay runs out.
    hoverTimer.start();
}

void OrbPopupMenu::Private::hoverDecision()
{
    // Null when no enter happened since the last decision, or when the item died in the meantime.
    if (!hoveredChild)
        return;
    QWidget *under = OrbUi::instance()->widgetUnderCursor();
    // The pointer still rests on the entered item. Every other sub-menu closes, and the item's own
    // sub-menu opens if it is a sub-menu button. A plain item only closes the others.
    if (under == hoveredChild) {
        closeSubMenus(hoveredChild);
        if (auto *menuButton = qobject_cast<OrbPopupMenuButton *>(hoveredChild))
            menuButton->showPopup();
    } else if (under) {
        // The pointer resting inside an open sub-menu keeps that sub-menu open.
        const QList<OrbPopupMenuButton *> buttons = menuButtons;
        for (OrbPopupMenuButton *button : buttons) {
            // Example: the pointer leaves item A for a plain item B, then moves into A's open
            // sub-menu before the delay ends. B is the hovered item, but under lies in A's menu
            // window, so A stays open while any others close.
            if (button->isPopupVisible() && button->popupMenu() != under->window())
                button->hidePopup();
        }
    }
    // Cleared so a later timeout with no new enter does nothing.
    hoveredChild = nullptr;
}

void OrbPopupMenu::Private::closeSubMenus(const QWidget *keep)
{
    // Closing a sub-menu can change the list.
    const QList<OrbPopupMenuButton *> buttons = menuButtons;
    for (OrbPopupMenuButton *button : buttons) {
        if (button != keep && button->isPopupVisible())
            button->hidePopup();
    }
}

void OrbPopupMenu::Private::closeOnClick()
{
    // Closes every open popup, not only this menu, so a click in a sub-menu also closes the menus
    // above it.
    if (closeOnClickEnabled)
        OrbPopup::closeAllPopups();
}

void OrbPopupMenu::Private::itemToggled(bool checked)
{
    // Unchecking an item leaves the menu open; checking it counts as a click.
    if (checked)
        closeOnClick();
}

void OrbPopupMenu::Private::scrollToPending()
{
    // The show and the native window's creation may come while the menu measures itself (the
    // size-hint grab of showNextToRect): scrolling there would move widgets inside a running
    // layout pass. The next loop turn is safe; the item may be gone by then, and the timer ends
    // with this record.
    if (!pendingVisibleWidget || scrollQueued)
        return;
    scrollQueued = true;
    QTimer::singleShot(0, this, [this] {
        scrollQueued = false;
        // The pending item is taken before scrolling, so a request made later can queue again.
        QWidget *item = pendingVisibleWidget;
        pendingVisibleWidget = nullptr;
        if (item && scrollArea)
            scrollArea->ensureWidgetVisible(item, ensureVisibleMargin, ensureVisibleMargin);
    });
}

OrbPopupMenu::OrbPopupMenu(int styleType, Qt::Orientation orientation, QWidget *parent,
                           ShadowType shadowType, bool noStyle)
    : OrbPopup(styleType, WindowParams(), parent, shadowType, true)
    , d(new Private(this))
{
    // The watcher starts on the central widget, where items are added until scrolling is enabled.
    d->childWatcher =
            new OrbChildWatcher(OrbChildWatcher::WatchAdded | OrbChildWatcher::WatchRemoved |
                                        OrbChildWatcher::WatchEnter,
                                centralWidget(), this);
    // Single-shot: one decision for each pause of the pointer.
    d->hoverTimer.setSingleShot(true);

    // Any value other than Qt::Horizontal gives a column.
    if (orientation == Qt::Horizontal)
        d->itemsLayout = new QHBoxLayout(centralWidget());
    else
        d->itemsLayout = new QVBoxLayout(centralWidget());
    d->itemsLayout->setSpacing(0);
    d->itemsLayout->setContentsMargins(0, 0, 0, 0);

    connect(d->childWatcher, &OrbChildWatcher::childWidgetAdded, d,
            [this](QWidget *child) { d->itemAdded(child); });
    connect(d->childWatcher, &OrbChildWatcher::childWidgetRemoved, d,
            [this](QWidget *child) { d->itemRemoved(child); });
    connect(d->childWatcher, &OrbChildWatcher::childWidgetEntered, d,
            [this](QWidget *child) { d->itemEntered(child); });
    connect(&d->hoverTimer, &QTimer::timeout, d, [this] { d->hoverDecision(); });
    // Hiding the menu also hides every sub-menu it opened.
    connect(this, &OrbWidget::hided, d, [this] { d->closeSubMenus(nullptr); });

    // The base was built with noStyle set, so styling runs only here, after d exists, and it also
    // takes the theme's hover delay.
    if (!noStyle)
        OrbPopupMenu::applyStyle();
}

OrbPopupMenu::OrbPopupMenu(Qt::Orientation orientation, QWidget *parent, ShadowType shadowType,
                           bool noStyle)
    : OrbPopupMenu(OrbStyle::WT_Window_PopupMenu, orientation, parent, shadowType, noStyle)
{}

OrbPopupMenu::~OrbPopupMenu()
{
    // Children removed while the window tree goes must not reach the record.
    d->childWatcher->setWatchedObject(nullptr);
    delete d;
}

void OrbPopupMenu::addWidget(QWidget *widget)
{
    // Adding to the layout reparents the widget to the layout's widget, and that reparenting is
    // what makes the watcher announce the item.
    d->itemsLayout->addWidget(widget, 0);
}

OrbButton *OrbPopupMenu::addButton(int styleType, const QString &iconName)
{
    auto *button = new OrbButton(styleType, iconName);
    addWidget(button);
    return button;
}

OrbPopupMenuButton *OrbPopupMenu::addMenuButton(int styleType, Qt::Edge edge,
                                                Qt::Alignment alignment)
{
    auto *button = new OrbPopupMenuButton(styleType, OrbPopupMenuButton::OpenByOwner, edge,
                                          alignment, this);
    addWidget(button);
    return button;
}

QBoxLayout *OrbPopupMenu::itemsLayout() const
{
    return d->itemsLayout;
}

OrbScrollArea *OrbPopupMenu::scrollArea() const
{
    return d->scrollArea;
}

void OrbPopupMenu::setCloseOnClick(bool close)
{
    d->closeOnClickEnabled = close;
}

void OrbPopupMenu::setHoverDelay(int milliseconds)
{
    d->hoverTimer.setInterval(milliseconds);
}

void OrbPopupMenu::enableScrolling(Qt::Orientations orientations, int styleType)
{
    // A second call returns at once, keeping the first scroll area and its orientations.
    if (d->scrollArea)
        return;
    d->scrollContent = new OrbWidget(this);
    // Switched before the layout moves; otherwise the items' arrival on the content widget would
    // go unseen.
    d->childWatcher->setWatchedObject(d->scrollContent);
    d->scrollContent->setFocusPolicy(Qt::NoFocus);
    d->scrollContent->setAutoFillBackground(false);
    // Moving the layout moves its items along; their added events reach the new watched widget.
    d->scrollContent->setLayout(d->itemsLayout);

    auto *centralLayout = qobject_cast<QVBoxLayout *>(centralWidget()->layout());
    // When the central widget has no vertical layout, one without margins or spacing is made to
    // hold the scroll area.
    if (!centralLayout) {
        centralLayout = new QVBoxLayout(centralWidget());
        centralLayout->setContentsMargins(0, 0, 0, 0);
        centralLayout->setSpacing(0);
    }
    d->scrollArea = new OrbScrollArea(styleType, this);
    centralLayout->addWidget(d->scrollArea);
    d->scrollArea->setWidget(d->scrollContent);
    d->scrollArea->setAutoSizeEnabled(true);
    d->scrollContent->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->scrollArea->setHorizontalScrollBarPolicy(
            orientations & Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    d->scrollArea->setVerticalScrollBarPolicy(orientations & Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
    // The wheel animator's orientation is swapped only when scrolling is purely horizontal; with
    // both orientations it is left as it is.
    d->scrollArea->wheelAnimator()->setOrientationSwapped(orientations == Qt::Horizontal);
}

void OrbPopupMenu::ensureWidgetVisible(QWidget *item)
{
    // Without a scroll area the request is dropped, not kept for later.
    if (!d->scrollArea || !item)
        return;
    if (isVisible()) {
        d->scrollArea->ensureWidgetVisible(item, ensureVisibleMargin, ensureVisibleMargin);
        return;
    }
    // Only the latest request is kept; showEvent or a native window id change carries it out.
    d->pendingVisibleWidget = item;
}

void OrbPopupMenu::applyStyle()
{
    if (OrbStyle *style = currentStyle())
        d->hoverTimer.setInterval(style->metric(OrbStyle::MT_PopupMenu_HoverDelay));
    OrbWindow::applyStyle();
}

bool OrbPopupMenu::event(QEvent *event)
{
    // Both this and showEvent may queue the pending scroll, and scrollQueued keeps it to a single
    // run.
    if (event->type() == QEvent::WinIdChange)
        d->scrollToPending();
    return OrbPopup::event(event);
}

void OrbPopupMenu::showEvent(QShowEvent *event)
{
    d->scrollToPending();
    OrbPopup::showEvent(event);
}

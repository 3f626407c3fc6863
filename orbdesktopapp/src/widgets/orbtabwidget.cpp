/*
 * Lays out a row or column of checkable tab buttons on one edge of a stack of pages, and keeps the
 * checked button, the visible page and the current index in step. Each added tab gets a button and
 * a page under the same index, and the first one becomes current at once. A click on a button, or
 * setCurrentIndex, goes through switchTo. switchTo asks the receivers of tabToggleRequest first,
 * then moves the check and the page and emits currentChanged. Every lookup searches the private
 * button-to-index map, and a button's destruction removes its entry.
 */
#include "widgets/orbtabwidget.h"

#include <QBoxLayout>
#include <QDebug>
#include <QMap>
#include <QPointer>

#include "widgets/orbbutton.h"
#include "widgets/orbframe.h"
#include "widgets/orbstackedwidget.h"

class OrbTabWidget::Private
{
public:
    explicit Private(OrbTabWidget *owner)
        : owner(owner)
    {}

    // Searches the map by value, so it takes time linear in the tab count; null for -1 or for an
    // index whose button is gone.
    OrbButton *buttonAt(int index) const { return tabButtons.key(index, nullptr); }
    // Asks the receivers, then switches or unchecks the target again.
    void switchTo(int to);
    void onTabButtonToggled(OrbButton *button, bool checked);

    OrbTabWidget *owner;
    Qt::Edge tabsEdge = Qt::TopEdge;
    int tabButtonStyleType = -1;
    int currentIndex = -1;
    QPointer<OrbFrame> tabsContainer;
    QPointer<QBoxLayout> tabsLayout;
    QMap<OrbButton *, int> tabButtons;
    QPointer<OrbStackedWidget> pages;
};

// Both target and current are dereferenced, so callers check that both buttons exist. On refusal
// only the target is unchecked, undoing a click's check; the page, index and current check stay as
// they were.
void OrbTabWidget::Private::switchTo(int to)
{
    OrbButton *target = buttonAt(to);
    OrbButton *current = buttonAt(currentIndex);
    bool accept = true;
    emit owner->tabToggleRequest(currentIndex, to, accept);
    if (!accept) {
        target->setCheckedSilently(false);
        return;
    }
    current->setCheckedSilently(false);
    target->setCheckedSilently(true);
    pages->setCurrentIndex(to);
    currentIndex = to;
    emit owner->currentChanged(to);
}

void OrbTabWidget::Private::onTabButtonToggled(OrbButton *button, bool checked)
{
    // Unchecks are ignored: a switch is driven by the button that became checked, and switchTo
    // unchecks the old one itself.
    if (!checked)
        return;
    const int index = tabButtons.value(button, -1);
    // Re-checking the current tab, or a button missing from the map (index -1), causes no switch,
    // but the pages still take the focus.
    if (index != currentIndex && buttonAt(index) && buttonAt(currentIndex))
        switchTo(index);
    if (pages)
        pages->setFocus();
}

namespace {

// Reuses a box layout of the right direction, else makes one.
QBoxLayout *boxLayoutOf(QWidget *widget, QBoxLayout::Direction direction)
{
    // A widget holds only one layout, so one of the wrong kind or direction is deleted before the
    // new one installs itself.
    auto *layout = qobject_cast<QBoxLayout *>(widget->layout());
    if (!layout || layout->direction() != direction) {
        delete widget->layout();
        layout = new QBoxLayout(direction, widget);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// Example: TopEdge gives an outer top-to-bottom layout with a left-to-right tab row above the
// pages; RightEdge gives an outer left-to-right layout with a tab column after the pages.
OrbTabWidget::OrbTabWidget(Qt::Edge tabsEdge, int tabButtonStyleType, QWidget *parent)
    : OrbWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->tabsEdge = tabsEdge;
    d->tabButtonStyleType = tabButtonStyleType;
    d->tabsContainer = new OrbFrame(this);
    const bool horizontalTabs = tabsEdge == Qt::TopEdge || tabsEdge == Qt::BottomEdge;
    QBoxLayout *layout =
            boxLayoutOf(this, horizontalTabs ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    d->tabsLayout = boxLayoutOf(d->tabsContainer,
                                horizontalTabs ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    d->pages = new OrbStackedWidget(this);
    if (tabsEdge == Qt::TopEdge || tabsEdge == Qt::LeftEdge) {
        layout->addWidget(d->tabsContainer);
        layout->addWidget(d->pages);
    } else {
        layout->addWidget(d->pages);
        layout->addWidget(d->tabsContainer);
    }
    layout->setObjectName(QStringLiteral("OrbTabWidgetLayout"));
    d->tabsContainer->setObjectName(QStringLiteral("OrbTabsContainer"));
    d->tabsLayout->setObjectName(QStringLiteral("OrbTabsLayout"));
    d->pages->setObjectName(QStringLiteral("OrbTabsStack"));
    d->pages->layout()->setObjectName(QStringLiteral("OrbTabsStackLayout"));
}

// d is freed as a member right after this body, before the QWidget base deletes the child buttons;
// their destroyed lambdas would otherwise reach into it.
OrbTabWidget::~OrbTabWidget()
{
    // The buttons outlive the private data while the widget tree goes down.
    for (auto it = d->tabButtons.cbegin(); it != d->tabButtons.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, nullptr);
}

bool OrbTabWidget::addTab(int index, QWidget *page, const char *iconName)
{
    // The index is the page's position in the stack as well, so only the next one keeps the
    // two in step.
    if (!d->pages || index != d->pages->count() || d->buttonAt(index)) {
        // Example: with two tabs only index 2 is taken; 1 is refused as existing and 3 as leaving
        // a gap.
        qWarning() << "Ignore adding tab" << index << "to" << this << "holding" << count()
                   << "tabs";
        return false;
    }
    // Made without a parent; adding it to the tabs layout moves it into the tabs container, and
    // without that layout it is parented to this widget.
    auto *button = new OrbButton(d->tabButtonStyleType, QString::fromUtf8(iconName));
    button->setCheckLocked(true);
    button->setCheckable(true);
    d->tabButtons.insert(button, index);
    if (d->tabsLayout)
        d->tabsLayout->addWidget(button);
    else
        button->setParent(this);
    d->pages->insertWidget(index, page);
    // The first page becomes current without a signal, and toggled is connected only afterwards,
    // so this first check reaches no handler.
    if (d->pages->count() == 1) {
        d->pages->setCurrentWidget(page);
        button->setCheckedSilently(true);
        d->currentIndex = 0;
    }
    connect(button, &OrbButton::toggled, this,
            [this, button](bool checked) { d->onTabButtonToggled(button, checked); });
    connect(button, &QObject::destroyed, this, [this, button] { d->tabButtons.remove(button); });
    return true;
}

void OrbTabWidget::setCurrentIndex(int index)
{
    if (index == -1 || index == d->currentIndex || !d->buttonAt(index) ||
        !d->buttonAt(d->currentIndex) || !d->pages)
        return;
    d->switchTo(index);
}

int OrbTabWidget::currentIndex() const
{
    return d->currentIndex;
}

int OrbTabWidget::count() const
{
    // Counts pages, not buttons: 0 once the stack is deleted.
    return d->pages ? d->pages->count() : 0;
}

void OrbTabWidget::setTabText(int index, const QString &text)
{
    if (OrbButton *button = d->buttonAt(index))
        button->setText(text);
}

OrbButton *OrbTabWidget::tabButton(int index) const
{
    return d->buttonAt(index);
}

OrbFrame *OrbTabWidget::tabsContainer() const
{
    return d->tabsContainer;
}

QBoxLayout *OrbTabWidget::tabsLayout() const
{
    return d->tabsLayout;
}

OrbStackedWidget *OrbTabWidget::pages() const
{
    return d->pages;
}

/*
 * Builds a caption row for a given window, adding to one horizontal layout, in this order: the
 * application icon, a left container, a left spacer, the title, a right spacer, a right container
 * and the four window buttons. State changes of the window and resizes of the two containers reach
 * the bar through its event filter. The filter then recomputes which buttons show and how wide the
 * two spacers are. The spacers even out the widths on both sides of the title, so a centred title
 * sits at the middle of the whole bar rather than of the gap between its neighbours. The buttons
 * act on the window passed to the constructor and do nothing once that window is gone.
 */
#include "windows/orbtitlebar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "styles/orbstylemanager.h"
#include "utils/orblayoututils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

// Holds the bar's children behind QPointer, which turns null when the widget is deleted, together
// with the mask last given to setButtons.
class OrbTitleBar::Private
{
public:
    // Appends to the end of the title layout, so the order of calls sets the buttons' order on
    // screen. The icon is set only while a current style exists.
    OrbButton *makeButton(int styleType, int iconId);
    void updateButtons();
    void updateSpacers();
    int rightSideWidth() const;

    // ORed Button values. It is 0 until setButtons runs, so an updateButtons before that hides all
    // four buttons.
    int buttonMask = 0;
    QPointer<QWidget> window;
    QPointer<QHBoxLayout> titleLayout;
    // A plain label until the framework's icon widget lands.
    QPointer<QLabel> appIcon;
    QPointer<OrbLabel> title;
    QPointer<QWidget> leftContainer;
    QPointer<QWidget> rightContainer;
    QPointer<QHBoxLayout> leftLayout;
    QPointer<QHBoxLayout> rightLayout;
    QPointer<QWidget> leftSpacer;
    QPointer<QWidget> rightSpacer;
    QPointer<OrbButton> minimizeButton;
    QPointer<OrbButton> restoreButton;
    QPointer<OrbButton> maximizeButton;
    QPointer<OrbButton> closeButton;
};

OrbButton *OrbTitleBar::Private::makeButton(int styleType, int iconId)
{
    auto *button = new OrbButton(styleType);
    if (OrbStyle *style = currentStyle())
        button->setIcon(style->iconPath(iconId));
    titleLayout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

// Maximize and restore share the Maximize bit: with it set, exactly one of the two shows, restore
// while the window is maximised or full screen and maximize otherwise. The spacers follow because
// the right side's width changes.
void OrbTitleBar::Private::updateButtons()
{
    // False once the window is gone, which leaves maximize rather than restore on show.
    const bool full =
            window && (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    minimizeButton->setVisible(buttonMask & Minimize);
    maximizeButton->setVisible((buttonMask & Maximize) && !full);
    restoreButton->setVisible((buttonMask & Maximize) && full);
    closeButton->setVisible(buttonMask & Close);
    updateSpacers();
}

// Widths of the visible buttons plus the right container. A widget whose horizontal policy isn't
// Fixed counts its size hint, since its current width may not be laid out yet; a Fixed one counts
// its real width. Null and explicitly hidden widgets are skipped.
int OrbTitleBar::Private::rightSideWidth() const
{
    int width = 0;
    for (QWidget *widget :
         {static_cast<QWidget *>(minimizeButton), static_cast<QWidget *>(maximizeButton),
          static_cast<QWidget *>(restoreButton), static_cast<QWidget *>(closeButton),
          rightContainer.data()}) {
        if (!widget || widget->isHidden())
            continue;
        width += widget->sizePolicy().horizontalPolicy() != QSizePolicy::Fixed
                         ? widget->sizeHint().width()
                         : widget->width();
    }
    return qMax(0, width);
}

// Example: icon at x 0 with hint width 16 and a left container hint of 40 give left 56; two
// visible 30-wide buttons give right 60. The left spacer becomes 4 and the right 0, so 60 lies on
// each side of the title.
void OrbTitleBar::Private::updateSpacers()
{
    // Before the first show the buttons still have their unlaid-out default size; the show
    // event centres the title.
    if (!title->isVisible())
        return;
    // A title that isn't centred needs no balancing, so both spacers collapse.
    if (!(title->alignment() & Qt::AlignHCenter)) {
        leftSpacer->setFixedWidth(0);
        rightSpacer->setFixedWidth(0);
        return;
    }
    // The icon's x counts too, so any offset in front of the icon is balanced as well.
    const int left =
            qMax(0, appIcon->x() + appIcon->sizeHint().width() + leftContainer->sizeHint().width());
    const int right = rightSideWidth();
    leftSpacer->setFixedWidth(qMax(0, right - left));
    rightSpacer->setFixedWidth(qMax(0, left - right));
}

// The window may be null: then no filter is installed and every button click does nothing.
OrbTitleBar::OrbTitleBar(QWidget *window)
    : OrbFrame(-1, window)
    , d(std::make_unique<Private>())
{
    d->window = window;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    d->titleLayout = new QHBoxLayout(this);
    d->titleLayout->setContentsMargins(0, 0, 0, 0);
    d->titleLayout->setSpacing(0);

    d->appIcon = new QLabel(this);
    d->appIcon->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    d->appIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->titleLayout->addWidget(d->appIcon);

    // Each container gets stretch 1 but a Maximum horizontal policy, so it never grows past its
    // size hint; the application fills it through leftLayout or rightLayout.
    const auto makeContainer = [this](QPointer<QHBoxLayout> &layout) {
        auto *container = new QWidget(this);
        container->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        layout = new QHBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        d->titleLayout->addWidget(container, 1);
        return container;
    };
    // Spacers start at zero width and are sized only by updateSpacers.
    const auto makeSpacer = [this] {
        auto *spacer = new QWidget(this);
        spacer->setFixedWidth(0);
        d->titleLayout->addWidget(spacer);
        return spacer;
    };
    d->leftContainer = makeContainer(d->leftLayout);
    d->leftSpacer = makeSpacer();
    // A themed label: the title takes the theme's text colour, not the platform palette's.
    d->title = new OrbLabel(OrbStyle::WT_Label_Default, this);
    // MinimumExpanding lets the title take the width nobody else claims.
    d->title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Never markup: titles carry file names, which may look like it.
    d->title->setTextFormat(Qt::PlainText);
    d->title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    d->titleLayout->addWidget(d->title);
    d->rightSpacer = makeSpacer();
    d->rightContainer = makeContainer(d->rightLayout);

    d->minimizeButton =
            d->makeButton(OrbStyle::WT_Button_TitleBar_Minimize, OrbStyle::IC_TitleBar_Minimize);
    d->maximizeButton =
            d->makeButton(OrbStyle::WT_Button_TitleBar_Maximize, OrbStyle::IC_TitleBar_Maximize);
    d->restoreButton =
            d->makeButton(OrbStyle::WT_Button_TitleBar_Restore, OrbStyle::IC_TitleBar_Restore);
    d->closeButton = d->makeButton(OrbStyle::WT_Button_TitleBar_Close, OrbStyle::IC_TitleBar_Close);

    // For WindowStateChange, which swaps maximize and restore.
    if (window)
        window->installEventFilter(this);
    // A container resizes when the application adds or removes its widgets, and the spacers must
    // follow.
    d->leftContainer->installEventFilter(this);
    d->rightContainer->installEventFilter(this);

    connect(d->minimizeButton, &OrbButton::clicked, this, [this] {
        QWidget *target = d->window;
        if (!target)
            return;
        // A modal window takes the application's outer window with it.
        if (target->isModal())
            target = OrbUtils::rootWindow(target);
        target->showMinimized();
    });
    connect(d->maximizeButton, &OrbButton::clicked, this, [this] {
        if (d->window)
            d->window->showMaximized();
    });
    connect(d->restoreButton, &OrbButton::clicked, this, [this] {
        if (d->window)
            d->window->showNormal();
    });
    connect(d->closeButton, &OrbButton::clicked, this, [this] {
        if (d->window)
            d->window->close();
    });

    setObjectName(QStringLiteral("OrbTitleBar"));
    d->appIcon->setObjectName(QStringLiteral("OrbAppIcon"));
    d->title->setObjectName(QStringLiteral("OrbTitle"));
    d->leftContainer->setObjectName(QStringLiteral("OrbLeftWidgetsContainer"));
    d->rightContainer->setObjectName(QStringLiteral("OrbRightWidgetsContainer"));
    d->leftSpacer->setObjectName(QStringLiteral("OrbLeftSpacer"));
    d->rightSpacer->setObjectName(QStringLiteral("OrbRightSpacer"));
    d->minimizeButton->setObjectName(QStringLiteral("OrbMinimizeButton"));
    d->restoreButton->setObjectName(QStringLiteral("OrbRestoreButton"));
    d->maximizeButton->setObjectName(QStringLiteral("OrbMaximizeButton"));
    d->closeButton->setObjectName(QStringLiteral("OrbCloseButton"));
    // Sets the first tooltips, so it must run after the buttons exist.
    retranslate();
}

OrbTitleBar::~OrbTitleBar() = default;

QLabel *OrbTitleBar::appIcon() const
{
    return d->appIcon;
}

QLabel *OrbTitleBar::titleLabel() const
{
    return d->title;
}

QHBoxLayout *OrbTitleBar::titleLayout() const
{
    return d->titleLayout;
}

QHBoxLayout *OrbTitleBar::rightWidgetsLayout() const
{
    return d->rightLayout;
}

OrbButton *OrbTitleBar::button(int which) const
{
    switch (which) {
    case Minimize:
        return d->minimizeButton;
    case Maximize:
        return d->maximizeButton;
    case Close:
        return d->closeButton;
    default:
        return nullptr;
    }
}

// Applies at once. Bits other than the Button values change nothing.
void OrbTitleBar::setButtons(int mask)
{
    d->buttonMask = mask;
    d->updateButtons();
}

// Looked up in the "Application" translation context; call again after a language change.
void OrbTitleBar::retranslate()
{
    d->minimizeButton->setToolTip(QCoreApplication::translate("Application", "Minimize"));
    d->maximizeButton->setToolTip(QCoreApplication::translate("Application", "Maximize"));
    d->restoreButton->setToolTip(QCoreApplication::translate("Application", "Restore"));
    d->closeButton->setToolTip(QCoreApplication::translate("Application", "Close"));
}

// Never consumes an event, so the window and the containers still see everything.
bool OrbTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->window && event->type() == QEvent::WindowStateChange)
        d->updateButtons();
    else if ((watched == d->leftContainer || watched == d->rightContainer) &&
             event->type() == QEvent::Resize)
        d->updateSpacers();
    return OrbFrame::eventFilter(watched, event);
}

void OrbTitleBar::showEvent(QShowEvent *event)
{
    // Straight to QWidget: the title bar's showing is nobody's signal.
    QWidget::showEvent(event);
    // The first point at which the title is visible and the buttons are laid out, so the spacers
    // can be measured.
    d->updateSpacers();
}

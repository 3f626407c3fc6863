/*
 * Wires a checkable button to a popup menu it owns. The constructor creates the popup and links
 * their states both ways: in click mode the button's toggled signal opens or closes the popup,
 * while the popup's own show and hide signals set the checked state. Opening always runs through
 * showPopup, which asks the aboutToShowPopup hook and anchors the popup to the button's global
 * rectangle minus its margins. applyStyle takes the popup offset from the theme until
 * setPopupOffset fixes it.
 */
#include "widgets/orbpopupmenubutton.h"

#include <QBoxLayout>
#include <QEvent>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbgeometryutils.h"
#include "utils/orblayoututils.h"
#include "windows/orbpopupmenu.h"

class OrbPopupMenuButton::Private
{
public:
    explicit Private(OrbPopupMenuButton *owner)
        : owner(owner)
    {}

    OrbPopupMenuButton *owner;
    OrbPopupMenu *popup = nullptr;
    int openMode = OpenOnClick;
    Qt::Edge popupEdge = Qt::BottomEdge;
    Qt::Alignment popupAlignment = Qt::AlignLeft;
    bool hasExplicitOffset = false;
    QPoint popupOffset;
};

OrbPopupMenuButton::OrbPopupMenuButton(int styleType, int openMode, Qt::Edge popupEdge,
                                       Qt::Alignment popupAlignment, QWidget *parent, bool noStyle)
    : OrbButton(styleType, parent, true)
    , d(std::make_unique<Private>(this))
{
    d->openMode = openMode;
    d->popupEdge = popupEdge;
    d->popupAlignment = popupAlignment;
    // Checked stands for an open popup, and the signals below keep it that way.
    setCheckable(true);

    d->popup = new OrbPopupMenu(OrbStyle::WT_Window_PopupMenu, Qt::Vertical, this);
    d->popup->setObjectName(QStringLiteral("OrbPopupButtonPopup"));
    // A press on the button while the popup is open reaches the button, which toggles it
    // closed instead of the popup closing and the button reopening it.
    d->popup->addClickThroughWidget(this);

    if (openMode == OpenOnClick) {
        connect(this, &OrbButton::toggled, this, [this](bool checked) {
            if (checked)
                showPopup();
            else if (isPopupVisible())
                hidePopup();
        });
    }
    // Silent updates keep the checked state in step with the popup however it was opened or
    // closed.
    connect(d->popup, &OrbWidget::showed, this, [this] { setCheckedSilently(true); });
    connect(d->popup, &OrbWidget::hided, this, [this] {
        setCheckedSilently(false);
        // Subclasses get the hook only after the button has been unchecked.
        popupHidden();
    });
    // The popup's name follows the button's, so a button named "Sort" gets a popup named "Sort
    // Popup".
    connect(this, &QObject::objectNameChanged, d->popup, [this](const QString &name) {
        d->popup->setObjectName(name + QStringLiteral(" Popup"));
    });
    // A hidden button cannot anchor a popup, so its popup closes with it.
    connect(this, &OrbWidget::hided, d->popup, [this] {
        if (isPopupVisible())
            hidePopup();
    });

    if (!noStyle)
        OrbPopupMenuButton::applyStyle();
}

OrbPopupMenuButton::~OrbPopupMenuButton() = default;

OrbPopupMenu *OrbPopupMenuButton::popupMenu() const
{
    return d->popup;
}

void OrbPopupMenuButton::showPopup()
{
    showPopup(true);
}

void OrbPopupMenuButton::showPopup(bool animated)
{
    // Nothing opens while the popup is already up or the button is hidden or disabled, and the
    // hook is not asked in those cases.
    if (d->popup->isVisible() || !isVisible() || !isEnabled())
        return;
    bool allow = true;
    aboutToShowPopup(&allow);
    if (!allow)
        return;
    // Removing the margins lines the popup up with the button's body rather than its outer
    // rectangle.
    const QRect anchor = OrbUtils::globalRect(this).marginsRemoved(margins());
    d->popup->showNextToRect(anchor, d->popupEdge,
                             static_cast<Qt::AlignmentFlag>(int(d->popupAlignment)), animated,
                             d->popupOffset, 1);
}

bool OrbPopupMenuButton::hidePopup()
{
    if (!d->popup->isVisible())
        return false;
    return d->popup->close();
}

bool OrbPopupMenuButton::isPopupVisible() const
{
    return d->popup->isVisible();
}

void OrbPopupMenuButton::clearPopup()
{
    // The popup is closed only while the button shows, but its items are cleared in either case.
    if (isVisible() && d->popup->isVisible())
        d->popup->close();
    OrbUtils::clearLayout(d->popup->itemsLayout());
}

void OrbPopupMenuButton::setPopupOffset(int x, int y)
{
    d->popupOffset = QPoint(x, y);
    d->hasExplicitOffset = true;
}

void OrbPopupMenuButton::applyStyle()
{
    const OrbStyle *style = currentStyle();
    // A theme offset is taken only until setPopupOffset is called. Combo boxes read a two-value
    // size; other buttons read a single metric m and get (-m, m), for example (-4, 4) for m = 4.
    if (!d->hasExplicitOffset && style) {
        if (inherits("OrbComboBox")) {
            const QSize offset = style->minimumSize(OrbStyle::MS_ComboBox_PopupOffset);
            d->popupOffset = QPoint(offset.width(), offset.height());
        } else {
            const int m = style->metric(OrbStyle::MT_PopupMenu_Offset);
            d->popupOffset = QPoint(-m, m);
        }
    }
    OrbButton::applyStyle();
}

bool OrbPopupMenuButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // In hover and owner modes, presses, releases and double clicks are eaten, so they neither
        // toggle the button nor reach OrbButton; hover mode opens on Enter instead.
        if (d->openMode != OpenOnClick) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Enter:
        if (d->openMode == OpenOnHover)
            showPopup();
        break;
    default:
        break;
    }
    return OrbButton::event(event);
}

// The default hooks do nothing; leaving allow untouched lets the popup open.
void OrbPopupMenuButton::aboutToShowPopup(bool *) {}

void OrbPopupMenuButton::popupHidden() {}

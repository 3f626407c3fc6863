/*
 * Implements the base theme as lookup tables keyed by int ids (metrics, opacities, sizes, margins,
 * colours, state colours, arrows, animations and icon paths), plus apply methods that push those
 * values into windows, labels, buttons, inputs, sliders, menus and shadows. Ids that alias another
 * id call back through the virtual lookup, so a derived theme that overrides one value also
 * changes every id derived from it. The text and overlay helpers at the end choose light or dark
 * variants depending on whether a background, or failing that the theme, is dark. Unknown ids give
 * 0, an invalid colour, default margins or default params.
 */
#include "styles/orbstyle.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QEasingCurve>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "painting/orbcolors.h"
#include "painting/orbspinboxarrowpainter.h"
#include "painting/orbspinboxpainter.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orblineedit.h"
#include "widgets/orbplaintextedit.h"
#include "widgets/orbslider.h"
#include "windows/orbpopupmenu.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

namespace {
// The font family given to error and caption labels.
const QString themeFontFamily = QStringLiteral("Segoe UI");
} // namespace

// The default: transparent in the normal, hovered and pressed states.
OrbStateColors::OrbStateColors()
    : OrbStateColors(QColor(Qt::transparent))
{}

// One colour for the normal state; hovered and pressed become transparent, and disabled becomes an
// invalid colour.
OrbStateColors::OrbStateColors(const QColor &color)
    : OrbStateColors(color, Qt::transparent, Qt::transparent, QColor())
{}

// The list holds the four colours twice, so the slots after the first four start as copies of
// normal, hovered, pressed and disabled until setColor changes them.
OrbStateColors::OrbStateColors(const QColor &normal, const QColor &hovered, const QColor &pressed,
                               const QColor &disabled)
    : m_colors{normal, hovered, pressed, disabled, normal, hovered, pressed, disabled}
{}

// An index outside [0, Count) gives an invalid colour instead of reading out of range.
QColor OrbStateColors::operator[](int index) const
{
    if (index < 0 || index >= Count)
        return QColor();
    return m_colors[size_t(index)];
}

// Out-of-range indices are ignored.
void OrbStateColors::setColor(int index, const QColor &color)
{
    if (index >= 0 && index < Count)
        m_colors[size_t(index)] = color;
}

// All six fields must match: easing and duration in both directions, plus the start and end
// values.
bool OrbAnimationParams::operator==(const OrbAnimationParams &other) const
{
    return forwardEasing == other.forwardEasing && forwardDuration == other.forwardDuration &&
           backwardEasing == other.backwardEasing && backwardDuration == other.backwardDuration &&
           startValue == other.startValue && endValue == other.endValue;
}

OrbStyle::OrbStyle(QObject *parent)
    : QObject(parent)
{}

OrbStyle::~OrbStyle() = default;

// The base theme's id, which also serves as its name.
QString OrbStyle::id() const
{
    return QStringLiteral("OrbStyle");
}

QString OrbStyle::name() const
{
    return id();
}

QString OrbStyle::previewIconPath() const
{
    return QString();
}

bool OrbStyle::isDarkTheme() const
{
    return false;
}

int OrbStyle::metric(int id) const
{
    // Ids answered "as another id" go through the virtual call, so an override carries over.
    switch (id) {
    case MT_Window_BorderWidth:
        return 1;
    case MT_Window_ShadowSize:
        return 20;
    case MT_Window_ShadowOffset:
        return 0;
    case MT_Dialog_BorderWidth:
    case MT_PopupMenu_BorderWidth:
        return metric(MT_Window_BorderWidth);
    case MT_Dialog_ShadowSize:
    case MT_PopupMenu_ShadowSize:
        return metric(MT_Window_ShadowSize);
    case MT_Dialog_ShadowOffset:
    case MT_PopupMenu_ShadowOffset:
        return metric(MT_Window_ShadowOffset);
    case MT_MessageBox_Orientation:
        return Qt::Horizontal;
    case MT_PopupMenu_Offset:
        return 3;
    case MT_PopupMenu_HoverDelay:
        return 150;
    case MT_PopupMenu_MinimumWidth:
        return 200;
    case MT_ComboPopup_BorderWidth:
        return metric(MT_PopupMenu_BorderWidth);
    // For example, MT_ComboPopup_ShadowSize asks MT_PopupMenu_ShadowSize, which asks
    // MT_Window_ShadowSize, 20 here.
    case MT_ComboPopup_ShadowSize:
        return metric(MT_PopupMenu_ShadowSize);
    case MT_ComboPopup_ShadowOffset:
        return metric(MT_PopupMenu_ShadowOffset);
    case MT_FadeDuration:
    case MT_GeometryDuration:
        return 150;
    case MT_Button_IconSpacing:
        return 8;
    case MT_Button_Push_Radius:
        return 0;
    case MT_CheckBox_Spacing:
    case MT_Radio_Spacing:
        return 8;
    case MT_Input_BorderWidth:
        return 1;
    case MT_Input_Radius:
        return 0;
    case MT_LineEdit_RightSpacing:
        return 1;
    case MT_Input_MinimumHeight:
    case MT_Input_AltMinimumHeight:
        return 24;
    // The line-edit button is as wide as an input's minimum height, 24 px here.
    case MT_LineEdit_ButtonWidth:
        return metric(MT_Input_MinimumHeight);
    case MT_LineEdit_PasswordMaskDelay:
        return 0;
    case MT_Label_Error_FontSize:
        return 12;
    case MT_Notification_BorderWidth:
        return 1;
    case MT_Notification_HSpacing:
        return 8;
    case MT_Notification_VSpacing:
        return 1;
    case MT_Notification_TitleFontSize:
        return 16;
    case MT_Notification_TextFontSize:
    case MT_App_FontSize:
        return 14;
    default:
        return 0;
    }
}

// Unknown ids give 0.0, which is fully transparent if used as an alpha.
double OrbStyle::opacity(int id) const
{
    switch (id) {
    case OP_Disabled:
        return 0.6;
    case OP_SecondaryText:
        return 0.57;
    default:
        return 0.0;
    }
}

QSize OrbStyle::minimumSize(int id) const
{
    switch (id) {
    case MS_Button_Push:
        return QSize(92, 36);
    default:
        return QSize(0, 0);
    }
}

// Unknown ids give default margins; this includes MG_Button_Push_Border and
// MG_Button_Flat_Padding, which the button styles below request.
OrbMargins OrbStyle::margins(int id) const
{
    switch (id) {
    case MG_Notification_Placement:
        return OrbMargins(16);
    case MG_Notification_Content:
        return OrbMargins(16, 8, 8, 16);
    case MG_Small:
        return OrbMargins(4);
    case MG_Button_Push_Padding:
        return OrbMargins(16, 4, 16, 4);
    case MG_MenuItem_Padding:
        return OrbMargins(12, 4, 12, 4);
    case MG_Input_Padding:
        return OrbMargins(8, 0, 8, 0);
    default:
        return OrbMargins();
    }
}

// Several roles resolve through other roles via the virtual call; for example,
// CL_ComboPopup_Border goes to CL_PopupMenu_Border and then to CL_Window_Border, which is black at
// 0.22 alpha.
QColor OrbStyle::color(int role) const
{
    switch (role) {
    case CL_Delimiter:
        // The delimiter reuses the pressed overlay, and through it so does the disabled menu
        // colour.
        return pressedOverlay();
    case CL_Window_Base:
    case CL_PopupMenu_Base:
        return QColor(255, 255, 255);
    case CL_Window_Border:
        return colorWithAlpha(Qt::black, 0.22);
    case CL_Window_Shadow:
    case CL_Dialog_Border:
    case CL_PopupMenu_Border:
        return color(CL_Window_Border);
    case CL_Window_BlockedOverlay:
        // Dark themes dim blocked windows more strongly: alpha 128 instead of 64.
        return QColor(0, 0, 0, isDarkTheme() ? 128 : 64);
    case CL_Dialog_Base:
        return QColor(244, 244, 244);
    case CL_Dialog_Shadow:
    case CL_PopupMenu_Shadow:
        return color(CL_Window_Shadow);
    case CL_PopupMenu_Disabled:
        return color(CL_Delimiter);
    case CL_ComboPopup_Base:
        return color(CL_PopupMenu_Base);
    case CL_ComboPopup_Border:
        return color(CL_PopupMenu_Border);
    case CL_ComboPopup_Shadow:
        return color(CL_PopupMenu_Shadow);
    case CL_Text_Dark:
        return QColor(44, 43, 48);
    case CL_Text_Light:
        return QColor(244, 244, 244);
    case CL_Text_Link:
        return QColor(69, 139, 207);
    case CL_Text_Error:
        return QColor(255, 55, 58);
    case CL_Text_Green:
        return QColor(71, 173, 116);
    case CL_Button_Push_Base:
        return QColor(101, 101, 101);
    default:
        // CL_Accent included: the base theme has no accent.
        return QColor();
    }
}

// The hover and pressed overlays are read once and shared by the cases below.
OrbStateColors OrbStyle::stateColors(int id) const
{
    const QColor hover = hoverOverlay();
    const QColor pressed = pressedOverlay();
    switch (id) {
    // Flat backgrounds stay transparent until hovered or pressed, and a checked item keeps the
    // pressed overlay whether hovered or not.
    case SC_Flat_Background: {
        OrbStateColors colors(Qt::transparent, hover, pressed, QColor());
        colors.setColor(OrbStateColors::Checked, pressed);
        colors.setColor(OrbStateColors::CheckedHovered, pressed);
        return colors;
    }
    case SC_ListItem_Background:
    case SC_Flat_Background_Alt:
        return stateColors(SC_Flat_Background);
    // CL_Accent is invalid in the base theme, so the hovered and checked text colours stay invalid
    // unless a derived theme defines an accent; CheckedHovered uses the hover overlay instead.
    case SC_FlatButton_Text: {
        const QColor accent = color(CL_Accent);
        const QColor accentPressed = blendColors(accent, pressed);
        OrbStateColors colors(color(CL_Button_Push_Base), accent, accentPressed, QColor());
        colors.setColor(OrbStateColors::Checked, accent);
        colors.setColor(OrbStateColors::CheckedHovered, hover);
        return colors;
    }
    // Inputs are white in every state except disabled, which is light grey.
    case SC_Input_Background:
        return OrbStateColors(QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255),
                              QColor(244, 244, 244));
    case SC_Input_Border: {
        OrbStateColors colors(QColor(226, 226, 226), hover, pressed, QColor(241, 241, 241));
        colors.setColor(OrbStateColors::Checked, pressed);
        colors.setColor(OrbStateColors::CheckedHovered, pressed);
        return colors;
    }
    // Arrows reuse the input border colours.
    case SC_Arrow:
        return stateColors(SC_Input_Border);
    case SC_TitleBarButton_Background:
        return OrbStateColors(Qt::transparent, hover, pressed, QColor());
    case SC_TitleBarCloseButton_Background:
        // The close button turns red on hover and a darker red when pressed.
        return OrbStateColors(Qt::transparent, QColor(232, 17, 35), QColor(169, 40, 49), QColor());
    case SC_TitleBarButton_Text:
        return OrbStateColors(defaultTextColor());
    default:
        return OrbStateColors(QColor());
    }
}

// Each entry gives the arrow size, the margins around it and its direction; the spin-box up and
// down arrows swap their top and bottom margins (4/2 against 2/4).
OrbArrowParams OrbStyle::arrowParams(int id) const
{
    switch (id) {
    case AR_Down:
        return OrbArrowParams(QSize(8, 5), OrbMargins(0, 1, 0, 0), Qt::DownArrow);
    case AR_Right:
        return OrbArrowParams(QSize(5, 8), OrbMargins(0, 1, 0, 0), Qt::RightArrow);
    case AR_SpinBox_Up:
        return OrbArrowParams(QSize(8, 5), OrbMargins(8, 4, 8, 2), Qt::UpArrow);
    case AR_SpinBox_Down:
        return OrbArrowParams(QSize(8, 5), OrbMargins(8, 2, 8, 4), Qt::DownArrow);
    default:
        return OrbArrowParams();
    }
}

OrbAnimationParams OrbStyle::animationParams(int id) const
{
    // Every animation eases out cubically forward and runs from 0.0 to 1.0; only the durations and
    // the backward easing differ. For example, AN_Hovered takes 200 ms forward and 500 ms
    // backward.
    const auto params = [](int forwardDuration, int backwardEasing, int backwardDuration) {
        return OrbAnimationParams(QEasingCurve::OutCubic, forwardDuration, backwardEasing,
                                  backwardDuration, 0.0, 1.0);
    };
    switch (id) {
    case AN_Disabled:
        return params(500, QEasingCurve::InCubic, 500);
    case AN_Hovered:
        return params(200, QEasingCurve::InCubic, 500);
    case AN_Pressed:
        return params(200, QEasingCurve::OutCubic, 200);
    case AN_Checked:
        return params(300, QEasingCurve::InCubic, 500);
    case AN_BlockedOverlay:
        return params(150, QEasingCurve::InCubic, 350);
    default:
        return OrbAnimationParams();
    }
}

QString OrbStyle::iconPath(int id) const
{
    switch (id) {
    case IC_None:
    case IC_MessageBox_Error:
    case IC_MessageBox_Info:
    case IC_MessageBox_Question:
    case IC_MessageBox_Extra:
        return QStringLiteral("");
    // These are paths into the Qt resource system (the ":/" prefix).
    case IC_CheckBox:
        return QStringLiteral(":/orbui/checkbox.svg");
    case IC_Radio:
        return QStringLiteral(":/orbui/radio.svg");
    case IC_LineEdit_Clear:
    case IC_Notification_Close:
        return QStringLiteral(":/orbui/close-10.svg");
    case IC_TitleBar_Minimize:
        return QStringLiteral(":/orbui/titlebar-minimize.svg");
    case IC_TitleBar_Maximize:
        return QStringLiteral(":/orbui/titlebar-maximize.svg");
    case IC_TitleBar_Restore:
        return QStringLiteral(":/orbui/titlebar-restore.svg");
    case IC_TitleBar_Close:
        return QStringLiteral(":/orbui/titlebar-close.svg");
    default:
        return QString();
    }
}

// Windows without an OrbWindowFrame are left as they are. Otherwise the window kind picks a set of
// colour roles and metric ids, which color() and metric() then resolve.
void OrbStyle::applyWindowStyle(QWidget *window, int type)
{
    OrbWindowFrame *frame = OrbWindow::windowFrame(window);
    if (!frame)
        return;
    // Colour roles and metrics of each window kind: background, border, border width, shadow
    // colour, shadow size, shadow offset.
    struct Look
    {
        int background, border, borderWidth, shadow, shadowSize, shadowOffset;
    };
    // Unknown types return before any setter runs, so look is never read before it is assigned.
    Look look;
    switch (type) {
    case WT_Window_Main:
    case WT_Window_Notification:
        look = {CL_Window_Base,   CL_Window_Border,     MT_Window_BorderWidth,
                CL_Window_Shadow, MT_Window_ShadowSize, MT_Window_ShadowOffset};
        break;
    case WT_Window_Dialog:
    case WT_Window_MessageBox:
        look = {CL_Dialog_Base,   CL_Dialog_Border,     MT_Dialog_BorderWidth,
                CL_Dialog_Shadow, MT_Dialog_ShadowSize, MT_Dialog_ShadowOffset};
        break;
    case WT_Window_PopupMenu:
    case WT_Window_PopupMenu_Wide:
        look = {CL_PopupMenu_Base,   CL_PopupMenu_Border,     MT_PopupMenu_BorderWidth,
                CL_PopupMenu_Shadow, MT_PopupMenu_ShadowSize, MT_PopupMenu_ShadowOffset};
        break;
    case WT_Window_ComboPopup:
        look = {CL_ComboPopup_Base,   CL_ComboPopup_Border,     MT_ComboPopup_BorderWidth,
                CL_ComboPopup_Shadow, MT_ComboPopup_ShadowSize, MT_ComboPopup_ShadowOffset};
        break;
    default:
        return;
    }
    frame->setBackground(QBrush(color(look.background)));
    frame->setBorderColor(color(look.border));
    frame->setBorderWidth(metric(look.borderWidth));
    // Notifications share the main window's look but take their border width from
    // MT_Notification_BorderWidth, 1 px here.
    if (type == WT_Window_Notification)
        frame->setBorderWidth(metric(MT_Notification_BorderWidth));
    frame->setShadowColor(color(look.shadow));
    frame->setShadowSize(metric(look.shadowSize));
    frame->setShadowOffset(metric(look.shadowOffset));
    // Only the popup menu and the combo popup get the hover delay, 150 ms here; the wide menu gets
    // only the minimum width below.
    if (type == WT_Window_PopupMenu || type == WT_Window_ComboPopup) {
        if (auto *menu = qobject_cast<OrbPopupMenu *>(window))
            menu->setHoverDelay(metric(MT_PopupMenu_HoverDelay));
    }
    if (type == WT_Window_PopupMenu_Wide) {
        // The 200 px minimum width goes on the window's central widget, not on the window itself.
        if (auto *orbWindow = qobject_cast<OrbWindow *>(window))
            orbWindow->centralWidget()->setMinimumWidth(metric(MT_PopupMenu_MinimumWidth));
    }
}

void OrbStyle::applyFrameStyle(OrbFramePainter *, int) {}

// Types 0 and below are ignored. Every other type, unknown ones included, first gets a text
// colour: the error colour for error labels and the theme's default text colour for the rest.
void OrbStyle::applyLabelStyle(QLabel *label, int type)
{
    if (!label || type <= 0)
        return;
    setForegroundColor(label, type == WT_Label_Error ? color(CL_Text_Error) : defaultTextColor());
    switch (type) {
    case WT_Label_Default:
        // The application's default font is set only when the label's font differs from it.
        if (label->font() != QFont())
            label->setFont(QFont());
        break;
    case WT_Label_Error:
        // Error labels use the theme font at MT_Label_Error_FontSize (12 here) and are centred
        // horizontally; OrbLabels also elide on the right.
        OrbUtils::applyFont(label, metric(MT_Label_Error_FontSize), QFont::Normal, themeFontFamily);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter);
        if (auto *orbLabel = qobject_cast<OrbLabel *>(label))
            orbLabel->setElideMode(Qt::ElideRight);
        break;
    case WT_Label_WordWrap:
        label->setWordWrap(true);
        break;
    case WT_Label_Caption:
        label->setContentsMargins(8, 4, 8, 4);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        OrbUtils::applyFont(label, 12, QFont::Bold, themeFontFamily);
        break;
    default:
        break;
    }
}

void OrbStyle::applyDelimiterStyle(OrbDelimiter *, int) {}

namespace {
// The button behind a painter, null for painters of other widgets.
OrbButton *buttonOfPainter(OrbButtonPainter *painter)
{
    // qobject_cast gives null when the painter's widget is not an OrbButton.
    return qobject_cast<OrbButton *>(painter->widget());
}

void setPainterSizePolicy(OrbFramePainter *painter, QSizePolicy::Policy horizontal,
                          QSizePolicy::Policy vertical)
{
    if (QWidget *widget = painter->widget())
        widget->setSizePolicy(horizontal, vertical);
}

// Check boxes, radios and list items keep their check until something else unchecks them.
void setButtonCheckBehaviour(OrbButtonPainter *painter, bool checkable, bool locked, bool clickable)
{
    // Each flag can only switch a behaviour on; false leaves the button as it was.
    OrbButton *button = buttonOfPainter(painter);
    if (!button)
        return;
    if (locked)
        button->setCheckLocked(true);
    if (clickable)
        button->setClickableWhenChecked(true);
    if (checkable)
        button->setCheckable(true);
}
} // namespace

// A valid, non-transparent background decides by its own darkness. An invalid or fully transparent
// one falls back to whether the theme is dark, which is false in the base theme.
bool OrbStyle::isDarkBackground(const QColor &background) const
{
    if (background.isValid() && background.alpha() > 0)
        return isDarkColor(background);
    return isDarkTheme();
}

void OrbStyle::applyButtonStyle(OrbButtonPainter *painter, int type, const QString &iconName)
{
    if (!painter)
        return;
    // An empty name keeps an icon the painter already has; a non-empty name replaces it.
    if (!iconName.isEmpty() || !painter->hasIcon())
        painter->setIcon(iconName);
    QWidget *widget = painter->widget();
    switch (type) {
    case WT_Button_Push:
    case WT_Button_Push_Alt1:
    case WT_Button_Push_Alt2:
        // All three push-button variants share one look.
        painter->setBackgroundColors(OrbStateColors(color(CL_Button_Push_Base), hoverOverlay(),
                                                    pressedOverlay(), QColor()));
        painter->setCornerRadii(OrbMargins(metric(MT_Button_Push_Radius)));
        // margins() has no case for MG_Button_Push_Border, so push buttons get default border
        // widths unless a derived theme defines them.
        painter->setBorderWidths(margins(MG_Button_Push_Border));
        // Text is light on the grey push base in a light theme and dark in a dark theme.
        painter->setTextColors(OrbStateColors(color(isDarkTheme() ? CL_Text_Dark : CL_Text_Light)));
        painter->setPadding(margins(MG_Button_Push_Padding));
        if (widget)
            widget->setMinimumSize(minimumSize(MS_Button_Push));
        break;
    case WT_Button_Flat:
        painter->setPadding(margins(MG_Button_Flat_Padding));
        painter->setTextColors(stateColors(SC_FlatButton_Text));
        painter->setColorizeIcon(true);
        break;
    case WT_Button_CheckBox:
    case WT_Button_Radio: {
        const bool checkBox = type == WT_Button_CheckBox;
        painter->setTextColors(OrbStateColors(defaultTextColor()));
        painter->setSpacing(metric(checkBox ? MT_CheckBox_Spacing : MT_Radio_Spacing));
        // An explicit icon name takes precedence over the theme's check-box or radio image.
        painter->setIcon(iconName.isEmpty() ? iconPath(checkBox ? IC_CheckBox : IC_Radio)
                                            : iconName);
        painter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (checkBox)
            painter->setColorizeIcon(false);
        // Both types are checkable; only radios are also check-locked, and check boxes keep their
        // icon uncolourised.
        setButtonCheckBehaviour(painter, true, !checkBox, false);
        setPainterSizePolicy(painter, QSizePolicy::Minimum, QSizePolicy::Fixed);
        break;
    }
    case WT_Button_MenuItem:
    case WT_Button_MenuItem_Submenu: {
        painter->setBackgroundColors(stateColors(SC_Flat_Background));
        // Item text is chosen against the popup menu base, so it is dark on the white base here.
        const QColor text = textColorFor(color(CL_PopupMenu_Base));
        painter->setTextColors(OrbStateColors(text));
        painter->setPadding(margins(MG_MenuItem_Padding));
        painter->setSecondaryTextColors(
                OrbStateColors(colorWithAlpha(text, opacity(OP_SecondaryText))));
        painter->setSecondaryTextOrientation(Qt::Horizontal);
        painter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Menu items are check-locked but not checkable.
        setButtonCheckBehaviour(painter, false, true, false);
        setPainterSizePolicy(painter, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (type == WT_Button_MenuItem_Submenu) {
            painter->setArrows(arrowParams(AR_Right), OrbArrowParams());
            painter->setArrowColors(painter->textColors());
        }
        break;
    }
    case WT_Button_ComboBox: {
        const OrbStateColors background = stateColors(SC_Input_Background);
        // Text is chosen against the normal-state input background, which is white here, so the
        // text is dark.
        const QColor text = textColorFor(background[OrbStateColors::Normal]);
        painter->setArrows(arrowParams(AR_Down), OrbArrowParams());
        painter->setArrowColors(stateColors(SC_Arrow));
        painter->setBackgroundColors(background);
        painter->setBorderColors(stateColors(SC_Input_Border));
        painter->setBorderWidths(OrbMargins(metric(MT_Input_BorderWidth)));
        painter->setCornerRadii(OrbMargins(metric(MT_Input_Radius)));
        painter->setTextColors(OrbStateColors(text));
        painter->setPadding(margins(MG_Input_Padding));
        painter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        painter->setSecondaryTextColors(
                OrbStateColors(colorWithAlpha(text, opacity(OP_SecondaryText))));
        if (widget)
            widget->setMinimumHeight(metric(MT_Input_MinimumHeight));
        break;
    }
    case WT_Button_ListItem: {
        const OrbStateColors background = stateColors(SC_ListItem_Background);
        const QColor text = textColorFor(background[OrbStateColors::Normal]);
        painter->setArrows(arrowParams(AR_Down), OrbArrowParams());
        // List items keep the down-arrow geometry but draw both the arrow and the border
        // transparent.
        painter->setArrowColors(OrbStateColors(QColor(Qt::transparent)));
        painter->setBorderColors(OrbStateColors(QColor(Qt::transparent)));
        painter->setBackgroundColors(background);
        painter->setTextColors(OrbStateColors(text));
        painter->setSecondaryTextColors(
                OrbStateColors(colorWithAlpha(text, opacity(OP_SecondaryText))));
        painter->setSecondaryTextOrientation(Qt::Horizontal);
        // The text sits where it would sit inside an input's border.
        const int border = metric(MT_Input_BorderWidth);
        // Each side of MG_Input_Padding grows by the 1 px input border.
        painter->setPadding(margins(MG_Input_Padding) + QMargins(border, border, border, border));
        painter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // List items are checkable and check-locked, and they stay clickable while checked.
        setButtonCheckBehaviour(painter, true, true, true);
        setPainterSizePolicy(painter, QSizePolicy::Minimum, QSizePolicy::Fixed);
        break;
    }
    case WT_Button_TitleBar_Minimize:
    case WT_Button_TitleBar_Maximize:
    case WT_Button_TitleBar_Restore:
    case WT_Button_TitleBar_Close:
        painter->setTextColors(stateColors(SC_TitleBarButton_Text));
        painter->setColorizeIcon(true);
        painter->setBackgroundColors(stateColors(type == WT_Button_TitleBar_Close
                                                         ? SC_TitleBarCloseButton_Background
                                                         : SC_TitleBarButton_Background));
        // Title-bar buttons are fixed at 48 x 32 px.
        if (widget)
            widget->setFixedSize(48, 32);
        break;
    case WT_Button_LineEdit:
        // Line-edit buttons start from the flat-button look, then get an arrow cursor and a fixed
        // width of MT_LineEdit_ButtonWidth.
        applyButtonStyle(painter, WT_Button_Flat, iconName);
        if (widget) {
            widget->setCursor(Qt::ArrowCursor);
            widget->setFixedWidth(metric(MT_LineEdit_ButtonWidth));
        }
        break;
    case WT_Button_Tag: {
        // Tags use one fixed grey for both fill and border, with text chosen against that grey.
        const QColor tag(0x65, 0x65, 0x65);
        painter->setBackgroundColors(
                OrbStateColors(tag, hoverOverlay(), pressedOverlay(), QColor()));
        painter->setCornerRadii(OrbMargins(6));
        painter->setBorderWidths(OrbMargins(1));
        painter->setBorderColors(OrbStateColors(tag));
        painter->setTextColors(OrbStateColors(textColorFor(tag)));
        painter->setPadding(OrbMargins(8, 4, 8, 4));
        break;
    }
    default:
        break;
    }
}

// Line edits, plain-text edits and spin boxes all use this: it sets the painter's background,
// border, radius and padding, and the widget's text palette colour; the type argument is unused.
void OrbStyle::applyInputFrameStyle(OrbFramePainter *painter, int)
{
    if (!painter)
        return;
    painter->setBackgroundColors(stateColors(SC_Input_Background));
    painter->setBorderColors(stateColors(SC_Input_Border));
    painter->setBorderWidths(OrbMargins(metric(MT_Input_BorderWidth)));
    painter->setCornerRadii(OrbMargins(metric(MT_Input_Radius)));
    painter->setPadding(margins(MG_Input_Padding));
    QWidget *widget = painter->widget();
    if (!widget)
        return;
    setPaletteColor(widget, QPalette::Text, defaultTextColor());
    // Scroll areas, such as plain-text edits, keep their own height; all other inputs get
    // MT_Input_MinimumHeight, 24 px here.
    if (!qobject_cast<QAbstractScrollArea *>(widget))
        widget->setMinimumHeight(metric(MT_Input_MinimumHeight));
}

void OrbStyle::applyLineEditStyle(OrbLineEdit *edit, int type)
{
    if (!edit)
        return;
    // The edit is passed as its own frame painter.
    applyInputFrameStyle(edit, type);
    edit->setRightWidgetsSpacing(metric(MT_LineEdit_RightSpacing));
    switch (type) {
    case WT_LineEdit_Clearable:
        // The default edit has none; once made, the button stays.
        edit->setClearButtonEnabled(true);
        break;
    case WT_LineEdit_Password:
        edit->setEchoMode(QLineEdit::Password);
        break;
    case WT_LineEdit_PasswordUnfocused:
        edit->setPasswordMode(true);
        break;
    default:
        break;
    }
}

void OrbStyle::applyPlainTextEditStyle(QPlainTextEdit *edit, int type)
{
    if (!edit)
        return;
    // The edit's frame painter is looked up; the type passed here is unused by
    // applyInputFrameStyle.
    applyInputFrameStyle(OrbFramePainter::forWidget(edit), WT_Window_Main);
    if (type == WT_PlainTextEdit_AutoHeight) {
        if (auto *orbEdit = qobject_cast<OrbPlainTextEdit *>(edit))
            orbEdit->setAutoHeight(true);
    }
}

void OrbStyle::applySpinBoxStyle(OrbSpinBoxPainter *painter, int type)
{
    if (!painter)
        return;
    applyInputFrameStyle(painter, type);
    // Only the default spin box gets arrows; other types keep just the input frame.
    if (type != WT_SpinBox_Default)
        return;
    OrbMargins padding = painter->padding();
    // Right padding becomes 0, and the left, top and bottom input padding stay.
    padding.setRight(0);
    painter->setPadding(padding);
    const OrbStateColors arrows = stateColors(SC_Arrow);
    painter->upArrowPainter()->setArrows(arrowParams(AR_SpinBox_Up), OrbArrowParams());
    painter->upArrowPainter()->setArrowColors(arrows);
    painter->downArrowPainter()->setArrows(arrowParams(AR_SpinBox_Down), OrbArrowParams());
    painter->downArrowPainter()->setArrowColors(arrows);
}

void OrbStyle::applySliderStyle(OrbSlider *slider, int type)
{
    if (!slider || type != WT_Slider_Default)
        return;
    // The handle is 8 x 24 px, and its corner radius is half the shorter side, 4 px; vertical
    // sliders use it transposed to 24 x 8.
    const QSize handle(8, 24);
    slider->setGrooveGeometry(2, 0);
    slider->setGrooveColors(color(CL_Delimiter), color(CL_Delimiter));
    slider->setPressMode(0);
    OrbButton *button = slider->positionHandle();
    if (button) {
        button->setBackgroundColors(
                OrbStateColors(color(CL_Accent), hoverOverlay(), pressedOverlay(), QColor()));
        button->setCornerRadii(OrbMargins(qMin(handle.width(), handle.height()) / 2));
    }
    if (slider->orientation() == Qt::Horizontal) {
        slider->setMinimumHeight(handle.height());
        if (button)
            button->setFixedSize(handle);
    } else {
        slider->setMinimumWidth(handle.width());
        if (button)
            button->setFixedSize(handle.transposed());
    }
}

void OrbStyle::applySpareStyle(QObject *, int) {}

void OrbStyle::applyScrollAreaStyle(QAbstractScrollArea *, int) {}

void OrbStyle::applyScrollBarStyle(QScrollBar *, int type)
{
    if (type == WT_ScrollBar_Default)
        qWarning()
                << "There is no default style for scrollbars! Each app shoud define it's own style";
}

// The sheet is set only when it differs from the current one, since each setStyleSheet call
// re-polishes the widget.
void OrbStyle::applyMenuStyle(QWidget *menu, int type)
{
    if (!menu)
        return;
    const QString sheet = menuStyleSheet(type);
    if (menu->styleSheet() != sheet)
        menu->setStyleSheet(sheet);
}

QString OrbStyle::menuStyleSheet(int type) const
{
    // Other menu types get no sheet, which makes applyMenuStyle clear any sheet set earlier.
    if (type != WT_Menu_Default)
        return QString();
    const QColor base = color(CL_PopupMenu_Base);
    // A style sheet colour name has no alpha: translucent colours are composited over the menu.
    const auto name = [&base](const QColor &colour) {
        return (colour.alpha() == 255 ? colour : blendColors(base, colour)).name();
    };
    const QString sheet = QStringLiteral(
            "QMenu {    border: 1px solid %1;    background-color: %2;    color: %3;    padding: "
            "0px;}QMenu::item {    padding: 3px 35px 3px 20px;    background-color: "
            "transparent;}QMenu::item:disabled {    color: %4;}QMenu::item:selected {    "
            "background-color: %5;}QMenu::item:disabled:selected {    background-color: "
            "transparent;}QMenu::separator {    height: 1px;    margin-top: 2px;    "
            "margin-bottom: 2px;    background: %6;}");
    // The translucent roles are flattened by name(): the 22% black border becomes an opaque grey
    // over the white base. The selected item uses the checked flat background, which is the
    // pressed overlay. Disabled text and the separator share CL_PopupMenu_Disabled.
    return sheet.arg(name(color(CL_PopupMenu_Border)), base.name(),
                     color(isDarkBackground(base) ? CL_Text_Light : CL_Text_Dark).name(),
                     name(color(CL_PopupMenu_Disabled)),
                     name(stateColors(SC_Flat_Background)[OrbStateColors::Checked]),
                     name(color(CL_PopupMenu_Disabled)));
}

// Uses the window shadow size, 20 px here, and the window shadow colour, which in the base theme
// is the window border colour.
void OrbStyle::applyLinearShadowStyle(OrbLinearShadowWidget *widget, int type)
{
    if (!widget || type != WT_LinearShadow_Default)
        return;
    widget->setShadowSize(metric(MT_Window_ShadowSize));
    widget->setColor(color(CL_Window_Shadow));
}

// Light text for dark themes and dark text otherwise; invertedTextColor returns the opposite of
// the pair.
QColor OrbStyle::defaultTextColor() const
{
    return color(isDarkTheme() ? CL_Text_Light : CL_Text_Dark);
}

QColor OrbStyle::defaultSecondTextColor() const
{
    // The default text colour at the secondary-text opacity, 0.57 here.
    return colorWithAlpha(defaultTextColor(), opacity(OP_SecondaryText));
}

QColor OrbStyle::invertedTextColor() const
{
    return color(isDarkTheme() ? CL_Text_Dark : CL_Text_Light);
}

QColor OrbStyle::textColorFor(const QColor &background) const
{
    return color(isDarkBackground(background) ? CL_Text_Light : CL_Text_Dark);
}

// Overlays are translucent white over dark backgrounds and translucent black over light ones;
// pressed is about twice as strong as hover (60 against 30, and 46 against 24).
QColor OrbStyle::hoverOverlay(const QColor &background) const
{
    return isDarkBackground(background) ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 24);
}

QColor OrbStyle::pressedOverlay(const QColor &background) const
{
    return isDarkBackground(background) ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 46);
}

#include "styles/orbstyle.h"

#include <QEasingCurve>

#include "painting/orbcolors.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

OrbStateColors::OrbStateColors()
    : OrbStateColors(QColor(Qt::transparent))
{}

OrbStateColors::OrbStateColors(const QColor &color)
    : OrbStateColors(color, Qt::transparent, Qt::transparent, QColor())
{}

OrbStateColors::OrbStateColors(const QColor &normal, const QColor &hovered, const QColor &pressed,
                               const QColor &disabled)
    : m_colors{normal, hovered, pressed, disabled, normal, hovered, pressed, disabled}
{}

QColor OrbStateColors::operator[](int index) const
{
    if (index < 0 || index >= Count)
        return QColor();
    return m_colors[size_t(index)];
}

void OrbStateColors::setColor(int index, const QColor &color)
{
    if (index >= 0 && index < Count)
        m_colors[size_t(index)] = color;
}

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

QColor OrbStyle::color(int role) const
{
    switch (role) {
    case CL_Delimiter:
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

OrbStateColors OrbStyle::stateColors(int id) const
{
    const QColor hover = hoverOverlay();
    const QColor pressed = pressedOverlay();
    switch (id) {
    case SC_Flat_Background: {
        OrbStateColors colors(Qt::transparent, hover, pressed, QColor());
        colors.setColor(OrbStateColors::Checked, pressed);
        colors.setColor(OrbStateColors::CheckedHovered, pressed);
        return colors;
    }
    case SC_ListItem_Background:
    case SC_Flat_Background_Alt:
        return stateColors(SC_Flat_Background);
    case SC_FlatButton_Text: {
        const QColor accent = color(CL_Accent);
        const QColor accentPressed = blendColors(accent, pressed);
        OrbStateColors colors(color(CL_Button_Push_Base), accent, accentPressed, QColor());
        colors.setColor(OrbStateColors::Checked, accent);
        colors.setColor(OrbStateColors::CheckedHovered, hover);
        return colors;
    }
    case SC_Input_Background:
        return OrbStateColors(QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255),
                              QColor(244, 244, 244));
    case SC_Input_Border: {
        OrbStateColors colors(QColor(226, 226, 226), hover, pressed, QColor(241, 241, 241));
        colors.setColor(OrbStateColors::Checked, pressed);
        colors.setColor(OrbStateColors::CheckedHovered, pressed);
        return colors;
    }
    case SC_Arrow:
        return stateColors(SC_Input_Border);
    case SC_TitleBarButton_Background:
        return OrbStateColors(Qt::transparent, hover, pressed, QColor());
    case SC_TitleBarCloseButton_Background:
        return OrbStateColors(Qt::transparent, QColor(232, 17, 35), QColor(169, 40, 49), QColor());
    case SC_TitleBarButton_Text:
        return OrbStateColors(defaultTextColor());
    default:
        return OrbStateColors(QColor());
    }
}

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
    if (type == WT_Window_Notification)
        frame->setBorderWidth(metric(MT_Notification_BorderWidth));
    frame->setShadowColor(color(look.shadow));
    frame->setShadowSize(metric(look.shadowSize));
    frame->setShadowOffset(metric(look.shadowOffset));
    if (type == WT_Window_PopupMenu_Wide) {
        if (auto *orbWindow = qobject_cast<OrbWindow *>(window))
            orbWindow->centralWidget()->setMinimumWidth(metric(MT_PopupMenu_MinimumWidth));
    }
}

void OrbStyle::applyFrameStyle(OrbFramePainter *, int) {}

void OrbStyle::applyLabelStyle(QLabel *, int) {}

void OrbStyle::applyDelimiterStyle(OrbDelimiter *, int) {}

void OrbStyle::applyButtonStyle(OrbButtonPainter *, int, const QString &) {}

void OrbStyle::applyInputFrameStyle(OrbFramePainter *, int) {}

void OrbStyle::applyLineEditStyle(OrbLineEdit *, int) {}

void OrbStyle::applyPlainTextEditStyle(QPlainTextEdit *, int) {}

void OrbStyle::applySpinBoxStyle(OrbSpinBoxPainter *, int) {}

void OrbStyle::applySliderStyle(OrbSlider *, int) {}

void OrbStyle::applySpareStyle(QObject *, int) {}

void OrbStyle::applyScrollAreaStyle(QAbstractScrollArea *, int) {}

void OrbStyle::applyScrollBarStyle(QScrollBar *, int) {}

void OrbStyle::applyMenuStyle(QWidget *, int) {}

QString OrbStyle::menuStyleSheet(int) const
{
    return QString();
}

void OrbStyle::applyLinearShadowStyle(OrbLinearShadowWidget *, int) {}

QColor OrbStyle::defaultTextColor() const
{
    return color(isDarkTheme() ? CL_Text_Light : CL_Text_Dark);
}

QColor OrbStyle::defaultSecondTextColor() const
{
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

QColor OrbStyle::hoverOverlay(const QColor &background) const
{
    return isDarkBackground(background) ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 24);
}

QColor OrbStyle::pressedOverlay(const QColor &background) const
{
    return isDarkBackground(background) ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 46);
}

bool OrbStyle::isDarkBackground(const QColor &background) const
{
    if (background.isValid() && background.alpha() > 0)
        return isDarkColor(background);
    return isDarkTheme();
}

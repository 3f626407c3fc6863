// Style's button kinds: the framework kinds it changes and the application's own.
#include <QEasingCurve>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbbuttonpainter.h"
#include "painting/orbcolors.h"
#include "painting/orbgraphicsdropshadoweffect.h"
#include "painting/orbpainting.h"
#include "theme/statecolorsets.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"

namespace {

// Shorthand for a transparent state entry in the sets below.
const QColor T(Qt::transparent);
// A default-constructed QColor, which is invalid; used for the disabled and checked+disabled
// entries the kinds here leave unset.
const QColor Invalid;

// A button's checked progress from start to end in 150 ms both ways.
OrbAnimationParams checkedAnimation(QEasingCurve::Type forward, QEasingCurve::Type backward)
{
    // Progress runs from 0 to 1 over 150 ms each way, with separate easing for checking and
    // unchecking.
    return OrbAnimationParams(forward, 150, backward, 150, 0.0, 1.0);
}

void setCheckedAnimation(OrbButton *button, QEasingCurve::Type forward, QEasingCurve::Type backward)
{
    // Icon labels, and buttons without a state animator, are left as they are.
    if (button && button->stateAnimator())
        button->stateAnimator()->setCheckedAnimationParams(checkedAnimation(forward, backward));
}

// No arrow box at all, so nothing is drawn or reserved for it.
OrbArrowParams emptyArrow()
{
    return OrbArrowParams(QSize(0, 0), OrbMargins(0), Qt::DownArrow, 0.0);
}

} // namespace

// The shadow takes color(role) through the virtual call, so a role overridden in a subclass
// carries over.
void Style::applyShadow(QWidget *widget, int role, int dx, int dy, int blurRadius) const
{
    // An effect someone else put there (a fade, an own shadow) stays.
    if (!widget || widget->graphicsEffect())
        return;
    auto *effect = new OrbGraphicsDropShadowEffect(widget);
    effect->setColor(color(role));
    effect->setOffset(QPointF(dx, dy));
    effect->setBlurRadius(blurRadius);
}

void Style::applyButtonStyle(OrbButtonPainter *painter, int type, const QString &iconName)
{
    if (!painter)
        return;
    // Icons are tinted by default; kinds with coloured pictures switch tinting off further down.
    painter->setColorizeIcon(true);
    // Widget-level settings are for buttons only; icon labels take painter settings.
    OrbButton *button = qobject_cast<OrbButton *>(painter->widget());

    // Colours are read on each call, so every kind below sees the current theme.
    const QColor HO = hoverOverlay();
    const QColor PO = pressedOverlay();
    const QColor text = defaultTextColor();
    // Accent hover blended over the window base; green4 is the same colour at 40% alpha.
    const QColor green = blendColors(color(CL_Window_Base), color(CL_Accent_Hover));
    const QColor green4 = colorWithAlpha(green, 0.4);
    const QColor line = color(CL_Accent_Line);
    const QColor line5 = colorWithAlpha(line, 0.5);
    // Transparent at rest, checked or not; overlays only for hover and press in both checked
    // states.
    const OrbStateColors hoverPressedOnly = stateSet(T, HO, PO, Invalid, T, HO, PO, Invalid);
    // The option look shared by the tool panels' option kinds.
    const auto applyOptionColors = [&] {
        painter->setBackgroundColors(
                stateSet(color(CL_Control_Base), green4, green, Invalid, green, T, T, Invalid));
        painter->setTextColors(stateSet(color(CL_Icon), T, T, Invalid, line, T, T, Invalid));
        painter->setBorderColors(stateSet(T, T, line5, Invalid, line, T, T, Invalid));
    };
    // Control base fill with overlay hover and press, and icon-coloured text.
    const auto applyControlColors = [&] {
        painter->setBackgroundColors(OrbStateColors(color(CL_Control_Base), HO, PO, Invalid));
        painter->setTextColors(OrbStateColors(color(CL_Icon)));
    };
    // The size and policy helpers touch only OrbButton widgets, so icon labels keep their own
    // geometry.
    const auto setFixedSize = [&](int width, int height) {
        if (button)
            button->setFixedSize(width, height);
    };
    const auto setFixedHeight = [&](int height) {
        if (button)
            button->setFixedHeight(height);
    };
    const auto setMinimumSize = [&](int width, int height) {
        if (button)
            button->setMinimumSize(width, height);
    };
    const auto setMinimumWidth = [&](int width) {
        if (button)
            button->setMinimumWidth(width);
    };
    const auto setSizePolicy = [&](QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
        if (button)
            button->setSizePolicy(horizontal, vertical);
    };
    // The icon label kinds 1058 and 1059 share everything but the spacing.
    const auto applySideNote = [&] {
        OrbStyle::applyButtonStyle(painter, WT_IconLabel_Default, iconName);
        painter->setTextColors(OrbStateColors(text));
        painter->setSecondaryTextOrientation(Qt::Horizontal);
        painter->setFont(14, QFont::Normal);
        painter->setSecondaryFont(14, QFont::Normal);
        painter->setSecondaryTextColors(OrbStateColors(colorWithAlpha(text, 0.2)));
    };

    switch (type) {
    // The framework push look, then a fixed-height policy and light medium text at size 14. Most
    // application push kinds start here and override parts of it.
    case WT_Button_Push:
        OrbStyle::applyButtonStyle(painter, type, iconName);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        painter->setFont(14, QFont::Medium);
        painter->setTextColors(OrbStateColors(color(CL_Text_Light)));
        break;
    case WT_Button_CheckBox:
        // The caller's icon name is replaced by the theme's check box icon.
        OrbStyle::applyButtonStyle(painter, type, QStringLiteral("CheckBoxIcon"));
        // Checking eases linearly; unchecking uses InCubic.
        setCheckedAnimation(button, QEasingCurve::Linear, QEasingCurve::InCubic);
        break;
    case WT_Button_Radio:
        OrbStyle::applyButtonStyle(painter, type, QStringLiteral("RadioIcon"));
        setCheckedAnimation(button, QEasingCurve::InCubic, QEasingCurve::InCubic);
        break;
    case WT_Button_ComboBox:
        OrbStyle::applyButtonStyle(painter, type, QString());
        // An open chevron, the same in every state.
        painter->setArrows(OrbArrowParams(QSize(10, 6), OrbMargins(0), Qt::DownArrow, 1.5),
                           emptyArrow());
        break;
    case WT_Button_ListItem:
        OrbStyle::applyButtonStyle(painter, type, QString());
        setFixedHeight(40);
        break;
    case WT_Button_Push_Alt1:
        // The Alt kinds run through this function again, so they take the application's kinds
        // rather than the framework's.
        applyButtonStyle(painter, WT_Button_Push_Gray_Outline, iconName);
        break;
    case WT_Button_Push_Alt2:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        break;
    case WT_Button_TitleBar_Minimize:
    case WT_Button_TitleBar_Maximize:
    case WT_Button_TitleBar_Restore:
    case WT_Button_TitleBar_Close:
        OrbStyle::applyButtonStyle(painter, type, iconName);
        setFixedSize(40, 40);
        break;
    case WT_Button_LineEdit:
        // Built on the framework flat button, with a pointer cursor and a width from
        // MT_LineEdit_ButtonWidth; only the unchecked text colours are set.
        OrbStyle::applyButtonStyle(painter, WT_Button_Flat, iconName);
        if (button) {
            button->setCursor(Qt::PointingHandCursor);
            button->setFixedWidth(metric(MT_LineEdit_ButtonWidth));
        }
        painter->setTextColors(stateSet(color(CL_Icon), color(CL_Icon_Hover),
                                        color(CL_Icon_Pressed), Invalid, T, T, T, Invalid));
        break;
    case WT_Button_Toggle:
        // A check box in behaviour and framework look, drawn with the theme's toggle icon and a
        // linear checked animation both ways.
        OrbStyle::applyButtonStyle(painter, WT_Button_CheckBox, QStringLiteral("ToggleIcon"));
        setCheckedAnimation(button, QEasingCurve::Linear, QEasingCurve::Linear);
        break;
    case WT_Button_Flat_HotKey:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        // Push layout without a border, filled only on hover and press, with default text.
        painter->setBorderWidths(OrbMargins(0));
        painter->setBorderColors(hoverPressedOnly);
        painter->setBackgroundColors(hoverPressedOnly);
        painter->setTextColors(OrbStateColors(text));
        break;
    case WT_Button_Push_Gray_Filled:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        // Control base at rest and green when checked, with the accent line colour as checked
        // text.
        painter->setBackgroundColors(
                stateSet(color(CL_Control_Base), HO, PO, Invalid, green, T, T, Invalid));
        painter->setTextColors(stateSet(text, T, T, Invalid, line, T, T, Invalid));
        break;
    case WT_Button_Push_Green_Outline: {
        applyButtonStyle(painter, WT_Button_Push, iconName);
        painter->setBorderWidths(OrbMargins(1));
        // The framework push button's green moves to the outline and the text.
        const OrbStateColors background = painter->backgroundColors();
        painter->setBorderColors(background);
        painter->setTextColors(background);
        const OrbStateColors accent(T, color(CL_Accent_Hover), color(CL_Accent_Pressed), Invalid);
        painter->setBackgroundColors(accent);
        break;
    }
    case WT_Button_Push_Gray_Outline:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        painter->setBorderWidths(OrbMargins(1));
        painter->setBorderColors(OrbStateColors(color(CL_Outline), HO, PO, Invalid));
        painter->setBackgroundColors(hoverPressedOnly);
        painter->setTextColors(OrbStateColors(text));
        break;
    case WT_Button_HomePage:
        // Green outline at font size 20 and at least 360 x 64, with the canvas colour as the
        // resting fill.
        applyButtonStyle(painter, WT_Button_Push_Green_Outline, iconName);
        painter->setFont(20, QFont::Normal);
        setMinimumSize(360, 64);
        painter->setBackgroundColors(OrbStateColors(color(CL_Canvas_Base), color(CL_Accent_Hover),
                                                    color(CL_Accent_Pressed), Invalid));
        break;
    case WT_Button_ViewerBar:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        setMinimumSize(160, 40);
        break;
    case WT_Button_ProjectCard:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        // Control base at rest, the border and outline colours for hover and press, and accent
        // hover when checked.
        painter->setBackgroundColors(stateSet(color(CL_Control_Base), color(CL_Control_Border),
                                              color(CL_Outline), Invalid, color(CL_Accent_Hover), T,
                                              T, Invalid));
        painter->setCornerRadii(OrbMargins(4));
        painter->setPadding(OrbMargins(8));
        painter->setMargins(OrbMargins(0));
        painter->setSpacing(16);
        painter->setColorizeIcon(false);
        // Not tinted, but opaque: the painter draws an icon only in a visible colour.
        painter->setIconColors(OrbStateColors(Qt::white));
        // Icon sized by MS_ProjectCard_Icon, 80 x 80. Primary text uses the secondary text colour
        // and secondary text the default one, both at size 16.
        painter->setIconSize(minimumSize(MS_ProjectCard_Icon));
        painter->setTextColors(OrbStateColors(defaultSecondTextColor()));
        painter->setFont(16, QFont::Normal);
        painter->setSecondaryFont(16, QFont::Normal);
        painter->setSecondaryTextColors(OrbStateColors(text));
        painter->setSecondaryTextSpacing(8);
        painter->setTextAlignment(Qt::AlignLeft);
        setFixedSize(380, 96);
        break;
    case WT_Button_Push_Gray_Outline_28px:
        // A 28-pixel-tall variant of gray outline, with radius 3; the next kind does the same for
        // the push look.
        applyButtonStyle(painter, WT_Button_Push_Gray_Outline, iconName);
        setFixedHeight(28);
        painter->setCornerRadii(OrbMargins(3));
        break;
    case WT_Button_Push_Green_Filled_28px:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        setFixedHeight(28);
        painter->setCornerRadii(OrbMargins(3));
        break;
    case WT_Button_ObjectsRow:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        // Item base at rest, control border on hover, transparent when pressed, and accent hover
        // when checked.
        painter->setBackgroundColors(stateSet(color(CL_Item_Base), color(CL_Control_Border), T,
                                              Invalid, color(CL_Accent_Hover), T, T, Invalid));
        painter->setTextColors(OrbStateColors(text));
        painter->setCornerRadii(OrbMargins(4));
        setFixedHeight(40);
        break;
    case WT_Button_Push_Gray_Filled_48px:
        applyButtonStyle(painter, WT_Button_Push_Gray_Filled, iconName);
        setFixedHeight(48);
        break;
    case WT_Button_Push_Gray_Filled_56px:
        applyButtonStyle(painter, WT_Button_Push_Gray_Filled, iconName);
        setFixedHeight(56);
        break;
    case WT_Button_DropTarget:
        applyButtonStyle(painter, WT_Button_Push_Gray_Filled, iconName);
        setFixedHeight(56);
        painter->setBorderWidths(OrbMargins(1));
        // Gray filled at 56 tall with a 1-pixel outline in the outline colour and dash pattern {6,
        // 6} from offset 0.
        painter->setDashPattern({6, 6}, 0);
        painter->setBorderColors(OrbStateColors(color(CL_Outline)));
        break;
    case WT_Button_ItemSelectorTile:
        // ObjectsRow colours with the icon above the text, 64 tall and at least 84 wide.
        applyButtonStyle(painter, WT_Button_ObjectsRow, iconName);
        painter->setPadding(OrbMargins(0, 10, 0, 10));
        painter->setIconPosition(Qt::TopEdge);
        setFixedHeight(64);
        setMinimumWidth(84);
        break;
    case WT_Button_Push_FileMenu:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        painter->setFont(16, QFont::Normal);
        setMinimumWidth(0);
        // Transparent at rest with overlays for hover and press; checked fills with the accent
        // line colour.
        painter->setBackgroundColors(stateSet(T, HO, PO, Invalid, line, HO, PO, Invalid));
        painter->setTextColors(OrbStateColors(text));
        painter->setArrows(OrbArrowParams(QSize(10, 6), OrbMargins(0), Qt::DownArrow, 1.5),
                           emptyArrow());
        // Copied after the text colours are set, so the arrow matches the default text.
        painter->setArrowColors(painter->textColors());
        painter->setPadding(OrbMargins(12, 0, 15, 0));
        painter->setSpacing(8);
        break;
    case WT_Button_Push_FileMenuItem:
    case WT_Button_FileMenuSubmenu: {
        // Both map to the framework menu item kinds. They then take fixed dark text and
        // black-tinted hover and press fills, the same in either theme; only the submenu kind
        // colours its arrow.
        OrbStyle::applyButtonStyle(painter,
                                   type == WT_Button_Push_FileMenuItem ? WT_Button_MenuItem
                                                                       : WT_Button_MenuItem_Submenu,
                                   iconName);
        const QColor hover(0, 0, 0, 24);
        const QColor pressed(0, 0, 0, 46);
        painter->setBackgroundColors(OrbStateColors(T, hover, pressed, Invalid));
        painter->setTextColors(OrbStateColors(color(CL_Text_Dark)));
        painter->setPadding(OrbMargins(12, 8, 12, 8));
        if (type == WT_Button_FileMenuSubmenu)
            painter->setArrowColors(OrbStateColors(color(CL_Text_Dark)));
        painter->setSecondaryTextColors(OrbStateColors(QColor(102, 102, 102)));
        break;
    }
    case WT_Button_FolderSelector:
        // The framework's combo box without its arrow, not this theme's chevron.
        OrbStyle::applyButtonStyle(painter, WT_Button_ComboBox, QString());
        painter->setArrows(emptyArrow(), emptyArrow());
        // A folder picture on the right edge, with a width of at least 300.
        painter->setIcon(QStringLiteral(":/svg/folder.svg"));
        painter->setIconPosition(Qt::RightEdge);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setMinimumWidth(300);
        break;
    case WT_Button_Tool:
    case WT_Button_Tool_Round:
    case WT_Button_Tool_Flat:
        // Tool kinds set everything themselves without a base kind. The round one is a circle,
        // since radius 20 is half of 40.
        setFixedSize(40, 40);
        painter->setCornerRadii(
                OrbMargins(type == WT_Button_Tool_Round ? 20 : metric(MT_Button_Push_Radius)));
        applyControlColors();
        // Flat tools keep only the hover and press fills.
        if (type == WT_Button_Tool_Flat)
            painter->setBackgroundColors(hoverPressedOnly);
        break;
    case WT_Button_Color:
    case WT_Button_ColorSwatch:
    case WT_Button_ColorWithArrow:
        setFixedSize(40, 40);
        painter->setCornerRadii(OrbMargins(20));
        // Circular 40-pixel buttons with a 2-pixel border; their icons are not tinted.
        painter->setBorderWidths(OrbMargins(2));
        applyControlColors();
        // The plain colour button shows its border only when checked. Swatches show a control-base
        // ring at rest and the accent line in every checked state.
        if (type == WT_Button_Color)
            painter->setBorderColors(stateSet(T, T, T, Invalid, line, T, T, Invalid));
        else
            painter->setBorderColors(
                    stateSet(color(CL_Control_Base), HO, PO, Invalid, line, line, line, Invalid));
        painter->setColorizeIcon(false);
        if (type == WT_Button_ColorWithArrow) {
            // Widened to 72, overriding the 40 set above, with a down arrow and 12 pixels of right
            // padding.
            if (button)
                button->setFixedWidth(72);
            painter->setArrows(
                    OrbArrowParams(QSize(12, 7), OrbMargins(0, 1, 0, 0), Qt::DownArrow, 1.5),
                    emptyArrow());
            painter->setArrowColors(painter->textColors());
            painter->setPadding(OrbMargins(2, 0, 12, 0));
        }
        break;
    case WT_Button_ColorDialogSwatch:
        setFixedSize(40, 40);
        painter->setCornerRadii(OrbMargins(20));
        painter->setPadding(OrbMargins(2));
        painter->setBorderWidths(OrbMargins(2));
        // Transparent fill in every unchecked state; the ring shows on hover, on press and when
        // checked.
        painter->setBackgroundColors(OrbStateColors(T, T, T, Invalid));
        painter->setBorderColors(stateSet(T, HO, PO, Invalid, line, T, T, Invalid));
        break;
    case WT_Button_PreviewTile:
        // No size is fixed here; the tile follows its layout through Preferred policies.
        painter->setPadding(OrbMargins(1));
        painter->setBorderWidths(OrbMargins(3));
        painter->setTextColors(OrbStateColors(QColor(Qt::white)));
        painter->setBackgroundColors(OrbStateColors(T, T, T, Invalid));
        painter->setBorderColors(stateSet(T, T, T, Invalid, line, T, T, Invalid));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        break;
    case WT_Button_FormatPreview:
        // Sets only a policy and a shadow in the popup menu shadow colour; the colours stay as the
        // painter already has them.
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        applyShadow(button, CL_PopupMenu_Shadow, 0, 4, 12);
        break;
    case WT_Button_TemplateTile:
        setFixedSize(80, 80);
        painter->setCornerRadii(OrbMargins(6));
        painter->setBorderWidths(OrbMargins(2));
        painter->setBackgroundColors(OrbStateColors(color(CL_Control_Base)));
        painter->setBorderColors(stateSet(T, T, T, Invalid, line, T, T, Invalid));
        painter->setColorizeIcon(false);
        break;
    case WT_Button_StickerTile:
        setFixedSize(122, 122);
        painter->setPadding(OrbMargins(8));
        painter->setCornerRadii(OrbMargins(10));
        painter->setBackgroundColors(
                stateSet(T, color(CL_Control_Base), T, Invalid, T, T, T, Invalid));
        painter->setColorizeIcon(false);
        break;
    case WT_Button_FilterFavourite:
        // Light fills and black text in both themes, with a centred shadow.
        setFixedSize(40, 40);
        painter->setCornerRadii(OrbMargins(4));
        painter->setBackgroundColors(
                OrbStateColors(Qt::white, QColor(252, 252, 252), QColor(237, 237, 237), Invalid));
        painter->setTextColors(OrbStateColors(QColor(Qt::black)));
        applyShadow(button, CL_PopupMenu_Shadow, 0, 0, 8);
        break;
    case WT_Button_FilterApply:
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
        setMinimumSize(96, 40);
        painter->setCornerRadii(OrbMargins(4));
        painter->setPadding(OrbMargins(6, 0, 6, 0));
        // Fixed greens and white text regardless of theme; at least 96 x 40, and no wider than its
        // size hint under the Maximum policy.
        painter->setBackgroundColors(OrbStateColors(QColor(119, 193, 45), QColor(132, 204, 60),
                                                    QColor(81, 134, 28), Invalid));
        painter->setTextColors(OrbStateColors(QColor(Qt::white)));
        applyShadow(button, CL_PopupMenu_Shadow, 0, 0, 8);
        break;
    case WT_Button_ArrowSizeOption:
        // Push layout, with the option colours replacing the push colours.
        applyButtonStyle(painter, WT_Button_Push, iconName);
        applyOptionColors();
        painter->setCornerRadii(OrbMargins(4));
        setMinimumSize(84, 40);
        break;
    case WT_Button_ToolbarOption:
    case WT_Button_MainToolbarTool:
        // Option colours without a base kind; the main toolbar kind is 48 x 64 and the other 40 x
        // 40.
        applyOptionColors();
        if (type == WT_Button_MainToolbarTool)
            setFixedSize(48, 64);
        else
            setFixedSize(40, 40);
        break;
    case WT_Button_TallOption:
        // Panel option layout, 100 tall, with a control base fill and untinted icons.
        applyButtonStyle(painter, WT_Button_PanelOption, iconName);
        setFixedHeight(100);
        painter->setBackgroundColors(OrbStateColors(color(CL_Control_Base)));
        painter->setColorizeIcon(false);
        break;
    case WT_Button_PanelOption:
        setMinimumSize(40, 40);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        painter->setPadding(OrbMargins(6, 0, 6, 0));
        painter->setCornerRadii(OrbMargins(metric(MT_Button_Push_Radius)));
        painter->setFont(14, QFont::Medium);
        applyOptionColors();
        break;
    case WT_Button_IconAboveTile:
        // ObjectsRow layout with the icon above, then the option colours laid over ObjectsRow's.
        applyButtonStyle(painter, WT_Button_ObjectsRow, iconName);
        painter->setPadding(OrbMargins(6, 10, 6, 10));
        painter->setIconPosition(Qt::TopEdge);
        setFixedHeight(64);
        setMinimumWidth(84);
        applyOptionColors();
        break;
    case WT_Button_SmallClose:
        // The framework close button shrunk to 24 x 24 with radius 3.
        OrbStyle::applyButtonStyle(painter, WT_Button_TitleBar_Close, iconName);
        setFixedSize(24, 24);
        painter->setCornerRadii(OrbMargins(3));
        break;
    case WT_Button_ShadowTile:
        setFixedSize(80, 80);
        painter->setCornerRadii(OrbMargins(6));
        painter->setBorderWidths(OrbMargins(3));
        // A fixed light gray fill in both themes; the 3-pixel accent line border shows only when
        // checked.
        painter->setBackgroundColors(OrbStateColors(QColor(243, 243, 243), T, T, Invalid));
        painter->setBorderColors(stateSet(T, T, T, Invalid, line, T, T, Invalid));
        painter->setColorizeIcon(false);
        break;
    case WT_Button_BoxHeader:
        applyButtonStyle(painter, WT_Button_Push, iconName);
        setFixedHeight(48);
        // Control base at rest and control border when checked; the hover and press entries are
        // transparent.
        painter->setBackgroundColors(stateSet(color(CL_Control_Base), T, T, Invalid,
                                              color(CL_Control_Border), T, T, Invalid));
        painter->setTextColors(OrbStateColors(text));
        painter->setSpacing(12);
        // The arrow follows the text colour set just above.
        painter->setArrowColors(painter->textColors());
        break;
    case WT_Button_FlatIcon:
    case WT_Button_FlatIcon_Checkable:
    case WT_IconLabel_Plain:
    case WT_IconLabel_Secondary:
    case WT_IconLabel_Hint:
        OrbStyle::applyButtonStyle(painter, WT_IconLabel_Default, iconName);
        // These kinds differ only in their text colour. The checkable flat icon uses the pressed
        // icon tone until checked, and is also made checkable.
        if (type == WT_Button_FlatIcon)
            painter->setTextColors(OrbStateColors(color(CL_Icon)));
        else if (type == WT_Button_FlatIcon_Checkable)
            painter->setTextColors(
                    stateSet(color(CL_Icon_Pressed), T, T, Invalid, color(CL_Icon), T, T, Invalid));
        else if (type == WT_IconLabel_Plain)
            painter->setTextColors(OrbStateColors(text));
        else if (type == WT_IconLabel_Secondary)
            painter->setTextColors(OrbStateColors(color(CL_Icon_Hover)));
        else
            painter->setTextColors(OrbStateColors(color(CL_Icon_Pressed)));
        if (type == WT_Button_FlatIcon_Checkable && button)
            button->setCheckable(true);
        break;
    case WT_Button_CanvasRound:
        // Canvas bar colours, then 34 x 34 with radius 16, a 1-pixel border and a drop shadow.
        applyButtonStyle(painter, WT_Button_CanvasBar, iconName);
        setFixedSize(34, 34);
        painter->setCornerRadii(OrbMargins(16));
        painter->setBorderWidths(OrbMargins(1));
        applyShadow(button, CL_PopupMenu_Shadow, 0, 3, 16);
        break;
    case WT_Button_CanvasBar:
        // Light fill and dark text in both themes.
        setFixedSize(40, 32);
        painter->setBackgroundColors(
                OrbStateColors(color(CL_Text_Light), QColor(241, 241, 241), T, Invalid));
        painter->setTextColors(OrbStateColors(color(CL_Text_Dark)));
        break;
    case WT_Button_SplitterHandle: {
        OrbStyle::applyButtonStyle(painter, WT_IconLabel_Default, iconName);
        const QColor base = color(CL_Delimiter);
        // The dark theme uses the hover and pressed tints; the light theme uses the stronger
        // pressed and line colours.
        const QColor hover = color(isDarkTheme() ? CL_Accent_Hover : CL_Accent_Pressed);
        const QColor pressed = color(isDarkTheme() ? CL_Accent_Pressed : CL_Accent_Line);
        painter->setBackgroundColors(OrbStateColors(base, hover, pressed, Invalid));
        // Borders blend the base with each tint. Only the top and bottom get 1-pixel borders, with
        // 6 pixels of margin above and below.
        painter->setBorderColors(
                OrbStateColors(T, blendColors(base, hover), blendColors(base, pressed), Invalid));
        painter->setPenOverlapping(OrbPainting::Overlapping);
        painter->setBorderWidths(OrbMargins(0, 1, 0, 1));
        painter->setPadding(OrbMargins(0, 1, 0, 1));
        painter->setMargins(OrbMargins(0, 6, 0, 6));
        break;
    }
    case WT_IconLabel_SideNote:
        applySideNote();
        painter->setSpacing(0);
        break;
    case WT_IconLabel_SideNote_Left:
        applySideNote();
        // The left variant tints its icon with the pressed icon colour; alignment and policy
        // change only for an OrbIconLabel.
        painter->setIconColors(OrbStateColors(color(CL_Icon_Pressed)));
        painter->setColorizeIcon(true);
        if (auto *label = qobject_cast<OrbIconLabel *>(painter->widget())) {
            painter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        }
        break;
    case WT_IconLabel_KeyBadge:
        OrbStyle::applyButtonStyle(painter, WT_IconLabel_Default, iconName);
        painter->setTextColors(OrbStateColors(text));
        painter->setCornerRadii(OrbMargins(3));
        painter->setBackgroundColors(OrbStateColors(color(CL_Control_Border)));
        painter->setPadding(OrbMargins(6, 2, 6, 2));
        if (auto *label = qobject_cast<OrbIconLabel *>(painter->widget()))
            label->setMaximumHeight(24);
        break;
    default:
        // Framework kinds not changed here take the OrbStyle look unchanged.
        OrbStyle::applyButtonStyle(painter, type, iconName);
        break;
    }
}

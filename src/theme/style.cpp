/*
 * Supplies the application theme's metrics, minimum sizes, margins, colours, state colours and
 * icon paths for the ids it knows, and falls back to OrbStyle for the rest. Colours choose between
 * dark and light through isDarkTheme. Roles that need more than a fixed pair are handled in a
 * switch, and the remaining application roles come from a table of dark and light pairs searched
 * afterwards. Cursors are built on each call from resource pictures indexed by kind.
 */
#include "theme/style.h"

#include <QPixmap>
#include <QWidget>
#include <iterator>

#include "painting/orbcolors.h"
#include "styles/orbstylemanager.h"

namespace {

struct StyleThemeColour
{
    // dark applies when isDarkTheme is true, light otherwise; alpha given through qRgba is kept by
    // fromRgba.
    int role;
    QRgb dark;
    QRgb light;
};

// The application roles that are one fixed colour per theme.
constexpr StyleThemeColour styleApplicationColours[] = {
        {Style::CL_Accent_Green, qRgb(119, 193, 45), qRgb(119, 193, 45)},
        {Style::CL_Accent_Line, qRgb(123, 207, 40), qRgb(95, 174, 17)},
        {Style::CL_Accent_Pressed, qRgba(140, 228, 52, 64), qRgba(95, 174, 17, 59)},
        {Style::CL_Accent_Hover, qRgba(140, 228, 52, 38), qRgba(100, 185, 17, 38)},
        {Style::CL_Blue, qRgb(0, 178, 255), qRgb(0, 178, 255)},
        {Style::CL_Error_Base, qRgb(255, 75, 64), qRgb(255, 75, 64)},
        {Style::CL_Icon, qRgb(218, 222, 227), qRgb(61, 61, 61)},
        {Style::CL_Icon_Hover, qRgb(183, 186, 191), qRgb(102, 102, 102)},
        {Style::CL_Icon_Pressed, qRgb(131, 134, 138), qRgb(161, 161, 161)},
        {Style::CL_Outline, qRgb(88, 90, 94), qRgb(196, 196, 196)},
        {Style::CL_Control_Border, qRgb(60, 61, 63), qRgb(224, 224, 224)},
        {Style::CL_Control_Base, qRgb(42, 43, 44), qRgb(241, 241, 241)},
        {Style::CL_Panel_Base, qRgb(41, 42, 44), qRgb(243, 243, 243)},
        {Style::CL_Item_Base, qRgb(39, 39, 40), qRgb(246, 246, 246)},
        {Style::CL_Window_Fill, qRgb(29, 29, 30), qRgb(255, 255, 255)},
        {Style::CL_Canvas_Base, qRgb(20, 20, 21), qRgb(249, 249, 249)},
        {Style::CL_Tip_Base, qRgb(255, 255, 255), qRgb(29, 29, 30)},
        {Style::CL_Overlay, qRgba(50, 50, 50, 100), qRgba(255, 255, 255, 100)},
        {Style::CL_Error_Light, qRgb(255, 142, 135), qRgb(255, 142, 135)},
};

struct StyleCursorShape
{
    // A Qt resource path; the hot spot is in the picture's own pixels.
    const char *file;
    int hotX;
    int hotY;
};

// Indexed by cursor kind. A hot spot of (-1, -1) is the centre of the picture.
constexpr StyleCursorShape styleCursorShapes[] = {
        {":/svg/cursors/move.svg", 14, 14},      {":/svg/cursors/hand_close.svg", 14, 5},
        {":/svg/cursors/hand_open.svg", 14, 5},  {":/svg/cursors/resize_v.svg", 14, 12},
        {":/svg/cursors/resize_h.svg", 14, 12},  {":/svg/cursors/resize.svg", 14, 12},
        {":/svg/cursors/resize.svg", 14, 12},    {":/svg/cursors/rotate_tl.svg", 14, 12},
        {":/svg/cursors/rotate_tr.svg", 14, 12}, {":/svg/cursors/rotate_bl.svg", 14, 12},
        {":/svg/cursors/rotate_br.svg", 14, 12}, {":/svg/cursors/blur.svg", -1, -1},
};
// The other diagonal is the diagonal picture mirrored; its hot spot counts after mirroring.
constexpr int styleMirroredResizeCursor = 6;

} // namespace

Style::Style(QObject *parent)
    : OrbStyle(parent)
{}

int Style::metric(int id) const
{
    // The framework's metrics defined through these ids follow them (4 and 5 through 1 and 2).
    switch (id) {
    case MT_Window_BorderWidth:
    case MT_Dialog_BorderWidth:
        return 0;
    case MT_Window_ShadowSize:
        return 48;
    case MT_Window_ShadowOffset:
        return 8;
    case MT_MessageBox_Orientation:
        return 2;
    case MT_PopupMenu_BorderWidth:
        return 1;
    case MT_Button_IconSpacing:
        return 8;
    case MT_Button_Push_Radius:
    case MT_Input_Radius:
    case MT_Library_ThumbnailInset:
        return 4;
    case MT_Input_MinimumHeight:
        return 40;
    case MT_Popup_Radius:
        return 6;
    case MT_Library_BlurRadius:
        return 20;
    default:
        return OrbStyle::metric(id);
    }
}

QSize Style::minimumSize(int id) const
{
    switch (id) {
    case MS_Button_Push:
        return QSize(120, 40);
    case MS_ProjectCard_Icon:
        return QSize(80, 80);
    case MS_Library_Thumbnail:
        return QSize(200, 200);
    default:
        return OrbStyle::minimumSize(id);
    }
}

OrbMargins Style::margins(int id) const
{
    switch (id) {
    case MG_Button_Push_Padding:
        return OrbMargins(12, 0, 12, 0);
    case MG_Input_Padding:
        return OrbMargins(10, 2, 10, 2);
    case MG_Viewer_Content:
        return OrbMargins(100, 32, 100, 32);
    default:
        return OrbStyle::margins(id);
    }
}

QColor Style::color(int role) const
{
    const bool dark = isDarkTheme();
    // Roles given as other roles ask again through the virtual call, so overrides carry over.
    switch (role) {
    case CL_Accent:
        return QColor(Qt::red);
    case CL_Delimiter:
        return color(CL_Panel_Base);
    case CL_Window_Base:
        return dark ? QColor(29, 29, 30) : QColor(255, 255, 255);
    case CL_Window_Border:
        return dark ? colorWithAlpha(Qt::white, 0.12) : colorWithAlpha(Qt::black, 0.2);
    case CL_Window_Shadow:
        return QColor::fromRgbF(0, 0, 0, 0.3);
    case CL_Window_BlockedOverlay:
        return QColor(0, 0, 0, dark ? 128 : 32);
    case CL_Dialog_Base:
        return color(CL_Window_Base);
    case CL_PopupMenu_Base:
        // darker divides the colour's value by factor / 100: white 255 / 1.05 gives about 243 in
        // the light theme, and 29 / 1.12 gives about 26 in the dark one.
        return color(CL_Window_Base).darker(dark ? 112 : 105);
    case CL_Text_Dark:
        return QColor(Qt::black);
    case CL_Text_Light:
        return QColor(Qt::white);
    case CL_Button_Push_Base:
        return QColor(104, 171, 37);
    case CL_Edge_Shadow:
        return colorWithAlpha(Qt::black, dark ? 0.9 : 0.2);
    default:
        break;
    }
    // Linear search reached only by roles not handled in the switch; the first matching entry
    // wins.
    for (const StyleThemeColour &entry : styleApplicationColours) {
        if (entry.role == role)
            return QColor::fromRgba(dark ? entry.dark : entry.light);
    }
    // Roles in neither the switch nor the table, framework roles included, fall back to OrbStyle.
    return OrbStyle::color(role);
}

OrbStateColors Style::stateColors(int id) const
{
    switch (id) {
    case SC_Input_Background: {
        const QColor transparent(Qt::transparent);
        // Only the disabled entry carries a colour, the hover overlay; normal, hovered and pressed
        // are transparent.
        return OrbStateColors(transparent, transparent, transparent, hoverOverlay());
    }
    case SC_Input_Border: {
        // Outline colour at rest, hover overlay on hover, transparent when pressed, item base when
        // disabled. Checked turns accent green and checked+hovered transparent.
        OrbStateColors colors(color(CL_Control_Border), hoverOverlay(), Qt::transparent,
                              color(CL_Item_Base));
        colors.setColor(OrbStateColors::Checked, color(CL_Accent_Green));
        colors.setColor(OrbStateColors::CheckedHovered, Qt::transparent);
        return colors;
    }
    case SC_Arrow:
        // Arrows share the input border colours through the virtual call.
        return stateColors(SC_Input_Border);
    default:
        return OrbStyle::stateColors(id);
    }
}

// Message box and title bar icons come from the resources; any other id asks OrbStyle.
QString Style::iconPath(int id) const
{
    switch (id) {
    case IC_MessageBox_Error:
        return QStringLiteral(":/svg/messagebox-error.svg");
    case IC_MessageBox_Info:
        return QStringLiteral(":/svg/messagebox-info.svg");
    case IC_MessageBox_Question:
        return QStringLiteral(":/svg/messagebox-question.svg");
    case IC_TitleBar_Minimize:
        return QStringLiteral(":/svg/titlebar-minimize.svg");
    case IC_TitleBar_Maximize:
        return QStringLiteral(":/svg/titlebar-maximize.svg");
    case IC_TitleBar_Restore:
        return QStringLiteral(":/svg/titlebar-restore.svg");
    case IC_TitleBar_Close:
        return QStringLiteral(":/svg/titlebar-close.svg");
    default:
        return OrbStyle::iconPath(id);
    }
}

// Static and theme-independent: builds a new QCursor from the table on each call.
QCursor Style::cursor(int kind)
{
    // Any kind outside the table's 12 entries gets a default QCursor.
    if (kind < 0 || kind >= int(std::size(styleCursorShapes)))
        return QCursor();
    const StyleCursorShape &shape = styleCursorShapes[kind];
    QPixmap pixmap(QString::fromLatin1(shape.file));
    if (kind == styleMirroredResizeCursor)
        pixmap = pixmap.transformed(QTransform::fromScale(-1, 1), Qt::FastTransformation);
    return QCursor(pixmap, shape.hotX, shape.hotY);
}

void Style::polishGraphicsView(QWidget *view)
{
    if (!view)
        return;
    // A field width of 0 adds no padding, so the colour name goes in as it is. The colour comes
    // from the current style, which need not be this object.
    view->setStyleSheet(
            QStringLiteral("QGraphicsView {    border:0px;    background-color: %0;    "
                           "padding: 0px;}")
                    .arg(currentStyle()->color(CL_Canvas_Base).name(), 0, QLatin1Char(' ')));
}

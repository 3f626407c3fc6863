/*
 * Answers theme questions from fixed tables. color looks a role up in a table that holds a dark
 * and a light value for each role, and falls back to OrbStyle for roles not listed. cursor builds
 * a cursor from a table of pictures and hot spots indexed by the kind. The dark flag given to the
 * constructor is the only thing that tells the two themes apart here, through id, isDarkTheme and
 * color.
 */
#include "widgets/style.h"

#include <QPixmap>
#include <QWidget>
#include <iterator>

#include "styles/orbstylemanager.h"

namespace {
// One role with its value in each theme; where both values are the same, the role looks alike in
// either theme.
struct ThemeColour
{
    int role;
    QRgb dark;
    QRgb light;
};

// Application roles, dark and light.
constexpr ThemeColour kApplicationColours[] = {
        {21, qRgb(104, 171, 37), qRgb(104, 171, 37)},
        {1000, qRgb(119, 193, 45), qRgb(119, 193, 45)},
        {1001, qRgb(123, 207, 40), qRgb(95, 174, 17)},
        {1002, qRgba(140, 228, 52, 64), qRgba(95, 174, 17, 59)},
        {1003, qRgba(140, 228, 52, 38), qRgba(100, 185, 17, 38)},
        {1004, qRgb(0, 178, 255), qRgb(0, 178, 255)},
        {1005, qRgb(255, 75, 64), qRgb(255, 75, 64)},
        {1006, qRgb(218, 222, 227), qRgb(61, 61, 61)},
        {1007, qRgb(183, 186, 191), qRgb(102, 102, 102)},
        {1008, qRgb(131, 134, 138), qRgb(161, 161, 161)},
        {1009, qRgb(88, 90, 94), qRgb(196, 196, 196)},
        {1010, qRgb(60, 61, 63), qRgb(224, 224, 224)},
        {1011, qRgb(42, 43, 44), qRgb(241, 241, 241)},
        {1012, qRgb(41, 42, 44), qRgb(243, 243, 243)},
        {1013, qRgb(39, 39, 40), qRgb(246, 246, 246)},
        {1014, qRgb(29, 29, 30), qRgb(255, 255, 255)},
        {1015, qRgb(20, 20, 21), qRgb(249, 249, 249)},
        {1016, qRgba(0, 0, 0, 230), qRgba(0, 0, 0, 51)},
        {1017, qRgb(255, 255, 255), qRgb(29, 29, 30)},
        {1018, qRgba(50, 50, 50, 100), qRgba(255, 255, 255, 100)},
        {1019, qRgb(255, 142, 135), qRgb(255, 142, 135)},
};

struct CursorShape
{
    const char *file;
    int hotX;
    int hotY;
};

// Indexed by cursor kind; entries 5 and 6 share a picture, and 6 is drawn flipped.
constexpr CursorShape kCursorShapes[] = {
        {":/svg/cursors/move.svg", 14, 14},      {":/svg/cursors/hand_close.svg", 14, 5},
        {":/svg/cursors/hand_open.svg", 14, 5},  {":/svg/cursors/resize_v.svg", 14, 12},
        {":/svg/cursors/resize_h.svg", 14, 12},  {":/svg/cursors/resize.svg", 14, 12},
        {":/svg/cursors/resize.svg", 14, 12},    {":/svg/cursors/rotate_tl.svg", 14, 12},
        {":/svg/cursors/rotate_tr.svg", 14, 12}, {":/svg/cursors/rotate_bl.svg", 14, 12},
        {":/svg/cursors/rotate_br.svg", 14, 12}, {":/svg/cursors/blur.svg", -1, -1},
};
// Index into kCursorShapes of the entry that is drawn mirrored.
constexpr int kMirroredResizeCursor = 6;
} // namespace

Style::Style(bool dark, QObject *parent)
    : OrbStyle(parent)
    , m_dark(dark)
{}

QString Style::id() const
{
    return m_dark ? QStringLiteral("DarkStyle") : QStringLiteral("LightStyle");
}

bool Style::isDarkTheme() const
{
    return m_dark;
}

QColor Style::color(int role) const
{
    // A linear search; as each role is listed once, the first match is the only one.
    for (const ThemeColour &entry : kApplicationColours) {
        if (entry.role == role)
            return QColor::fromRgba(m_dark ? entry.dark : entry.light);
    }
    // Roles missing from the table, including any the framework asks for, get the base style's
    // answer.
    return OrbStyle::color(role);
}

QCursor Style::cursor(int kind)
{
    // Outside the table's range the result is a default QCursor.
    if (kind < 0 || kind >= int(std::size(kCursorShapes)))
        return QCursor();
    const CursorShape &shape = kCursorShapes[kind];
    QPixmap pixmap(QString::fromLatin1(shape.file));
    if (kind == kMirroredResizeCursor)
        pixmap = pixmap.transformed(QTransform::fromScale(-1, 1), Qt::FastTransformation);
    // QCursor moves a negative hot spot to the pixmap's centre, which is what the last entry
    // relies on.
    return QCursor(pixmap, shape.hotX, shape.hotY);
}

void Style::polishGraphicsView(QWidget *view, int styleType)
{
    // The style type does not change the result.
    Q_UNUSED(styleType)
    if (!view)
        return;
    // The colour is read once, into a fixed style sheet, so a later theme change needs this to be
    // called again.
    view->setStyleSheet(QStringLiteral("QGraphicsView {    border:0px;    background-color: %0;    "
                                       "padding: 0px;}")
                                .arg(currentStyle()->color(1015).name()));
}

// Saves a swatch sheet of both application themes: every colour role they answer, with its number
// and value, over a checkerboard where it is translucent, then the theme's artwork on the
// window colour (tinted pictures in the icon colour, as the button painter shows them) and the
// cursor set. Run it under QT_SCALE_FACTOR 1 and 2; the device pixel ratio names the files.
//
//   themeshots OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QWidget>

#include "core/utils.h"
#include "painting/orbpainting.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"

namespace {

// Each theme gets one column this wide: the dark theme starts at x 0 and the light one at this
// width, and the widget is two columns wide.
constexpr int sheetColumnWidth = 540;
constexpr int sheetRowHeight = 22;
constexpr int sheetMargin = 16;

// A resource picture and whether renderPicture recolours it with the theme's icon colour before it
// is drawn.
struct SheetPicture
{
    const char *path;
    bool tinted;
};

// Order matters: main reads entries 6 to 9 as the four title-bar pictures for its zoomed sheet, so
// moving entries changes what that sheet shows.
constexpr SheetPicture sheetPictures[] = {
        {":/appicon.svg", false},
        {":/svg/messagebox-error.svg", false},
        {":/svg/messagebox-info.svg", false},
        {":/svg/messagebox-question.svg", false},
        {":/svg/style-dark.svg", true},
        {":/svg/style-light.svg", true},
        {":/svg/titlebar-minimize.svg", true},
        {":/svg/titlebar-maximize.svg", true},
        {":/svg/titlebar-restore.svg", true},
        {":/svg/titlebar-close.svg", true},
};

// Roles 0 to 21 and 1000 to 1019, 42 in all. The constructor sizes the widget from this count and
// paintTheme draws one row per entry, so both follow any change here.
QList<int> sheetRoles()
{
    QList<int> roles;
    for (int role = 0; role <= 21; ++role)
        roles.append(role);
    for (int role = 1000; role <= 1019; ++role)
        roles.append(role);
    return roles;
}

QString colourText(const QColor &colour)
{
    // Roles a style does not answer come back invalid; the row then shows only the checkerboard
    // and this word.
    if (!colour.isValid())
        return QStringLiteral("invalid");
    // name() gives only the red, green and blue digits, so alpha is printed after them, as in
    // "#ff0000  a128".
    return QStringLiteral("%1  a%2").arg(colour.name()).arg(colour.alpha());
}

// Renders into a transparent image of the picture's default size times the ratio, then sets that
// ratio on the image so it reports its logical size: a 16 by 16 picture at ratio 2 becomes 32 by
// 32 device pixels, drawn 16 by 16. An invalid tint leaves the picture as drawn.
QImage renderPicture(const QString &path, qreal ratio, const QColor &tint)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (tint.isValid())
        OrbPainting::colorizeImage(image, tint);
    image.setDevicePixelRatio(ratio);
    return image;
}

class SwatchSheet : public QWidget
{
public:
    SwatchSheet()
    {
        const int rows = sheetRoles().size();
        // With 42 roles this is 2 * 16 + 44 * 22 + 130 = 1130 pixels high; the two extra rows
        // cover the title row, and 130 leaves space for the artwork and cursor rows.
        resize(2 * sheetColumnWidth, 2 * sheetMargin + (rows + 2) * sheetRowHeight + 130);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintTheme(painter, m_dark, 0);
        paintTheme(painter, m_light, sheetColumnWidth);
    }

private:
    // Every position is offset by left, so one routine paints either column.
    void paintTheme(QPainter &painter, const Style &style, int left) const
    {
        const QRect column(left, 0, sheetColumnWidth, height());
        painter.fillRect(column, style.color(OrbStyle::CL_Window_Base));
        painter.setPen(style.defaultTextColor());
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(12);
        painter.setFont(font);
        int y = sheetMargin;
        painter.drawText(left + sheetMargin, y + 14,
                         style.id() + QStringLiteral("  ") + style.name());
        // The title row is 4 pixels taller than a role row.
        y += sheetRowHeight + 4;
        for (int role : sheetRoles()) {
            const QColor colour = style.color(role);
            const QRect swatch(left + sheetMargin, y, 60, sheetRowHeight - 4);
            // The checkerboard goes under the swatch so translucent colours show it through.
            drawCheckerboard(&painter, swatch, 5);
            if (colour.isValid())
                painter.fillRect(swatch, colour);
            // Text sits at y + 14 within each 22-pixel row, beside the 60-pixel swatch.
            painter.drawText(swatch.right() + 10, y + 14,
                             QStringLiteral("%1  %2").arg(role).arg(colourText(colour)));
            y += sheetRowHeight;
        }

        // The artwork, one row: tinted pictures take the icon colour.
        y += 10;
        int x = left + sheetMargin;
        const QColor tint = style.color(Style::CL_Icon);
        for (const SheetPicture &picture : sheetPictures) {
            const QImage image =
                    renderPicture(QString::fromLatin1(picture.path), devicePixelRatioF(),
                                  picture.tinted ? tint : QColor());
            // Logical size is pixel size over the ratio, so wrapping and spacing are the same at
            // every scale factor.
            const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
            // A picture that would cross the column's right margin starts a new row 70 pixels
            // lower.
            if (x + size.width() > left + sheetColumnWidth - sheetMargin) {
                x = left + sheetMargin;
                y += 70;
            }
            painter.drawImage(QPointF(x, y), image);
            x += int(size.width()) + 8;
        }

        // The cursor set as the pointer shows it.
        y += 70;
        x = left + sheetMargin;
        for (int kind = 0; kind <= 11; ++kind) {
            const QCursor cursor = Style::cursor(kind);
            // Twelve cursor kinds, 34 pixels apart; the red 3 by 3 square is centred on each hot
            // spot, where the pointer actually points.
            painter.drawPixmap(x, y, cursor.pixmap());
            painter.fillRect(
                    QRect(x + cursor.hotSpot().x() - 1, y + cursor.hotSpot().y() - 1, 3, 3),
                    QColor(255, 0, 0));
            x += 34;
        }
    }

    DarkStyle m_dark;
    LightStyle m_light;
};

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Exactly one argument is accepted; a usage error exits with 2, apart from 1, which means a
    // file was not saved.
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: themeshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);

    SwatchSheet sheet;
    sheet.show();
    // Lets the shown widget settle before its device pixel ratio is read for the file name and it
    // is grabbed.
    QCoreApplication::processEvents();
    // The ratio goes into the file name as a number, giving theme-sheet_dpr1.png or
    // theme-sheet_dpr2.png.
    const QString path = QDir(folder).filePath(
            QStringLiteral("theme-sheet_dpr%1.png").arg(sheet.devicePixelRatioF()));
    const bool saved = sheet.grab().save(path);
    QTextStream(stdout) << (saved ? "saved " : "NOT saved ") << path << '\n';

    // The title-bar icons at 1, 1.5 and 2, four times enlarged pixel for pixel: their strokes
    // should sit on whole pixels at 1 and 2.
    QImage zoom(4 * 40 * 4 * 2, 4 * 40 * 3 * 2, QImage::Format_ARGB32_Premultiplied);
    // 1280 by 960 pixels: three rows, one per ratio, and four cells per row, each 320 pixels
    // square.
    zoom.fill(Qt::white);
    {
        QPainter painter(&zoom);
        const qreal ratios[] = {1.0, 1.5, 2.0};
        for (int row = 0; row < 3; ++row) {
            int x = 0;
            // Entries 6 to 9 are the title-bar pictures, tinted black so they show on the white
            // sheet.
            for (int index = 6; index < 10; ++index) {
                QImage icon = renderPicture(QString::fromLatin1(sheetPictures[index].path),
                                            ratios[row], QColor(Qt::black));
                // Resetting the ratio to 1 makes the target size count raw device pixels, each
                // enlarged to a 4 by 4 block: a picture 24 device pixels wide at ratio 1.5 is
                // drawn 96 wide.
                icon.setDevicePixelRatio(1);
                painter.drawImage(QRect(x, row * 4 * 80, icon.width() * 4, icon.height() * 4),
                                  icon);
                x += 4 * 80;
            }
        }
    }
    const QString zoomPath = QDir(folder).filePath(QStringLiteral("titlebar-zoom.png"));
    const bool zoomSaved = zoom.save(zoomPath);
    QTextStream(stdout) << (zoomSaved ? "saved " : "NOT saved ") << zoomPath << '\n';
    // Exits with 0 only when both files were saved.
    return saved && zoomSaved ? 0 : 1;
}

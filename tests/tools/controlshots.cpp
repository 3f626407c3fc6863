// Drives the canvas controls on the real canvas view and saves what the view shows: the frame
// of a turned picture, the crop frame with its grid and area selections, plus the controls'
// artwork. Run it under QT_SCALE_FACTOR 1 and 2; the device pixel ratio names the files.
//
//   controlshots OUTPUT_FOLDER

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <QUndoStack>

#include "app/application.h"
#include "canvas/controlareaselection.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/controlresize.h"
#include "canvas/dotitemhandle.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "graphics/shadow.h"
#include "support/controlfixture.h"
#include "support/testenvironment.h"

namespace {

// With the name "crop_grid" this gives "crop_grid_dpr2.png" at ratio 2 and "crop_grid_dpr1.5.png"
// at ratio 1.5.
QString shotName(const QString &folder, const QString &name, const QWidget *widget)
{
    return QDir(folder).filePath(
            QStringLiteral("%1_dpr%2.png").arg(name).arg(widget->devicePixelRatioF()));
}

// Prints whether each file was written; main combines every result into its exit code.
bool save(const QPixmap &pixmap, const QString &path)
{
    const bool saved = pixmap.save(path);
    QTextStream(stdout) << (saved ? "saved " : "NOT saved ") << path << '\n';
    return saved;
}

// A picture that stands out from the background picture, so the frames read clearly.
QImage itemPicture()
{
    QImage picture(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(20, 150, 140));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawLine(0, 0, 300, 200);
    painter.setBrush(QColor(240, 80, 60));
    painter.drawEllipse(QPointF(150, 100), 50, 50);
    return picture;
}

GraphicsItem *turnedPicture(ControlFixture &fixture)
{
    // The 30 passed here matches the QTransform().rotate(30) used for the crop drag below.
    GraphicsItem *item = fixture.addPicture(QSize(300, 200), QRectF(260, 180, 300, 200), 30);
    item->object()->setValue(PropertyKey::Image, itemPicture());
    Shadow::Data shadow;
    shadow.enabled = true;
    item->object()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    return item;
}

// Seven icons in 48-unit cells, each drawn 32×32 with an 8-unit margin. The sheet is 336×48
// logical units, for example 672×96 pixels at ratio 2, and setting the ratio keeps the painter
// working in logical units.
QPixmap artworkSheet(qreal ratio)
{
    const QStringList names{QStringLiteral("crop"),   QStringLiteral("center"),
                            QStringLiteral("cancel"), QStringLiteral("apply"),
                            QStringLiteral("remove"), QStringLiteral("cut"),
                            QStringLiteral("copy")};
    const int cell = 48;
    QPixmap sheet(QSize(cell * names.size(), cell) * ratio);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int index = 0; index < names.size(); ++index) {
        QSvgRenderer renderer(QStringLiteral(":/svg/%1.svg").arg(names.at(index)));
        renderer.render(&painter, QRectF(index * cell + 8, 8, 32, 32));
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    Application app(argc, argv);
    app.createOpenGLContext();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: controlshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);
    // Every save is combined with &=, so one failed file makes the exit code 1 while the remaining
    // shots are still taken.
    bool saved = true;

    {
        // Scoped, so this fixture is gone before the selection fixtures are built.
        ControlFixture fixture(QSize(800, 600), QSize(900, 700));
        turnedPicture(fixture);
        QCoreApplication::processEvents();
        saved &= save(fixture.view()->grab(),
                      shotName(folder, QStringLiteral("resize_rotate"), fixture.view()));

        // The crop frame over the turned picture, pulled in from its top-left corner.
        emit qobject_cast<ControlItem *>(fixture.scene()->control(RenderEngine::ControlItemId))
                ->crop();
        auto *crop =
                qobject_cast<ControlCrop *>(fixture.scene()->control(RenderEngine::ControlCropId));
        const QPointF corner = crop->resizeControl()->handle(4)->scenePos();
        // The (60,40) pull is turned by 30 degrees to about (32.0, 64.6) in scene units, so it
        // runs along the turned picture's own axes.
        fixture.drag(corner, corner + QTransform().rotate(30).map(QPointF(60, 40)));
        QCoreApplication::processEvents();
        saved &= save(fixture.view()->grab(),
                      shotName(folder, QStringLiteral("crop_grid"), fixture.view()));
        crop->setZoom(40);
        QCoreApplication::processEvents();
        saved &= save(fixture.view()->grab(),
                      shotName(folder, QStringLiteral("crop_zoom40"), fixture.view()));
    }
    for (const auto type :
         {Enums::SelectionType::RectangleSelection, Enums::SelectionType::EllipseSelection,
          Enums::SelectionType::LassoSelection}) {
        // A new fixture for each type, so no earlier selection shows in the shot.
        ControlFixture fixture(QSize(800, 600), QSize(900, 700));
        fixture.document()->setTool(Enums::Tool::SelectionArea);
        auto *area = qobject_cast<ControlAreaSelection *>(
                fixture.scene()->control(RenderEngine::ControlAreaSelectionId));
        area->setSelectionType(int(type));
        if (type == Enums::SelectionType::LassoSelection) {
            // The press is at (150,150) and the 61 moves trace a five-lobed loop around (350,300)
            // with radius between 100 and 180. Steps 0 and 60 both land on (490,300), where the
            // release closes the loop.
            fixture.press(QPointF(150, 150));
            for (int step = 0; step <= 60; ++step) {
                const double angle = step * 2 * M_PI / 60;
                const double radius = 140 + 40 * std::sin(angle * 5);
                fixture.move(
                        QPointF(350 + radius * std::cos(angle), 300 + radius * std::sin(angle)));
            }
            fixture.release(QPointF(490, 300));
        } else {
            fixture.drag(QPointF(150, 120), QPointF(520, 400));
        }
        QCoreApplication::processEvents();
        const QString name =
                type == Enums::SelectionType::RectangleSelection ? QStringLiteral("area_rectangle")
                : type == Enums::SelectionType::EllipseSelection ? QStringLiteral("area_ellipse")
                                                                 : QStringLiteral("area_lasso");
        saved &= save(fixture.view()->grab(), shotName(folder, name, fixture.view()));
    }
    // The artwork sheet is drawn at the application's ratio, so its file name carries the same dpr
    // as the view shots.
    const qreal ratio = qApp->devicePixelRatio();
    saved &= save(artworkSheet(ratio),
                  QDir(folder).filePath(QStringLiteral("artwork_dpr%1.png").arg(ratio)));
    return saved ? 0 : 1;
}

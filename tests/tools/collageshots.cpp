// Shows photo frames and collages in the real canvas view and saves what the view shows, for
// looking at, into the folder LUMOGRAPH_SHOTS_DIR names. Run it with QT_SCALE_FACTOR set to see
// other scales.
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/shadow.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"

namespace {

// Paints a sky gradient from darker at the top to lighter at 70% of the height, a sun, and a hill
// path filled in the ground colour; 1600×1100 puts the sun at (1120, 308) with a 110 radius. The
// gradient fills the whole RGB32 image, so no unpainted pixels remain.
QImage landscape(const QSize &size, const QColor &sky, const QColor &ground)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.darker(130));
    gradient.setColorAt(0.7, sky.lighter(140));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 150));
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.28), size.height() * 0.1,
                        size.height() * 0.1);
    painter.setBrush(ground);
    QPainterPath hills(QPointF(0, size.height()));
    hills.lineTo(0, size.height() * 0.65);
    hills.cubicTo(size.width() * 0.3, size.height() * 0.5, size.width() * 0.5, size.height() * 0.8,
                  size.width(), size.height() * 0.62);
    hills.lineTo(size.width(), size.height());
    painter.drawPath(hills);
    return image;
}

class Shots
{
public:
    explicit Shots(WorkplaceView *view)
        : m_view(view)
    {}

    // Fits the canvas rectangle plus a 20-unit margin on each side into the view, then handles
    // pending events so the view has repainted before it is grabbed.
    void take(const QString &name)
    {
        RenderEngine *engine = qobject_cast<RenderEngine *>(m_view->scene());
        m_view->fitInView(engine->canvasRect().adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);
        QCoreApplication::processEvents();
        saveScreenshot(m_view->grab().toImage(), name);
    }

private:
    WorkplaceView *m_view;
};

// Each of the five presets is saved under its own name. A colour frame with shadow and rounded
// corners follows, then a blurred picture frame of size 120, and the frame ends as NoFrame.
void frames(Document *document, Shots *shots)
{
    GraphicsObject *frame = document->renderEngine()->frameLayer()->object();
    frame->setValue(PropertyKey::Size, 70);
    frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::PresetFrame));
    for (const char *preset : {"frame_2", "frame_3", "frame_5", "frame_6", "frame_8"}) {
        frame->setValue(PropertyKey::FramePreset,
                        QStringLiteral(":/frames/preview/%1.png").arg(QLatin1String(preset)));
        shots->take(QStringLiteral("frame_preset_%1").arg(QLatin1String(preset)));
    }
    Shadow::Data shadow;
    shadow.enabled = true;
    shadow.opacity = 0.6;
    frame->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    frame->setValue(PropertyKey::RoundedCorners, 60);
    frame->setValue(PropertyKey::OutlineColor, QColor(242, 236, 224));
    frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::ColorFrame));
    shots->take(QStringLiteral("frame_colour_shadow"));
    frame->setValue(PropertyKey::Blur, 80);
    frame->setValue(PropertyKey::Size, 120);
    frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::ImageFrame));
    shots->take(QStringLiteral("frame_picture_shadow"));
    frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::NoFrame));
}

void collages(Document *document, WorkplaceView *view, Shots *shots, const QString &pictureFolder)
{
    QStringList pictures;
    const QColor skies[] = {QColor(70, 120, 200), QColor(220, 120, 60), QColor(120, 80, 160),
                            QColor(40, 150, 150), QColor(200, 70, 90)};
    // Five pictures of differing shapes: picture i is 1200+200i by 900−60i, from 1200×900 up to
    // 2000×660, with ground green rising by 20 per picture.
    for (int i = 0; i < 5; ++i) {
        const QString path = QDir(pictureFolder).filePath(QStringLiteral("p%1.png").arg(i));
        landscape(QSize(1200 + 200 * i, 900 - 60 * i), skies[i], QColor(60, 110 + 20 * i, 60))
                .save(path);
        pictures << path;
    }

    // The collage layer is handed to the document, given the first template, and then fed the
    // document's root pixmap.
    document->setTool(Enums::Tool::CollageMaker);
    auto *layer = new GraphicsCollageLayer();
    document->setCollageLayer(layer);
    const QList<Collage::Setting> templates = collageTemplates();
    layer->setSetting(templates.at(0));
    layer->updateRootPixmap(document->grabRootPixmap());

    // Each entry picks a template by its position in collageTemplates(), how many cells to fill,
    // and the colour and width passed to setColor() and setFrameSize().
    const struct
    {
        int row;
        int filled;
        QColor colour;
        int width;
    } layouts[] = {{1, 3, Qt::white, 24},  {4, 5, QColor(250, 250, 250), 16},
                   {7, 9, Qt::black, 12},  {10, 6, QColor(40, 40, 40), 20},
                   {11, 4, Qt::white, 10}, {12, 3, Qt::white, 30},
                   {13, 2, Qt::white, 2},  {14, 7, Qt::white, 2}};
    for (const auto &layout : layouts) {
        layer->setColor(layout.colour);
        layer->setFrameSize(layout.width);
        layer->setSetting(templates.at(layout.row));
        // Fills cells 1 through filled−1 and gives no picture to cell 0 here; pictures cycle by
        // cell % 5, so with filled 9, cell 8 gets p3.png.
        for (int cell = 1; cell < layout.filled; ++cell)
            layer->addImage(cell, pictures.at(cell % pictures.size()));
        // Each shot is named after its template's preview file name without folder or extension.
        shots->take(QFileInfo(templates.at(layout.row).preview).baseName());
    }

    // The pointer over a cell outlines it.
    layer->setSetting(templates.at(10));
    view->fitInView(layer->sceneBoundingRect().adjusted(-20, -20, 20, 20), Qt::KeepAspectRatio);
    // The real pointer, so the window system's own moves agree with it.
    QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(3500, 1100))));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    shots->take(QStringLiteral("collage_09H_hovered"));

    // A framed picture keeps its frame in its cell; the collage gets no second one around it.
    GraphicsObject *frame = document->renderEngine()->frameLayer()->object();
    frame->setValue(PropertyKey::Size, 60);
    frame->setValue(PropertyKey::OutlineColor, QColor(230, 190, 40));
    frame->setValue(PropertyKey::FrameType, QVariant::fromValue(GraphicsLayer::ColorFrame));
    layer->setSetting(templates.at(0));
    layer->setColor(Qt::white);
    layer->setFrameSize(16);
    layer->setSetting(templates.at(1));
    layer->addImage(1, pictures.at(1));
    shots->take(QStringLiteral("collage_framed_picture"));
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    Application app(argc, argv);
    app.createOpenGLContext();
    auto *style = new DarkStyle(&app);
    styleManager()->registerStyle(style);
    styleManager()->setCurrentStyle(style->id());

    WorkplaceView view;
    view.resize(960, 720);
    view.show();
    Document *document = app.createDocument();
    document->createRenderEngine(&view);
    document->createProject(QStringLiteral("/tmp/shots.png"),
                            landscape(QSize(1600, 1100), QColor(80, 140, 210), QColor(70, 130, 60)),
                            false);
    Shots shots(&view);
    frames(document, &shots);

    // The folder and its pictures exist until main returns, after collages() has used them.
    QTemporaryDir pictureFolder;
    collages(document, &view, &shots, pictureFolder.path());
    // Returns 0 whatever saveScreenshot() did with each shot.
    return 0;
}

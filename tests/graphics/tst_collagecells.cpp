/*
 * Drives CollageItem cells through a real QGraphicsView and checks how a cell fits, pans, zooms,
 * takes drops, starts drags, asks for a picture and paints its placeholder. CellScene puts one
 * cell with index 4 on a scene. It turns scene points into mouse, wheel and drop events on the
 * view's viewport, and renders the whole scene rect into an image so pixel checks can go through
 * toImage. Helpers build PNG bytes with a declared size, raw collage drag payloads and a timer
 * that answers modal file dialogs. initTestCase must run first: it makes current the style whose
 * colours the painting tests compare against.
 */
#include <QDrag>
#include <QFileDialog>
#include <QGraphicsView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <functional>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "core/collagedraginfo.h"
#include "graphics/clipshape.h"
#include "graphics/collageitem.h"
#include "graphics/pixmapshape.h"
#include "styles/orbstylemanager.h"
#include "support/canvastest.h"
#include "support/cpuclock.h"
#include "support/dialoganswer.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "support/userinput.h"
#include "theme/darkstyle.h"

namespace {

QPainterPath rectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// RGB32 has no alpha channel, so the pixmap is opaque and rendered pixels compare exactly with the
// fill colour.
QPixmap filledPixmap(const QSize &size, const QColor &colour = Qt::darkGreen)
{
    return QPixmap::fromImage(CanvasTest::filledImage(size, colour, QImage::Format_RGB32));
}

// Serialises a CollageDragInfo through toMimeData and keeps only the bytes of the collage format,
// so drop rows can send, cut or extend the raw payload; the unique_ptr frees the mime data once
// the bytes are copied out.
QByteArray collagePayload(int index)
{
    CollageDragInfo info;
    info.index = index;
    info.name = info.imagePath = QStringLiteral("/pictures/cell.png");
    const std::unique_ptr<QMimeData> data(info.toMimeData());
    return data->data(QStringLiteral("orbclip/collageitem"));
}

// A view at scale 1 on a scene holding one cell, its outline given in scene coordinates.
class CellScene
{
public:
    // Uses the given scene if there is one and otherwise owns a fresh one; m_ownScene is declared
    // before m_scene, so it exists when m_scene is initialised from it. After addItem the scene
    // owns the cell, whose index 4 the signal checks expect. The 760 x 560 scene rect fits inside
    // the 780 x 580 view with scroll bars off, so no scrolling shifts scene points between calls.
    explicit CellScene(const QRectF &outline, QGraphicsScene *scene = nullptr)
        : m_ownScene(scene ? nullptr : new QGraphicsScene)
        , m_scene(scene ? scene : m_ownScene.get())
        , cell(new CollageItem(4, nullptr))
    {
        m_scene->addItem(cell);
        cell->setCellPath(rectPath(outline));
        cell->setIconCentre(outline.center());
        m_scene->setSceneRect(-20, -20, 760, 560);
        view.setScene(m_scene);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(780, 580);
        view.show();
    }

    // Detaches the scene before the view goes; a scene passed in outlives this object and keeps
    // the cell.
    ~CellScene() { view.setScene(nullptr); }

    PixmapShape *picture() const { return cell->pixmapShape(); }

    // Presses and releases report the left button as the event's own button, while moves report
    // none; buttons carries the held state, so a move with Qt::LeftButton drags and one with
    // Qt::NoButton hovers.
    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        CanvasTest::sendMouse(&view, type, scenePos, button, buttons);
    }

    // delta is in eighths of a degree, as QWheelEvent has it, so 120 is one notch; the tests below
    // zoom in with positive values and out with negative ones.
    void wheel(const QPointF &scenePos, int delta)
    {
        const QPoint local = view.mapFromScene(scenePos);
        QWheelEvent event(local, view.viewport()->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // A drag entering the view at the point and dropped there; whether the drop was taken.
    bool drop(const QPointF &scenePos, QMimeData *data)
    {
        return dropData(view.viewport(), view.mapFromScene(scenePos), data,
                        Qt::CopyAction | Qt::MoveAction);
    }

    // The image is the size of the scene rect and render maps that rect onto all of it, so one
    // image pixel is one scene unit shifted by the rect's corner (-20, -20); toImage applies that
    // shift, so scene (20, 20) is image (40, 40).
    QImage render()
    {
        QImage image(m_scene->sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_scene->render(&painter, QRectF(), m_scene->sceneRect());
        return image;
    }

    QPointF toImage(const QPointF &scenePos) const
    {
        return scenePos - m_scene->sceneRect().topLeft();
    }

private:
    // Set only when the constructor made its own scene; destroying it deletes the scene and the
    // cell with it.
    std::unique_ptr<QGraphicsScene> m_ownScene;
    QGraphicsScene *m_scene;

public:
    QGraphicsView view;
    // Owned by the scene; valid for the lifetime of this CellScene.
    CollageItem *cell;
};

// Answers every modal open dialog while it lives with the file, or cancels for an empty path.
std::unique_ptr<QTimer> answerFileDialogs(const QString &file, bool *asked)
{
    // Polls rather than waiting for a signal because the dialog's exec runs its own event loop
    // inside the tested click, and a 10 ms timer still fires there.
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    // The lambda writes through asked, so the flag must outlive the returned timer; destroying the
    // timer ends the polling.
    QObject::connect(poll.get(), &QTimer::timeout, [file, asked] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *asked = true;
        if (file.isEmpty()) {
            dialog->reject();
        } else {
            acceptFileDialog(dialog, file);
        }
    });
    poll->start();
    return poll;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &payload)
{
    // PNG chunk layout: a 4-byte big-endian length of the payload alone, then type and payload,
    // then a big-endian CRC over type and payload together. An empty payload, as for IEND, gives
    // length zero.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), chunk.data());
    chunk += type + payload;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(TestPictures::pngCrc32(type + payload), crc.data());
    return chunk + crc;
}

// A PNG whose header declares the size and whose one data chunk holds almost nothing: the
// reader knows the size from the header alone and would decode only when asked.
QByteArray declaredPng(const QSize &size)
{
    // IHDR is 13 bytes: big-endian width and height, then bit depth and colour type; the last
    // three bytes stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // qCompress puts a 4-byte length in front of its zlib stream, and mid(4) drops it so IDAT
    // holds only the stream. 64 bytes are nowhere near 40000 x 40000 RGBA, so only the header is
    // readable.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", {});
}

// A per-axis tolerance of 0.01 absorbs floating-point error in products such as 0.544 * 1000.
bool closeTo(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01;
}

QString describe(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

} // namespace

class TestCollageCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pictureCoversTheOutline_data();
    void pictureCoversTheOutline();
    void panningStopsAtTheEdges();
    void wheelZoomsAboutThePointer();
    void zoomingOutAtACornerKeepsTheCellCovered();
    void newOutlineFitsAgain();
    void emptyCellKeepsItsNames();
    void swapContentExchangesEverything();
    void imagePath_data();
    void imagePath();
    void hoverReportsTheCell();
    void drops_data();
    void drops();
    void folderDropTakesTheFirstPictureQuickly();
    void draggingOutStartsACollageDrag();
    void clickOnEmptyCellAsksForAPicture_data();
    void clickOnEmptyCellAsksForAPicture();
    void placeholderPainting();
    void smallCellHasNoDashedLine();
    void renderingHidesPlaceholders();
    void paintsAtDevicePixelRatios_data();
    void paintsAtDevicePixelRatios();

private:
    QTemporaryDir m_files;
};

// The painting tests read colours through currentStyle(), so this style must be current before any
// of them; m_files receives the files written at run time.
void TestCollageCells::initTestCase()
{
    auto *style = new DarkStyle(qApp);
    styleManager()->registerStyle(style);
    QVERIFY(styleManager()->setCurrentStyle(style->id()));
    QVERIFY(m_files.isValid());
}

// Expected cover fit: scale is the larger of outline width / picture width and outline height /
// picture height, and the picture is centred, so position is (outline size - scaled size) / 2 in
// cell coordinates. Height decides: max(1632/4000, 1632/3000) = 0.544 gives 2176 x 1632 and x =
// (1632 - 2176) / 2 = -272.
void TestCollageCells::pictureCoversTheOutline_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("outline");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("position");

    QTest::newRow("height decides")
            << QSize(4000, 3000) << QRectF(0, 0, 1632, 1632) << 0.544 << QPointF(-272, 0);
    // Width decides: max(800/1000, 400/3000) = 0.8 gives 800 x 2400, so y = (400 - 2400) / 2 =
    // -1000. Tiny: max(50, 30) = 50 grows 10 x 10 to 500 x 500, so y = -100.
    QTest::newRow("width decides")
            << QSize(1000, 3000) << QRectF(0, 0, 800, 400) << 0.8 << QPointF(0, -1000);
    QTest::newRow("tiny picture grows")
            << QSize(10, 10) << QRectF(0, 0, 500, 300) << 50.0 << QPointF(0, -100);
    // The cell moves to (300, 40), yet the picture position stays relative to the cell: max(0.5,
    // 1) = 1 and x = (100 - 200) / 2 = -50.
    QTest::newRow("outline away from the origin")
            << QSize(200, 100) << QRectF(300, 40, 100, 100) << 1.0 << QPointF(-50, 0);
}

void TestCollageCells::pictureCoversTheOutline()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, outline);
    QFETCH(double, scale);
    QFETCH(QPointF, position);

    CollageItem cell(0, nullptr);
    cell.setCellPath(rectPath(outline));
    // setCellPath moves the cell to the outline's top-left corner, so positions below are relative
    // to it.
    QCOMPARE(cell.pos(), outline.topLeft());
    cell.setCellPixmap(filledPixmap(picture));
    QVERIFY(cell.hasImage());
    PixmapShape *shown = cell.pixmapShape();
    // scale and fitScale agree right after a pixmap is set, before any zoom.
    QVERIFY(qAbs(shown->scale() - scale) < 1e-9);
    QVERIFY(qAbs(shown->fitScale() - scale) < 1e-9);
    QVERIFY2(closeTo(shown->pos(), position), qPrintable(describe(shown->pos())));
    // The bounding rect is the unscaled picture size at the origin.
    QCOMPARE(cell.boundingRect(), QRectF(QPointF(0, 0), picture));
}

void TestCollageCells::panningStopsAtTheEdges()
{
    // 0.544 of 1000 x 750 is 544 x 408: the picture starts at x -68 and pans between -136 and 0.
    CellScene scene(QRectF(0, 0, 408, 408));
    scene.cell->setCellPixmap(filledPixmap({1000, 750}));
    PixmapShape *picture = scene.picture();
    QVERIFY(closeTo(picture->pos(), {-68, 0}));

    // Dragging inside the cell pans by the pointer's travel: 150 - 200 = -50 moves x from -68 to
    // -118, while y stays 0 because the 408-high picture exactly fills the cell.
    scene.mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    scene.mouse(QEvent::MouseMove, {150, 200}, Qt::LeftButton);
    QVERIFY2(closeTo(picture->pos(), {-118, 0}), qPrintable(describe(picture->pos())));
    // A travel of -180 would reach -248, past -136 where the right edges meet, so x clamps there;
    // y stays clamped at 0.
    scene.mouse(QEvent::MouseMove, {20, 260}, Qt::LeftButton);
    QVERIFY2(closeTo(picture->pos(), {-136, 0}), qPrintable(describe(picture->pos())));
    // A travel of +190 would give 122, clamped to 0 where the left edges meet.
    scene.mouse(QEvent::MouseMove, {390, 120}, Qt::LeftButton);
    QVERIFY2(closeTo(picture->pos(), {0, 0}), qPrintable(describe(picture->pos())));
    scene.mouse(QEvent::MouseButtonRelease, {390, 120}, Qt::NoButton);
    QVERIFY(closeTo(picture->pos(), {0, 0}));
}

void TestCollageCells::wheelZoomsAboutThePointer()
{
    CellScene scene(QRectF(0, 0, 408, 408));
    scene.cell->setCellPixmap(filledPixmap({1000, 750}));
    PixmapShape *picture = scene.picture();
    const QPointF fitted = picture->pos();

    // Already at the cover scale: zooming out changes nothing.
    scene.wheel({200, 200}, -120);
    QCOMPARE(picture->scale(), 0.544);
    QCOMPARE(picture->pos(), fitted);

    const QPointF pointer(250, 180);
    const QPointF underPointer = picture->mapFromScene(pointer);
    // One notch in raises 0.544 to 0.644 and keeps the picture point under the pointer fixed,
    // which mapFromScene before and after compares.
    scene.wheel(pointer, 120);
    QVERIFY(qAbs(picture->scale() - 0.644) < 1e-9);
    QVERIFY2(closeTo(picture->mapFromScene(pointer), underPointer),
             qPrintable(describe(picture->mapFromScene(pointer))));
    // 120 more notches would go far past 10, yet the scale stops at 10.0.
    for (int step = 0; step < 120; ++step)
        scene.wheel(pointer, 120);
    QCOMPARE(picture->scale(), 10.0);
}

void TestCollageCells::zoomingOutAtACornerKeepsTheCellCovered()
{
    CellScene scene(QRectF(0, 0, 408, 408));
    scene.cell->setCellPixmap(filledPixmap({1000, 750}));
    PixmapShape *picture = scene.picture();
    // Five notches in make the picture larger than the cell, so it can pan both ways.
    for (int step = 0; step < 5; ++step)
        scene.wheel({200, 200}, 120);
    // Pan to the far corner, then zoom out at the picture's own origin.
    scene.mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    scene.mouse(QEvent::MouseMove, {400, 400}, Qt::LeftButton);
    scene.mouse(QEvent::MouseButtonRelease, {400, 400}, Qt::NoButton);
    // A travel of +390 on both axes clamps the picture to its top-left limit, (0, 0).
    QCOMPARE(picture->pos(), QPointF(0, 0));
    for (int step = 0; step < 5; ++step)
        scene.wheel({2, 2}, -120);
    // Zooming out about (2, 2) must still leave the scaled picture over the whole cell; shrinking
    // the cell rect by half a pixel on each side allows for rounding.
    const QRectF covered = picture->mapRectToParent(picture->boundingRect());
    QVERIFY2(covered.contains(QRectF(0, 0, 408, 408).adjusted(0.5, 0.5, -0.5, -0.5)),
             qPrintable(describe(covered.bottomRight())));
}

void TestCollageCells::newOutlineFitsAgain()
{
    CellScene scene(QRectF(0, 0, 408, 408));
    scene.cell->setCellPixmap(filledPixmap({1000, 750}));
    // A zoom made before the new outline is dropped: the picture fits the new outline from
    // scratch.
    scene.wheel({200, 200}, 120);
    scene.cell->setCellPath(rectPath(QRectF(100, 50, 300, 100)));
    PixmapShape *picture = scene.picture();
    QCOMPARE(scene.cell->pos(), QPointF(100, 50));
    // New fit: max(300/1000, 100/750) = 0.3 gives 300 x 225, centred at y = (100 - 225) / 2 =
    // -62.5 in the cell now at (100, 50).
    QVERIFY(qAbs(picture->scale() - 0.3) < 1e-9);
    QVERIFY(closeTo(picture->pos(), {0, -62.5}));
    // An empty outline changes nothing.
    scene.cell->setCellPath(QPainterPath());
    QCOMPARE(scene.cell->pos(), QPointF(100, 50));
}

void TestCollageCells::emptyCellKeepsItsNames()
{
    CollageItem cell(2, nullptr);
    cell.setCellPath(rectPath({0, 0, 200, 200}));
    cell.setCellName(QStringLiteral("/pictures/a.png"));
    cell.setCellPixmap(filledPixmap({300, 300}));
    const double scale = cell.pixmapShape()->scale();
    // Clearing the pixmap keeps both the name and the scale; only hasImage changes.
    cell.setCellPixmap(QPixmap());
    QVERIFY(!cell.hasImage());
    QCOMPARE(cell.cellName(), QStringLiteral("/pictures/a.png"));
    QCOMPARE(cell.pixmapShape()->scale(), scale);
}

void TestCollageCells::swapContentExchangesEverything()
{
    CollageItem left(0, nullptr);
    CollageItem right(1, nullptr);
    left.setCellPath(rectPath({0, 0, 100, 100}));
    right.setCellPath(rectPath({100, 0, 300, 100}));
    left.setCellName(QStringLiteral("left"));
    right.setCellName(QStringLiteral("right"));
    // Only left has a picture, 50 x 50 at scale 2 in its 100 x 100 outline.
    left.setCellPixmap(filledPixmap({50, 50}, Qt::red));

    // After the swap the red picture fits right's 300 x 100 outline: max(300/50, 100/50) = 6, and
    // the names cross over.
    left.swapContent(&right);
    QVERIFY(!left.hasImage());
    QCOMPARE(right.pixmap().toImage().pixel(0, 0), QColor(Qt::red).rgb());
    QCOMPARE(right.pixmapShape()->scale(), 6.0);
    QCOMPARE(left.cellName(), QStringLiteral("right"));
    QCOMPARE(right.cellName(), QStringLiteral("left"));
    // Swapping a cell with itself leaves its picture in place.
    right.swapContent(&right);
    QVERIFY(right.hasImage());
}

// Every row with shown false is a path that gives no picture; "declared" is a marker replaced in
// imagePath by a file written at run time, and "root" is passed as it stands.
void TestCollageCells::imagePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shown");

    QTest::newRow("picture") << TestEnvironment::dataPath("sample.png") << true;
    QTest::newRow("picture with another suffix")
            << TestEnvironment::dataPath("png-with-jpg-extension.jpg") << true;
    QTest::newRow("root") << "root" << false;
    QTest::newRow("empty file") << TestEnvironment::dataPath("empty.png") << false;
    QTest::newRow("truncated") << TestEnvironment::dataPath("truncated.png") << false;
    QTest::newRow("not a picture") << TestEnvironment::dataPath("not-a-picture.png") << false;
    QTest::newRow("declares 40000 x 40000, no data")
            << TestEnvironment::dataPath("huge-declared-size.png") << false;
    QTest::newRow("declares 40000 x 40000") << "declared" << false;
    QTest::newRow("missing") << "/no/such/picture.png" << false;
    QTest::newRow("folder") << TestEnvironment::dataPath(QString()) << false;
    QTest::newRow("empty path") << "" << false;
}

void TestCollageCells::imagePath()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    // Writing the oversized PNG at run time puts a file with a 40000 x 40000 header and almost no
    // data into m_files.
    if (path == QLatin1String("declared")) {
        path = m_files.filePath(QStringLiteral("declared.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(declaredPng({40000, 40000}));
    }
    CollageItem cell(0, nullptr);
    cell.setCellPath(rectPath({0, 0, 100, 100}));
    // Captures Qt messages from here on, so the size warning can be checked after setImagePath.
    MessageCapture messages;
    cell.setImagePath(path);
    QCOMPARE(cell.hasImage(), shown);
    // The path is kept as given even when nothing is shown, the empty path included.
    QCOMPARE(cell.imagePath(), path);
    // Refused on the declared size, before any pixel is decoded.
    if (path.endsWith(QLatin1String("declared.png")))
        QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("too large: 40000 x 40000")));
}

void TestCollageCells::hoverReportsTheCell()
{
    CellScene scene(QRectF(0, 0, 300, 300));
    // Both signals carry the cell's index, 4 from CellScene, as their first argument.
    QSignalSpy entered(scene.cell, &CollageItem::hoverEnter);
    QSignalSpy left(scene.cell, &CollageItem::hoverLeave);
    // Moves with no button are hovers; (150, 150) lies inside the 300 x 300 cell and (500, 400)
    // outside it.
    scene.mouse(QEvent::MouseMove, {150, 150}, Qt::NoButton);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.first().at(0).toInt(), 4);
    scene.mouse(QEvent::MouseMove, {500, 400}, Qt::NoButton);
    QCOMPARE(left.count(), 1);
    QCOMPARE(left.first().at(0).toInt(), 4);
}

// filled puts a picture on the cell first, taken is whether the drop is accepted, added is the
// expected addedImage count and movedFrom the source index expected in moveIndex, or -1 for none.
// A null payload leaves the collage format off, but QByteArray("") is not null, so that row sends
// the format with zero bytes.
void TestCollageCells::drops_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("collagePayload");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("movedFrom");

    const QString picture = TestEnvironment::dataPath("sample.png");
    const QString text = TestEnvironment::dataPath("not-a-picture.png");
    QTest::newRow("picture file") << QStringList{picture} << QByteArray() << false << true << 1
                                  << -1;
    QTest::newRow("picture on a filled cell")
            << QStringList{picture} << QByteArray() << true << true << 1 << -1;
    // The first file is no picture, so the cell passes over it and adds sample.png, ahead of
    // alpha.png.
    QTest::newRow("first picture of several")
            << QStringList{text, picture, TestEnvironment::dataPath("alpha.png")} << QByteArray()
            << false << true << 1 << -1;
    QTest::newRow("no picture among the files")
            << QStringList{text} << QByteArray() << false << false << 0 << -1;
    QTest::newRow("picture over the limit")
            << QStringList{TestEnvironment::dataPath("huge-declared-size.png")} << QByteArray()
            << false << false << 0 << -1;
    // A payload from cell 1 asks for a move from 1 to 4 and loads nothing; one naming cell 4
    // itself is taken but moves nothing.
    QTest::newRow("other cell's picture")
            << QStringList() << collagePayload(1) << true << true << 0 << 1;
    QTest::newRow("own picture back on its cell")
            << QStringList() << collagePayload(4) << true << true << 0 << -1;
    // Negative, empty, cut and overlong payloads are still taken because the format is present,
    // but neither signal follows.
    QTest::newRow("negative index")
            << QStringList() << collagePayload(-3) << false << true << 0 << -1;
    QTest::newRow("empty payload") << QStringList() << QByteArray("") << false << true << 0 << -1;
    QTest::newRow("truncated payload")
            << QStringList() << collagePayload(2).left(6) << false << true << 0 << -1;
    QTest::newRow("payload with trailing bytes")
            << QStringList() << collagePayload(2) + "xx" << false << true << 0 << -1;
    // With both formats the file is added and the move from 0 is requested as well.
    QTest::newRow("both formats") << QStringList{picture} << collagePayload(0) << false << true << 1
                                  << 0;
    QTest::newRow("neither format") << QStringList() << QByteArray() << false << false << 0 << -1;
}

void TestCollageCells::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, collagePayload);
    QFETCH(bool, filled);
    QFETCH(bool, taken);
    QFETCH(int, added);
    QFETCH(int, movedFrom);

    CellScene scene(QRectF(0, 0, 300, 300));
    if (filled)
        scene.cell->setCellPixmap(filledPixmap({300, 300}));
    QSignalSpy addedImage(scene.cell, &CollageItem::addedImage);
    QSignalSpy moveIndex(scene.cell, &CollageItem::moveIndex);
    // Created raw and handed to owner below, so the test keeps it through the whole drop and
    // deletes it at the end.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!collagePayload.isNull())
        data->setData(QStringLiteral("orbclip/collageitem"), collagePayload);
    // With neither URLs nor the collage format, text gives the drag a format the cell does not
    // use.
    if (!data->hasUrls() && collagePayload.isNull())
        data->setText(QStringLiteral("just text"));
    const std::unique_ptr<QMimeData> owner(data);
    // A drag the cell cannot use is refused as it enters, as the canvas refuses it.
    QCOMPARE(scene.drop({150, 150}, data), taken);

    QCOMPARE(addedImage.count(), added);
    if (added) {
        QCOMPARE(addedImage.first().at(0).toInt(), 4);
        // The second argument is the path of the added picture.
        QCOMPARE(addedImage.first().at(1).toString(),
                 files.contains(TestEnvironment::dataPath("sample.png"))
                         ? TestEnvironment::dataPath("sample.png")
                         : QString());
    }
    QCOMPARE(moveIndex.count(), movedFrom >= 0 ? 1 : 0);
    if (movedFrom >= 0)
        QCOMPARE(moveIndex.first(), (QVariantList{movedFrom, 4}));
    // The drag-over look is gone after the drop.
    if (!filled)
        QCOMPARE(scene.render(), [&] {
            CellScene clean(QRectF(0, 0, 300, 300));
            return clean.render();
        }());
}

void TestCollageCells::folderDropTakesTheFirstPictureQuickly()
{
    // Thousands of files that are no pictures, then one deep down.
    QTemporaryDir tree;
    // 30 folders of 100 text files give 3000 files that are no pictures; the one picture is copied
    // into d7/inner.
    for (int folder = 0; folder < 30; ++folder) {
        const QString path = tree.filePath(QStringLiteral("d%1/inner").arg(folder));
        QVERIFY(QDir().mkpath(path));
        for (int file = 0; file < 100; ++file) {
            QFile text(QStringLiteral("%1/f%2.txt").arg(path).arg(file));
            QVERIFY(text.open(QIODevice::WriteOnly));
        }
    }
    QVERIFY(QFile::copy(TestEnvironment::dataPath("sample.png"),
                        tree.filePath(QStringLiteral("d7/inner/picture.png"))));
    CellScene scene(QRectF(0, 0, 300, 300));
    QSignalSpy addedImage(scene.cell, &CollageItem::addedImage);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(tree.path())});
    const CpuClock clock;
    scene.drop({150, 150}, &data);
    // The whole drop, walk of the tree included, must finish in under 5000 ms.
    QVERIFY2(clock.elapsedMs() < 5000, qPrintable(QString::number(clock.elapsedMs())));
    QCOMPARE(addedImage.count(), 1);
    // Exactly one picture is added, and it is the one in the tree.
    QVERIFY(addedImage.first().at(1).toString().endsWith(QLatin1String("picture.png")));
}

void TestCollageCells::draggingOutStartsACollageDrag()
{
    CellScene scene(QRectF(0, 0, 300, 300));
    scene.cell->setCellName(QStringLiteral("/pictures/cell.png"));
    scene.cell->setCellPixmap(filledPixmap({600, 300}, Qt::blue));
    PixmapShape *picture = scene.picture();
    const QPointF fitted = picture->pos();

    CollageDragInfo sent;
    QSize dragPixmap;
    bool hasCursor = false;
    // The drag runs its own loop; look at it from there, then call it off.
    QTimer::singleShot(0, picture, [&] {
        const QDrag *drag = picture->findChild<QDrag *>();
        if (drag) {
            sent = CollageDragInfo::fromMimeData(drag->mimeData());
            dragPixmap = drag->pixmap().size();
            hasCursor = !drag->dragCursor(Qt::MoveAction).isNull();
        }
        QDrag::cancel();
    });
    scene.mouse(QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton);
    // A move that stays inside the 300 x 300 cell pans, so the press began a pan.
    scene.mouse(QEvent::MouseMove, {120, 150}, Qt::LeftButton);
    const QPointF panned = picture->pos();
    QVERIFY(panned != fitted);
    // Leaving the cell at x 450 turns the pan into a drag.
    scene.mouse(QEvent::MouseMove, {450, 150}, Qt::LeftButton);

    QCOMPARE(sent.index, 4);
    QCOMPARE(sent.name, QStringLiteral("/pictures/cell.png"));
    // The drag pixmap is the 600 x 300 picture at a third, 200 x 100.
    QCOMPARE(dragPixmap, QSize(200, 100));
    QVERIFY(hasCursor);
    // The picture goes back to where the press found it.
    QCOMPARE(picture->pos(), fitted);
}

void TestCollageCells::clickOnEmptyCellAsksForAPicture_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestCollageCells::clickOnEmptyCellAsksForAPicture()
{
    QFETCH(bool, choose);
    const QString file = m_files.filePath(QStringLiteral("chosen.png"));
    QVERIFY(CanvasTest::filledImage({20, 20}, Qt::red).save(file));
    CellScene scene(QRectF(0, 0, 300, 300));
    QSignalSpy addedImage(scene.cell, &CollageItem::addedImage);
    bool asked = false;
    // An empty file makes the poller cancel the dialog, which covers the cancelled row.
    const std::unique_ptr<QTimer> answers = answerFileDialogs(choose ? file : QString(), &asked);
    // A click on an empty cell opens the modal dialog; the poller answers it from inside the
    // dialog's loop, so asked is set once the release returns.
    scene.mouse(QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton);
    scene.mouse(QEvent::MouseButtonRelease, {150, 150}, Qt::NoButton);
    QVERIFY(asked);
    QCOMPARE(addedImage.count(), choose ? 1 : 0);
    if (choose)
        QCOMPARE(addedImage.first(), (QVariantList{4, file}));

    // A cell with a picture takes the press itself: no question.
    scene.cell->setCellPixmap(filledPixmap({300, 300}));
    // Reset so only a dialog opened by the second click counts.
    asked = false;
    scene.mouse(QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton);
    scene.mouse(QEvent::MouseButtonRelease, {150, 150}, Qt::NoButton);
    QVERIFY(!asked);
}

void TestCollageCells::placeholderPainting()
{
    CellScene scene(QRectF(0, 0, 400, 300));
    // Colours looked up by number in the current style; fill is compared with the placeholder
    // background and dashes with its dashed line.
    const QColor fill = currentStyle()->color(1015);
    const QColor dashes = currentStyle()->color(1008);
    QImage painted = scene.render();
    QCOMPARE(painted.pixelColor(scene.toImage({20, 20}).toPoint()), fill);
    // The dashed line runs 50 pixels inside the edge.
    int dashPixels = 0;
    for (int x = 60; x < 340; ++x)
        dashPixels += painted.pixelColor(scene.toImage({double(x), 50}).toPoint()) == dashes;
    QVERIFY2(dashPixels > 60 && dashPixels < 220, qPrintable(QString::number(dashPixels)));
    // The icon sits on the centre, 100 pixels across; its badge is right of the middle.
    QVERIFY(painted.pixelColor(scene.toImage({221, 171}).toPoint()) != fill);
    QCOMPARE(painted.pixelColor(scene.toImage({200, 90}).toPoint()), fill);

    // A drag of a picture over the cell shows the accent instead of grey.
    auto *data = new QMimeData;
    const std::unique_ptr<QMimeData> owner(data);
    data->setUrls({QUrl::fromLocalFile(TestEnvironment::dataPath("sample.png"))});
    // Enter and move events go straight to the viewport, so the cell sees a drag without QDrag's
    // own loop; the leave event ends it before the next checks.
    const QPoint local = scene.view.mapFromScene(QPointF(200, 150));
    QDragEnterEvent enter(local, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scene.view.viewport(), &enter);
    QDragMoveEvent move(local, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scene.view.viewport(), &move);
    painted = scene.render();
    const QColor accent = currentStyle()->color(21);
    int accentPixels = 0;
    for (int x = 60; x < 340; ++x)
        accentPixels += painted.pixelColor(scene.toImage({double(x), 50}).toPoint()) == accent;
    QVERIFY2(accentPixels > 60, qPrintable(QString::number(accentPixels)));
    QDragLeaveEvent leave;
    QApplication::sendEvent(scene.view.viewport(), &leave);

    // A picture hides the placeholder.
    scene.cell->setCellPixmap(filledPixmap({400, 300}, Qt::red));
    QCOMPARE(scene.render().pixelColor(scene.toImage({20, 20}).toPoint()), QColor(Qt::red));
    // Clearing the picture brings the placeholder back.
    scene.cell->setCellPixmap(QPixmap());
    QCOMPARE(scene.render().pixelColor(scene.toImage({20, 20}).toPoint()), fill);
}

void TestCollageCells::smallCellHasNoDashedLine()
{
    // 200 high: the inner outline is 100 high, not more than the icon.
    CellScene scene(QRectF(0, 0, 400, 200));
    const QImage painted = scene.render();
    const QColor dashes = currentStyle()->color(1008);
    for (int x = 60; x < 340; ++x)
        QVERIFY(painted.pixelColor(scene.toImage({double(x), 50}).toPoint()) != dashes);
    QCOMPARE(painted.pixelColor(scene.toImage({20, 20}).toPoint()), currentStyle()->color(1015));
}

void TestCollageCells::renderingHidesPlaceholders()
{
    RenderEngine engine(nullptr);
    // RenderEngine is the cell's scene here, so its setEditingAidsVisible governs the placeholder.
    CellScene scene(QRectF(0, 0, 300, 300), &engine);
    QVERIFY(scene.render().pixelColor(scene.toImage({20, 20}).toPoint()).alpha() == 255);
    engine.setEditingAidsVisible(false);
    // With editing aids off the placeholder is not painted and the transparent fill shows, while a
    // picture is still drawn.
    QCOMPARE(scene.render().pixelColor(scene.toImage({20, 20}).toPoint()).alpha(), 0);
    scene.cell->setCellPixmap(filledPixmap({300, 300}, Qt::red));
    QCOMPARE(scene.render().pixelColor(scene.toImage({20, 20}).toPoint()), QColor(Qt::red));
}

void TestCollageCells::paintsAtDevicePixelRatios_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestCollageCells::paintsAtDevicePixelRatios()
{
    QFETCH(double, ratio);
    QGraphicsScene scene;
    auto *picture = new CollageItem(0, nullptr);
    auto *empty = new CollageItem(1, nullptr);
    scene.addItem(picture);
    scene.addItem(empty);
    picture->setCellPath(rectPath({0, 0, 300, 300}));
    empty->setCellPath(rectPath({300, 0, 300, 300}));
    empty->setIconCentre({450, 150});
    // A 200 x 100 pixmap, red on its left half and blue on its right.
    QPixmap halves = filledPixmap({200, 100}, Qt::red);
    {
        QPainter painter(&halves);
        painter.fillRect(100, 0, 100, 100, Qt::blue);
    }
    picture->setCellPixmap(halves);

    // The image is ratio times the logical 600 x 300; with the device pixel ratio set the painter
    // works in logical units, and at() maps a logical point to device pixels.
    QImage image((QSizeF(600, 300) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 600, 300), QRectF(0, 0, 600, 300));
    painter.end();
    const auto at = [&](double x, double y) {
        return image.pixelColor(QPointF(x * ratio, y * ratio).toPoint());
    };
    // Cover fit: 300 high, the middle 300 of 600 shown; red left of the middle, blue right.
    QCOMPARE(at(100, 150), QColor(Qt::red));
    // Fit is max(300/200, 300/100) = 3, giving 600 x 300 at x = -150: logical x 100 shows source x
    // (100 + 150) / 3 = 83, red, and x 200 shows 117, blue. The empty cell's corner is plain fill
    // and (471, 171) lies on its icon around (450, 150).
    QCOMPARE(at(200, 150), QColor(Qt::blue));
    QCOMPARE(at(310, 10), currentStyle()->color(1015));
    QVERIFY(at(471, 171) != currentStyle()->color(1015));
}

LUMOGRAPH_TEST_MAIN_APP(TestCollageCells, Application)
#include "tst_collagecells.moc"

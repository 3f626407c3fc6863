/*
 * Tests the item that holds a document's picture: how it keeps its image and rect, how it paints
 * at different zooms, and how it handles drag-and-drop of files and folders onto the canvas.
 * Before each test, init makes a fresh document and render engine and opens a 40x20 red picture,
 * which several tests rely on. cleanup empties the shared temporary folder. The drag helpers send
 * a drag-enter carrying a URL list to the root item and report whether it was accepted. They then
 * send a bare drop event and read the SourcePath of any child items the drop added. The drop
 * checks expect the root to keep its choice from drag-enter until the drop.
 */
#include <QDialog>
#include <QElapsedTimer>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsrootitem.h"
#include "support/canvastest.h"
#include "support/testenvironment.h"

namespace {

// Something photo-like, so that smooth scaling has detail to work on.
QImage photoLikeImage(const QSize &size, QImage::Format format)
{
    // Filling with transparent first gives the ARGB32 variant a clean start, so the gradient's
    // alpha of 230 at one end leaves it partly transparent.
    QImage image(size, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 80, 160, 230));
    gradient.setColorAt(1, QColor(240, 200, 40));
    painter.fillRect(image.rect(), gradient);
    // Sixty lines with hues stepping by 47 degrees modulo 360 and ends stepping by 13 and 7 modulo
    // the width. For example, at width 600 and i = 2 the hue is 94 and the line runs from x 26 at
    // the top to x 586 at the bottom.
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QColor::fromHsv(i * 47 % 360, 220, 230));
        painter.drawLine(i * 13 % size.width(), 0, size.width() - i * 7 % size.width(),
                         size.height());
    }
    return image;
}

// The path is returned either way so calls can be chained. Bytes are written only if the file
// opens.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString copyFixture(const QString &fixture, const QString &path)
{
    // QFile::copy does not overwrite an existing file, so each target must be absent; cleanup
    // empties the folder between test functions.
    QFile::copy(TestEnvironment::dataPath(fixture), path);
    return path;
}

std::unique_ptr<QMimeData> uriList(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

} // namespace

class TestGraphicsRootItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesPictureAndRect();
    void nullImageKeepsPicture();
    void newImageIsScaledIntoUnchangedRect();
    void paintMatchesScaledDrawing_data();
    void paintMatchesScaledDrawing();
    void rescaledPictureFollowsImageChanges();
    void opacityOfObject();
    void clickNeverSelects();

    void drop_data();
    void drop();
    void dropOfLargeTreeIsBounded_data();
    void dropOfLargeTreeIsBounded();
    void dragRefusedWhileModal();

private:
    void openPicture(const QImage &picture);
    GraphicsRootItem *root() const;
    bool dragEnter(const QStringList &paths);
    QStringList droppedSources();

    // Created once for the whole test case and emptied by cleanup, not replaced. The document and
    // engine pointers are replaced in every init.
    QTemporaryDir m_folder;
    Document *m_document = nullptr;
    RenderEngine *m_engine = nullptr;
};

void TestGraphicsRootItem::init()
{
    auto *app = Application::instance();
    m_document = app->createDocument();
    m_document->createRenderEngine(nullptr);
    m_engine = m_document->renderEngine();
    m_engine->init(nullptr);
    // The 40x20 red picture is what takesPictureAndRect, nullImageKeepsPicture and opacityOfObject
    // measure against.
    openPicture(CanvasTest::filledImage(QSize(40, 20), Qt::red));
}

void TestGraphicsRootItem::cleanup()
{
    // removeRecursively deletes the folder itself as well, so mkpath recreates it for the next
    // test's files.
    QDir(m_folder.path()).removeRecursively();
    QDir().mkpath(m_folder.path());
}

void TestGraphicsRootItem::openPicture(const QImage &picture)
{
    // A new project can bring a new root item, which is why root() looks it up again on every call
    // instead of caching it.
    m_engine->newProject(CanvasTest::rootObject(picture));
}

GraphicsRootItem *TestGraphicsRootItem::root() const
{
    // Assumes the engine's root item is a GraphicsRootItem.
    return static_cast<GraphicsRootItem *>(m_engine->rootItem());
}

bool TestGraphicsRootItem::dragEnter(const QStringList &paths)
{
    const std::unique_ptr<QMimeData> data = uriList(paths);
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDragEnter);
    event.setMimeData(data.get());
    event.setProposedAction(Qt::CopyAction);
    // A QEvent starts out accepted, so it is ignored first; that way isAccepted reports only what
    // the root item decided.
    event.ignore();
    m_engine->sendEvent(root(), &event);
    return event.isAccepted();
}

QStringList TestGraphicsRootItem::droppedSources()
{
    // The drop carries no MIME data, so any file added must come from what the preceding
    // drag-enter accepted.
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    m_engine->sendEvent(root(), &event);
    QStringList sources;
    const QList<QGraphicsItem *> children = root()->childItems();
    for (QGraphicsItem *child : children) {
        const auto *item = dynamic_cast<GraphicsItem *>(child);
        const QString source = item->object()->value(PropertyKey::SourcePath).toString();
        // Children without a SourcePath are left out, so only items added from a dropped file are
        // counted.
        if (!source.isEmpty())
            sources << source;
    }
    return sources;
}

void TestGraphicsRootItem::takesPictureAndRect()
{
    QCOMPARE(root()->rect(), QRectF(0, 0, 40, 20));
    QCOMPARE(root()->image().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(drawingTypeOf(root()), Enums::DrawingType::NonDrawing);
    QCOMPARE(root()->pen().style(), Qt::NoPen);
    QCOMPARE(root()->boundingRect(), QRectF(0, 0, 40, 20));
    QVERIFY(!(root()->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(root()->acceptDrops());
}

void TestGraphicsRootItem::nullImageKeepsPicture()
{
    // Neither a null image nor a value that is not an image may replace the picture or change its
    // 40x20 size.
    root()->object()->setValue(PropertyKey::Image, QImage());
    root()->object()->setValue(PropertyKey::Image, QStringLiteral("no picture"));
    QCOMPARE(root()->image().size(), QSize(40, 20));
    const QImage shown = CanvasTest::renderItem(root(), QSize(40, 20));
    QCOMPARE(shown.pixelColor(20, 10), QColor(Qt::red));
}

void TestGraphicsRootItem::newImageIsScaledIntoUnchangedRect()
{
    // An 80x60 blue image goes into the unchanged 40x20 rect. On a 50x30 canvas, pixel (39,19)
    // lies inside the rect and is blue, while (45,25) lies outside it and stays transparent. So
    // the image is scaled into the rect rather than drawn at its own size.
    root()->object()->setValue(PropertyKey::Image,
                               CanvasTest::filledImage(QSize(80, 60), Qt::blue));
    QCOMPARE(root()->rect(), QRectF(0, 0, 40, 20));
    const QImage shown = CanvasTest::renderItem(root(), QSize(50, 30));
    QCOMPARE(shown.pixelColor(39, 19), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(45, 25).alpha(), 0);
}

void TestGraphicsRootItem::paintMatchesScaledDrawing_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QImage::Format>("format");

    // Every zoom is paired with an opaque and an alpha format, giving ten rows.
    for (double zoom : {1.0, 0.25, 0.05, 0.37, 2.0}) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
            QTest::addRow("zoom %g format %d", zoom, int(format)) << zoom << format;
        }
    }
}

void TestGraphicsRootItem::paintMatchesScaledDrawing()
{
    QFETCH(double, zoom);
    QFETCH(QImage::Format, format);

    const QImage picture = photoLikeImage(QSize(600, 400), format);
    openPicture(picture);
    // The canvas is the 600x400 picture at that zoom, rounded up; for example 0.25 gives 150x100
    // and 2.0 gives 1200x800.
    const QSize canvas(qCeil(600 * zoom), qCeil(400 * zoom));

    // The reference is drawn with drawScaledImage under the same zoom onto a transparent
    // premultiplied image, and the item's rendering must match it pixel for pixel.
    QImage expected(canvas, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.scale(zoom, zoom);
    drawScaledImage(&painter, QRectF(0, 0, 600, 400), picture);
    painter.end();

    // The second paint at the same zoom comes from the kept rescale.
    QCOMPARE(CanvasTest::renderItem(root(), canvas, zoom), expected);
    QCOMPARE(CanvasTest::renderItem(root(), canvas, zoom), expected);
}

void TestGraphicsRootItem::rescaledPictureFollowsImageChanges()
{
    // At zoom 0.25 the 400x200 picture fills the 100x50 canvas, and (50,25) is its centre. After
    // the image turns green, the same zoom must show green, so a rescale kept from the red image
    // must not be reused.
    openPicture(CanvasTest::filledImage(QSize(400, 200), Qt::red));
    QCOMPARE(CanvasTest::renderItem(root(), QSize(100, 50), 0.25).pixelColor(50, 25),
             QColor(Qt::red));
    root()->object()->setValue(PropertyKey::Image,
                               CanvasTest::filledImage(QSize(400, 200), Qt::green));
    QCOMPARE(CanvasTest::renderItem(root(), QSize(100, 50), 0.25).pixelColor(50, 25),
             QColor(Qt::green));
}

void TestGraphicsRootItem::opacityOfObject()
{
    // Opacity is given in percent: 50 of 255 is 127.5, hence 128 with a tolerance of one.
    root()->object()->setValue(PropertyKey::Opacity, 50);
    const QImage shown = CanvasTest::renderItem(root(), QSize(40, 20));
    QVERIFY(qAbs(shown.pixelColor(20, 10).alpha() - 128) <= 1);
}

void TestGraphicsRootItem::clickNeverSelects()
{
    QGraphicsView view(m_engine);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A press and release at the same point (20,10) inside the picture acts as a plain click.
    CanvasTest::dragLeft(&view, QPointF(20, 10), QPointF(20, 10));
    QVERIFY(!root()->isSelected());
    QVERIFY(m_engine->selectedItems().isEmpty());
}

void TestGraphicsRootItem::drop_data()
{
    // files are created under the test folder, and urls are what gets dragged. accepted is the
    // expected drag-enter result, and added is the expected source, with "*" meaning any file
    // inside shots.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("added");

    // Paths are relative to the test's folder; a leading "/" marks a folder. Files named fake*
    // and *.txt hold text, huge* a header declaring 40000 x 40000 pixels.
    QTest::newRow("folder of pictures") << QStringList{"shots/a.png", "shots/deeper/b.jpg"}
                                        << QStringList{"/shots"} << true << QString("*");
    // Of two readable pictures, only the first is added.
    QTest::newRow("two pictures: only the first")
            << QStringList{"one.png", "two.jpg"} << QStringList{"one.png", "two.jpg"} << true
            << QString("one.png");
    QTest::newRow("text file") << QStringList{"notes.txt"} << QStringList{"notes.txt"} << false
                               << QString();
    QTest::newRow("empty folder") << QStringList{} << QStringList{"/empty"} << false << QString();
    QTest::newRow("picture suffix on text")
            << QStringList{"fake.png"} << QStringList{"fake.png"} << false << QString();
    QTest::newRow("first readable of several")
            << QStringList{"fake.png", "real.png"} << QStringList{"fake.png", "real.png"} << true
            << QString("real.png");
    // The huge fixture declares 40000 x 40000 pixels in its header.
    QTest::newRow("picture over the size cap")
            << QStringList{"huge.png"} << QStringList{"huge.png"} << false << QString();
    QTest::newRow("first within the cap of several")
            << QStringList{"huge.png", "real.png"} << QStringList{"huge.png", "real.png"} << true
            << QString("real.png");
    // No file is created for this row; the drag holds only a network URL.
    QTest::newRow("remote address")
            << QStringList{} << QStringList{"http://127.0.0.1/picture.png"} << false << QString();
}

void TestGraphicsRootItem::drop()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, urls);
    QFETCH(bool, accepted);
    QFETCH(QString, added);

    const QDir folder(m_folder.path());
    // Created for every row, though only the empty-folder row drags it.
    folder.mkpath(QStringLiteral("empty"));
    for (const QString &file : files) {
        const QString path = folder.filePath(file);
        folder.mkpath(QFileInfo(path).path());
        // The fixture is chosen by name: fake* and *.txt get text content, huge* the oversized
        // header, and anything else a real PNG.
        if (file.startsWith(QLatin1String("fake")) || file.endsWith(QLatin1String(".txt")))
            copyFixture(QStringLiteral("not-a-picture.png"), path);
        else if (file.startsWith(QLatin1String("huge")))
            copyFixture(QStringLiteral("huge-declared-size.png"), path);
        else
            copyFixture(QStringLiteral("sample.png"), path);
    }
    // url.mid(url.startsWith('/')) drops one leading slash, because the bool counts as 0 or 1; so
    // "/shots" becomes the folder path of "shots".
    QStringList paths;
    for (const QString &url : urls)
        paths << (url.contains(QLatin1String("://"))
                          ? url
                          : folder.filePath(url.mid(url.startsWith('/'))));

    // The drop is sent even after a refused drag-enter, and then it must add nothing.
    QCOMPARE(dragEnter(paths), accepted);
    const QStringList sources = droppedSources();
    if (!accepted) {
        QVERIFY(sources.isEmpty());
        return;
    }
    // An accepted drop switches the document to the AddImage tool and adds exactly one item.
    QCOMPARE(m_document->tool(), Enums::Tool::AddImage);
    QCOMPARE(sources.size(), 1);
    // Either a.png or deeper/b.jpg may be found first, so only the folder prefix is checked.
    if (added == QLatin1String("*"))
        QVERIFY(sources.first().startsWith(folder.filePath(QStringLiteral("shots"))));
    else
        QCOMPARE(sources.first(), folder.filePath(added));
}

void TestGraphicsRootItem::dropOfLargeTreeIsBounded_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("thousands of other files and one picture") << true;
    QTest::newRow("thousands of other files") << false;
}

void TestGraphicsRootItem::dropOfLargeTreeIsBounded()
{
    QFETCH(bool, withPicture);

    const QDir folder(m_folder.path());
    const QByteArray text("not a picture\n");
    // 30 subfolders, each with 100 text files and a broken.png holding text, make 3030 files that
    // are not pictures. The one picture goes into the last-numbered subfolder.
    for (int sub = 0; sub < 30; ++sub) {
        const QString dir = folder.filePath(QStringLiteral("tree/%1").arg(sub));
        folder.mkpath(dir);
        for (int i = 0; i < 100; ++i)
            writeFile(QStringLiteral("%1/%2.txt").arg(dir).arg(i), text);
        writeFile(QStringLiteral("%1/broken.png").arg(dir), text);
    }
    const QString picture = folder.filePath(QStringLiteral("tree/29/real.jpg"));
    if (withPicture)
        copyFixture(QStringLiteral("sample.jpg"), picture);

    QElapsedTimer clock;
    clock.start();
    const bool accepted = dragEnter({folder.filePath(QStringLiteral("tree"))});
    // Generous against a loaded test machine; an unbounded scan of a real tree takes far longer.
    const qint64 elapsed = clock.elapsed();
    // The ceiling is 5000 ms, ten times the half-second budget mentioned below.
    QVERIFY2(elapsed < 5000, "the window does not freeze over a dropped folder tree");
    // On a slow enough machine (sanitizers, heavy load) the search may give up at its half-second
    // budget before it reaches the picture; with time to spare it must find it.
    if (withPicture && !accepted) {
        QVERIFY2(elapsed >= 500, "the picture was missed although the search had time left");
        return;
    }
    // With no picture the tree must be refused. With one, the drop must add exactly that picture.
    QCOMPARE(accepted, withPicture);
    if (withPicture)
        QCOMPARE(droppedSources(), QStringList{picture});
}

void TestGraphicsRootItem::dragRefusedWhileModal()
{
    const QString picture = copyFixture(QStringLiteral("sample.png"),
                                        QDir(m_folder.path()).filePath(QStringLiteral("s.png")));
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // This confirms a modal widget is really active before the refusal is checked. Accepting the
    // same drag once the dialog is closed shows that the modal dialog was the only reason for the
    // refusal.
    QVERIFY(QApplication::activeModalWidget());
    QVERIFY(!dragEnter({picture}));
    dialog.close();
    QVERIFY(dragEnter({picture}));
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsRootItem, Application)

#include "tst_graphicsrootitem.moc"

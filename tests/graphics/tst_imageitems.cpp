#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <sys/resource.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <functional>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsiconitem.h"
#include "graphics/graphicsimageitem.h"
#include "graphics/shadow.h"
#include "graphics/shadowobject.h"
#include "support/residentmemory.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

Q_DECLARE_METATYPE(Enums::ShapeType)

// A change of a shadowed item or of the zoom it is shown at.
using ItemChange = std::function<void(GraphicsImageItem *item, double *zoom)>;
Q_DECLARE_METATYPE(ItemChange)

// One step of a view onto a large shadowed item: first, when `elsewhere` is not empty, a render
// at the view's scale into another target (saving, copying), placed in device pixels from the
// view's top left; then a pan of the view by `pan` device pixels.
struct ViewStep
{
    QPointF pan;
    QRectF elsewhere;
};
Q_DECLARE_METATYPE(QVector<ViewStep>)

// What a view onto a large shadowed item does between two frames: it changes its zoom, the scene
// point at its centre or the item.
using ViewChange = std::function<void(GraphicsItem *item, double *zoom, QPointF *centre)>;
Q_DECLARE_METATYPE(ViewChange)

namespace {

const QColor pictureColor(200, 30, 30);
const QColor bandColor(20, 40, 220);

QImage solidPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(pictureColor);
    return picture;
}

// What a new picture from a file starts with.
GraphicsObject *newImageObject(const QImage &picture)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Image 1"));
    object->setValue(PropertyKey::Image, picture);
    object->setValue(PropertyKey::Opacity, 100);
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::RectangleShape));
    object->setValue(PropertyKey::ZIndex, 0);
    object->setValue(PropertyKey::RoundedCorners, 0);
    object->setValue(PropertyKey::Count, 3);
    object->setValue(PropertyKey::OutlineSize, 0);
    object->setValue(PropertyKey::OutlineColor, QColor(0, 0, 0, 0));
    object->setValue(PropertyKey::Shadow, 0);
    return object;
}

// The item's own paint, without its effect, into a picture of its size.
QImage paintedItem(QGraphicsItem &item, const QSize &size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return out;
}

// The scene as a view at that zoom shows it: item, effect and all, on white.
QImage renderedScene(QGraphicsScene &scene, const QRectF &rect, double zoom = 1.0)
{
    QImage out((rect.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    scene.render(&painter, QRectF(out.rect()), rect);
    return out;
}

// A view onto a scene, painted as the canvas view is: through its viewport, which is how an item
// tells the view, whose frames follow each other, from a render into a picture. It never shows on
// the screen, so nothing but the frames a test asks for paints it.
class SceneView : public QGraphicsView
{
public:
    SceneView(QGraphicsScene *scene, const QSize &size)
        : QGraphicsView(scene)
    {
        setAttribute(Qt::WA_DontShowOnScreen);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTransformationAnchor(QGraphicsView::NoAnchor);
        setResizeAnchor(QGraphicsView::NoAnchor);
        setBackgroundBrush(Qt::white);
        // Room to pan to anything a test looks at.
        setSceneRect(-100000, -100000, 200000, 200000);
        resize(size);
        show();
    }

    // A frame of the view with the top left of `window` at its top left, at `zoom`. The scroll
    // bars place it to whole device pixels and the view's transform to the fraction left, as a
    // render of that window into a picture of the view's size would.
    QImage frame(const QRectF &window, double zoom)
    {
        const QPointF origin = window.topLeft() * zoom;
        const QPoint whole(qCeil(origin.x()), qCeil(origin.y()));
        setTransform(QTransform(zoom, 0, 0, zoom, whole.x() - origin.x(), whole.y() - origin.y()));
        horizontalScrollBar()->setValue(whole.x());
        verticalScrollBar()->setValue(whole.y());
        return frame();
    }
    // A frame where the view stands, painted into the same picture every time, as a window's
    // backing store is, so that only the frame's own memory counts.
    QImage frame(const QRegion &exposed = QRegion())
    {
        if (m_frame.size() != viewport()->size())
            m_frame = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        m_frame.fill(Qt::white);
        const QRegion region = exposed.isEmpty() ? QRegion(viewport()->rect()) : exposed;
        viewport()->render(&m_frame, region.boundingRect().topLeft(), region);
        return m_frame;
    }

private:
    QImage m_frame;
};

bool sameColour(QRgb pixel, const QColor &colour)
{
    const QColor c = QColor::fromRgba(pixel);
    return qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8 &&
           qAbs(c.blue() - colour.blue()) < 8 && c.alpha() > 240;
}

// The opaque shadow the large items of these tests cast.
QVariant largeShadow(int blurRadius = Shadow::Data().blurRadius)
{
    Shadow::Data data;
    data.enabled = true;
    data.opacity = 1.0;
    data.blurRadius = blurRadius;
    return QVariant::fromValue(data);
}

// A picture larger than the 320 x 240 window the shadow tests look through, half transparent so
// that its shadow shows through it as well as beside it.
GraphicsObject *largeShadowedObject(int blurRadius = Shadow::Data().blurRadius)
{
    QImage picture(1000, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 30, 30, 120));
    GraphicsObject *object = newImageObject(picture);
    object->setValue(PropertyKey::Shadow, largeShadow(blurRadius));
    return object;
}

// That picture alone in a scene, turned by `rotation`, and a 320 x 240 view onto the scene.
struct LargeShadowScene
{
    explicit LargeShadowScene(int blurRadius = Shadow::Data().blurRadius, double rotation = 0)
        : item(addedItem(&scene, blurRadius, rotation))
        , shadow(static_cast<const ShadowObject *>(item->graphicsEffect()))
        , view(&scene, QSize(320, 240))
    {}

    static GraphicsImageItem *addedItem(QGraphicsScene *scene, int blurRadius, double rotation)
    {
        auto *item = new GraphicsImageItem(largeShadowedObject(blurRadius), nullptr);
        scene->addItem(item);
        item->setRotation(rotation);
        QCoreApplication::processEvents();
        return item;
    }

    QGraphicsScene scene;
    GraphicsImageItem *const item;
    const ShadowObject *const shadow;
    SceneView view;
};

// A window of that many device pixels at that zoom around a point of the scene.
QRectF sceneWindow(const QPointF &centre, double zoom, const QSizeF &pixels = QSizeF(320, 240))
{
    QRectF window(QPointF(0, 0), pixels / zoom);
    window.moveCenter(centre);
    return window;
}

// A 320 x 240 window at that zoom around the item's lower right corner, where its shadow falls.
QRectF shadowWindow(const GraphicsItem &item, double zoom)
{
    return sceneWindow(item.mapToScene(item.rect().bottomRight()), zoom);
}

long minorPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

QString writeFile(const QDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

} // namespace

// What happens between two frames of a view onto a large shadowed item that leaves the view where
// it is: renders of the scene into pictures, or a change of the view's size.
using BetweenFrames = std::function<void(QGraphicsScene &scene, SceneView *view,
                                         const GraphicsItem &item, const QRectF &window)>;
Q_DECLARE_METATYPE(BetweenFrames)

class TestImageItems : public QObject
{
    Q_OBJECT

private slots:
    void newImageShowsWholePicture();
    void shapes_data();
    void shapes();
    void outlineComesAndGoes();
    void nullPictureKeepsThePicture();
    void shadowValue_data();
    void shadowValue();
    void equalShadowIsNoChange();
    void shadowGrowsBoundingRect();
    void shadowDrawsBehindSharpItem();
    void shadowWithoutBlurOrOffsetDrawsPlainItem();
    void imageClone();
    void thinItemsShowTheirPicture_data();
    void thinItemsShowTheirPicture();
    void hugeItemsPaintOnlyWhatTheyShow_data();
    void hugeItemsPaintOnlyWhatTheyShow();
    void largeShadowIsBlurredOnlyForWhatComesIntoView_data();
    void largeShadowIsBlurredOnlyForWhatComesIntoView();
    void largeShadowIsKeptForTheViewAlone_data();
    void largeShadowIsKeptForTheViewAlone();
    void largeShadowFollowsEveryChange_data();
    void largeShadowFollowsEveryChange();
    void largeShadowKeepsOnlyWhatTheViewShows_data();
    void largeShadowKeepsOnlyWhatTheViewShows();
    void largePictureKeepsOnlyWhatTheViewShows_data();
    void largePictureKeepsOnlyWhatTheViewShows();
    void largeShadowReusesItsMemory_data();
    void largeShadowReusesItsMemory();

    void builtInStickers_data();
    void builtInStickers();
    void brokenStickers_data();
    void brokenStickers();
    void stickerWithoutObject();
    void stickerShadowAndClone();
};

void TestImageItems::newImageShowsWholePicture()
{
    GraphicsImageItem item(newImageObject(solidPicture(QSize(100, 80))), nullptr);
    QCOMPARE(item.rect(), QRectF(0, 0, 100, 80));
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 100, 80));
    QCOMPARE(item.object()->value(PropertyKey::DrawingType).toInt(),
             int(Enums::DrawingType::ImageDrawing));
    QVERIFY(!item.graphicsEffect()->isEnabled());
    // The shape's clip keeps one pixel off the edge.
    const QImage out = paintedItem(item, QSize(100, 80));
    for (const QPoint &p : {QPoint(1, 1), QPoint(98, 1), QPoint(1, 78), QPoint(98, 78)})
        QVERIFY2(sameColour(out.pixel(p), pictureColor),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestImageItems::shapes_data()
{
    QTest::addColumn<Enums::ShapeType>("shape");
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<int>("roundedCorners");
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<QPoint>("inside");

    using S = Enums::ShapeType;
    QTest::newRow("ellipse") << S::EllipseShape << QVariant(3) << 0 << QPoint(3, 3)
                             << QPoint(50, 40);
    // The clip is inset by one pixel even without an outline.
    QTest::newRow("rectangle inset")
            << S::RectangleShape << QVariant(3) << 0 << QPoint(0, 40) << QPoint(2, 40);
    QTest::newRow("rounded rectangle")
            << S::RectangleShape << QVariant(3) << 100 << QPoint(4, 4) << QPoint(50, 40);
    QTest::newRow("polygon without count is a triangle")
            << S::PolygonShape << QVariant() << 0 << QPoint(10, 10) << QPoint(50, 60);
    QTest::newRow("polygon count not a number")
            << S::PolygonShape << QVariant(QStringLiteral("many")) << 0 << QPoint(10, 10)
            << QPoint(50, 60);
    QTest::newRow("hexagon") << S::PolygonShape << QVariant(6) << 0 << QPoint(3, 3)
                             << QPoint(50, 40);
    QTest::newRow("star") << S::StarShape << QVariant(5) << 0 << QPoint(10, 10) << QPoint(50, 45);
    // A custom outline has no path of its own on a picture: the picture stays whole.
    QTest::newRow("custom") << S::CustomShape << QVariant(3) << 0 << QPoint(-1, -1) << QPoint(0, 0);
}

void TestImageItems::shapes()
{
    QFETCH(Enums::ShapeType, shape);
    QFETCH(QVariant, count);
    QFETCH(int, roundedCorners);
    QFETCH(QPoint, outside);
    QFETCH(QPoint, inside);

    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::Image, solidPicture(QSize(100, 80)));
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(shape));
    object->setValue(PropertyKey::RoundedCorners, roundedCorners);
    if (count.isValid())
        object->setValue(PropertyKey::Count, count);
    GraphicsImageItem item(object, nullptr);

    const QImage out = paintedItem(item, QSize(100, 80));
    if (out.valid(outside))
        QCOMPARE(qAlpha(out.pixel(outside)), 0);
    QVERIFY(sameColour(out.pixel(inside), pictureColor));
}

void TestImageItems::outlineComesAndGoes()
{
    GraphicsObject *object = newImageObject(solidPicture(QSize(100, 80)));
    GraphicsImageItem item(object, nullptr);
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::EllipseShape));
    object->setValue(PropertyKey::OutlineColor, bandColor);
    object->setValue(PropertyKey::OutlineSize, 10);

    // A 5-pixel band along the inside of the ellipse; the picture inside it.
    QImage out = paintedItem(item, QSize(100, 80));
    QVERIFY(sameColour(out.pixel(50, 2), bandColor));
    QVERIFY(sameColour(out.pixel(2, 40), bandColor));
    QVERIFY(sameColour(out.pixel(50, 8), pictureColor));
    QCOMPARE(qAlpha(out.pixel(3, 3)), 0);

    object->setValue(PropertyKey::OutlineSize, 0);
    out = paintedItem(item, QSize(100, 80));
    QVERIFY(sameColour(out.pixel(50, 2), pictureColor));

    // Without a shape there is never an outline.
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::None));
    object->setValue(PropertyKey::OutlineSize, 10);
    out = paintedItem(item, QSize(100, 80));
    QVERIFY(sameColour(out.pixel(50, 2), pictureColor));
}

void TestImageItems::nullPictureKeepsThePicture()
{
    GraphicsObject *object = newImageObject(solidPicture(QSize(40, 30)));
    GraphicsImageItem item(object, nullptr);
    object->setValue(PropertyKey::Image, QImage());
    QVERIFY(sameColour(paintedItem(item, QSize(40, 30)).pixel(20, 15), pictureColor));

    // An item over no picture at all has no size and paints nothing.
    GraphicsImageItem empty(newImageObject(QImage()), nullptr);
    QCOMPARE(empty.size(), QSizeF(-1, -1));
    const QImage out = paintedItem(empty, QSize(4, 4));
    QCOMPARE(qAlpha(out.pixel(1, 1)), 0);
}

void TestImageItems::shadowValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("blurRadius");

    Shadow::Data soft;
    soft.enabled = true;
    soft.blurRadius = 16;
    QTest::newRow("shadow data") << QVariant::fromValue(soft) << true << 16;
    QTest::newRow("new image int 0") << QVariant(0) << false << 8;
    QTest::newRow("text") << QVariant(QStringLiteral("shadow")) << false << 8;
    QTest::newRow("no value") << QVariant() << false << 8;
}

void TestImageItems::shadowValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, enabled);
    QFETCH(int, blurRadius);
    const Shadow::Data data = Shadow::fromVariant(value);
    QCOMPARE(data.enabled, enabled);
    QCOMPARE(data.blurRadius, blurRadius);
    QCOMPARE(data.offset, QPointF(8, 8));
    QCOMPARE(data.opacity, 0.3);

    // The remembered panel values go through the settings file as a stream.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QVariant::fromValue(data);
    QDataStream in(bytes);
    QVariant back;
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(Shadow::fromVariant(back) == data);
}

void TestImageItems::equalShadowIsNoChange()
{
    GraphicsObject object(GraphicsObject::Item);
    Shadow::Data data;
    data.enabled = true;
    object.setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    QSignalSpy changes(&object, &DocObject::valueChanged);
    object.setValue(PropertyKey::Shadow, QVariant::fromValue(Shadow::Data(data)));
    QCOMPARE(changes.count(), 0);
    data.opacity = 0.5;
    object.setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    QCOMPARE(changes.count(), 1);
}

void TestImageItems::shadowGrowsBoundingRect()
{
    GraphicsObject *object = newImageObject(solidPicture(QSize(100, 80)));
    GraphicsImageItem item(object, nullptr);
    Shadow::Data data;
    data.enabled = true;
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 116, 96));

    item.setShadowEnabled(false);
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 100, 80));
    QVERIFY(item.graphicsEffect()->isEnabled());
    item.setShadowEnabled(true);
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 116, 96));
}

void TestImageItems::shadowDrawsBehindSharpItem()
{
    QGraphicsScene scene;
    GraphicsObject *object = newImageObject(solidPicture(QSize(100, 80)));
    auto *item = new GraphicsImageItem(object, nullptr);
    scene.addItem(item);
    item->moveTo(QPointF(20, 20), false);
    Shadow::Data data;
    data.enabled = true;
    data.opacity = 1.0;
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(data));

    const QImage out = renderedScene(scene, QRectF(0, 0, 160, 140));
    // Below and right of the picture lies the shadow, darker than the white page.
    QVERIFY(qGray(out.pixel(124, 104)) < 200);
    QVERIFY(qGray(out.pixel(124, 60)) < 200);
    // Above and left of it nothing.
    QCOMPARE(out.pixel(10, 10), qRgb(255, 255, 255));
    // The picture itself keeps its colour and its edge.
    QVERIFY(sameColour(out.pixel(70, 60), pictureColor));
    QVERIFY(sameColour(out.pixel(118, 98), pictureColor));

    // Offset and blur are item pixels: at half the scale the shadow lies half as far out.
    const QImage half = renderedScene(scene, QRectF(0, 0, 160, 140), 0.5);
    QVERIFY(qGray(half.pixel(62, 52)) < 200);
    QCOMPARE(half.pixel(70, 60), qRgb(255, 255, 255));
    QVERIFY(sameColour(half.pixel(35, 30), pictureColor));

    // The shadow follows a change of the picture's look.
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::EllipseShape));
    const QImage round = renderedScene(scene, QRectF(0, 0, 160, 140));
    QVERIFY(qGray(round.pixel(124, 104)) > qGray(out.pixel(124, 104)));
}

void TestImageItems::shadowWithoutBlurOrOffsetDrawsPlainItem()
{
    QGraphicsScene scene;
    GraphicsObject *object = newImageObject(solidPicture(QSize(60, 40)));
    scene.addItem(new GraphicsImageItem(object, nullptr));
    const QImage plain = renderedScene(scene, QRectF(0, 0, 80, 60));

    Shadow::Data data;
    data.enabled = true;
    data.blurRadius = 0;
    data.offset = QPointF(0, 0);
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    const QImage shadowed = renderedScene(scene, QRectF(0, 0, 80, 60));
    QVERIFY(sameColour(shadowed.pixel(30, 20), pictureColor));
    QCOMPARE(shadowed.pixel(70, 50), plain.pixel(70, 50));
}

void TestImageItems::imageClone()
{
    GraphicsObject *object = newImageObject(solidPicture(QSize(100, 80)));
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::EllipseShape));
    GraphicsImageItem item(object, nullptr);
    item.setRect(QRectF(10, 20, 50, 40));
    item.setRotation(30);
    item.setState(GraphicsItem::Created);

    std::unique_ptr<GraphicsItem> copy(item.clone());
    QVERIFY(dynamic_cast<GraphicsImageItem *>(copy.get()));
    QCOMPARE(copy->rect(), QRectF(10, 20, 50, 40));
    QCOMPARE(copy->rotation(), 30.0);
    QCOMPARE(copy->state(), GraphicsItem::New);
    QVERIFY(copy->object() != object);
    const QImage out = paintedItem(*copy, QSize(50, 40));
    QVERIFY(sameColour(out.pixel(25, 20), pictureColor));
    QCOMPARE(qAlpha(out.pixel(2, 2)), 0);
}

void TestImageItems::thinItemsShowTheirPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::addColumn<Enums::ShapeType>("shape");

    // About the items the editor makes of such pictures on a 2560 x 1600 photo.
    const QList<QPair<QSize, QSizeF>> thin{{{3000, 20}, {340, 2}},
                                           {{2000, 20}, {340, 3}},
                                           {{20, 3000}, {11, 1700}},
                                           {{3, 3000}, {2, 1700}}};
    using S = Enums::ShapeType;
    const QList<QPair<S, const char *>> shapes{
            {S::None, "no shape"}, {S::RectangleShape, "rectangle"}, {S::EllipseShape, "ellipse"}};
    for (const auto &[picture, item] : thin) {
        for (const auto &[shape, name] : shapes) {
            QTest::addRow("%dx%d as %gx%g, %s", picture.width(), picture.height(), item.width(),
                          item.height(), name)
                    << picture << item << shape;
        }
    }
}

void TestImageItems::thinItemsShowTheirPicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSizeF, itemSize);
    QFETCH(Enums::ShapeType, shape);

    GraphicsObject *object = newImageObject(TestPictures::quartered(picture));
    object->setValue(PropertyKey::ShapeType, QVariant::fromValue(shape));
    GraphicsImageItem item(object, nullptr);
    const QRectF rect(QPointF(0, 0), itemSize);
    item.setRect(rect);

    const QImage out = paintedItem(item, itemSize.toSize());
    // Each quarter of the picture shows in the middle of its quarter of the item.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QPointF centre = TestPictures::quarterCentre(rect, quarter);
        const QString fault = TestPictures::quarterFault(
                out, QPoint(qFloor(centre.x()), qFloor(centre.y())), quarter, Qt::transparent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestImageItems::hugeItemsPaintOnlyWhatTheyShow_data()
{
    QTest::addColumn<bool>("sticker");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("shadow");

    // Each would take hundreds of megabytes if painted whole at the resolution shown.
    const QSize tall(1, 3000);
    const QSizeF tallItem(300, 300000);
    QTest::newRow("tall narrow picture") << false << tall << tallItem << 0.0 << 1.0 << false;
    QTest::newRow("tall narrow picture with a shadow")
            << false << tall << tallItem << 0.0 << 1.0 << true;
    QTest::newRow("tall narrow picture turned")
            << false << tall << tallItem << 90.0 << 1.0 << false;
    QTest::newRow("picture zoomed in")
            << false << QSize(400, 300) << QSizeF(8000, 6000) << 0.0 << 2.0 << false;
    QTest::newRow("picture zoomed in with a shadow")
            << false << QSize(400, 300) << QSizeF(8000, 6000) << 0.0 << 2.0 << true;
    QTest::newRow("tall sticker") << true << QSize() << tallItem << 0.0 << 1.0 << false;
    QTest::newRow("tall sticker with a shadow")
            << true << QSize() << tallItem << 0.0 << 1.0 << true;
}

void TestImageItems::hugeItemsPaintOnlyWhatTheyShow()
{
    QFETCH(bool, sticker);
    QFETCH(QSize, picture);
    QFETCH(QSizeF, itemSize);
    QFETCH(double, rotation);
    QFETCH(double, zoom);
    QFETCH(bool, shadow);

    GraphicsObject *object = nullptr;
    GraphicsItem *item = nullptr;
    QTemporaryDir dir;
    if (sticker) {
        // A sticker that fills its box, in the picture's colour.
        const QString path =
                writeFile(QDir(dir.path()), QStringLiteral("box.svg"),
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                          "<rect width=\"10\" height=\"10\" fill=\"" +
                                  pictureColor.name().toLatin1() + "\"/></svg>");
        QVERIFY(!path.isEmpty());
        object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Sticker 1"));
        object->setValue(PropertyKey::SourcePath, path);
        object->setValue(PropertyKey::Opacity, 100);
        item = new GraphicsIconItem(object, nullptr);
    } else {
        object = newImageObject(solidPicture(picture));
        item = new GraphicsImageItem(object, nullptr);
    }
    QGraphicsScene scene;
    scene.addItem(item);
    item->setRect(QRectF(QPointF(0, 0), itemSize));
    item->setRotation(rotation);
    Shadow::Data data;
    data.enabled = shadow;
    data.opacity = 1.0;
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(data));

    // A window of 320 x 240 pixels onto the middle of the item, its right edge in view.
    const QRectF bounds = item->mapRectToScene(item->rect());
    const QSizeF window = QSizeF(320, 240) / zoom;
    const QRectF shown(QPointF(bounds.right() + 10 / zoom - window.width(),
                               bounds.center().y() - window.height() / 2),
                       window);
    QImage out;
    const qint64 growth =
            ResidentMemory::peakGrowth([&] { out = renderedScene(scene, shown, zoom); });
    if (growth < 0)
        QSKIP("The system does not report the resident memory");
    QVERIFY2(growth < 64 * 1024 * 1024, qPrintable(QString::number(growth)));

    // The item shows up to its edge; the shadow falls beyond it when there is one.
    QVERIFY(sameColour(out.pixel(160, 120), pictureColor));
    QCOMPARE(qGray(out.pixel(312, 120)) < 200, shadow);
}

void TestImageItems::largeShadowIsBlurredOnlyForWhatComesIntoView_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("blur");
    QTest::addColumn<QVector<ViewStep>>("steps");

    const struct
    {
        const char *name;
        double zoom;
        double rotation;
        int blur;
    } views[] = {{"just larger than the view", 0.4, 0, 8},
                 {"zoomed in", 2.0, 0, 8},
                 {"turned", 1.0, 30, 8},
                 {"turned a quarter, soft", 0.7, 90, 40},
                 {"sharp", 1.5, 0, 3}};
    const QVector<QPair<const char *, QVector<ViewStep>>> paths{
            {"even pan", {{{-12, 8}, {}}}},
            {"odd pans", {{{-13, 7}, {}}, {{5, -3}, {}}, {{1, 1}, {}}}},
            {"pan by a fraction", {{{0, -58.25}, {}}}},
            {"pan by three quarters", {{{0.75, 0}, {}}}},
            {"odd pans after a fraction", {{{-12.5, 8}, {}}, {{7, -3}, {}}, {{-1, 0}, {}}}},
            {"out of view and back", {{{0, 4000}, {}}, {{0, -4000}, {}}}},
            {"another target a fraction away",
             {{{}, {0.5, -0.25, 320, 240}}, {{-12, 8}, {}}, {{}, {-20.75, 3.5, 200, 150}}}},
            {"a much larger target", {{{}, {-900, -700, 1400, 1000}}, {{-12, 8}, {}}}}};
    for (const auto &view : views) {
        for (const auto &[path, steps] : paths) {
            QTest::addRow("%s, %s", view.name, path)
                    << view.zoom << view.rotation << view.blur << steps;
        }
    }
}

void TestImageItems::largeShadowIsBlurredOnlyForWhatComesIntoView()
{
    QFETCH(double, zoom);
    QFETCH(double, rotation);
    QFETCH(int, blur);
    QFETCH(QVector<ViewStep>, steps);
    LargeShadowScene large(blur, rotation);
    QRectF window = shadowWindow(*large.item, zoom);
    const QImage first = large.view.frame(window, zoom);
    QVERIFY(large.shadow->blurredPixels() > 0);

    // What a shadow made anew for a window shows.
    QGraphicsScene freshScene;
    auto *fresh = new GraphicsImageItem(largeShadowedObject(blur), nullptr);
    freshScene.addItem(fresh);
    fresh->setRotation(rotation);
    const auto freshView = [&] {
        fresh->update();
        QCoreApplication::processEvents();
        return renderedScene(freshScene, window, zoom);
    };

    // Repaints that show nothing new, of the whole view or a spot of it, blur nothing.
    qint64 blurred = large.shadow->blurredPixels();
    QCOMPARE(large.view.frame(), first);
    large.view.frame(QRegion(150, 110, 16, 16));
    QCOMPARE(large.shadow->blurredPixels(), blurred);

    for (int i = 0; i < steps.size(); ++i) {
        const ViewStep &step = steps.at(i);
        if (!step.elsewhere.isEmpty()) {
            renderedScene(large.scene,
                          QRectF(window.topLeft() + step.elsewhere.topLeft() / zoom,
                                 step.elsewhere.size() / zoom),
                          zoom);
        }
        blurred = large.shadow->blurredPixels();
        window.translate(step.pan / zoom);
        const QImage panned = large.view.frame(window, zoom);
        // A pan by whole pixels blurs what comes into view, not the view again, whatever was
        // rendered elsewhere before it; one by less samples the item anew.
        const bool whole = step.pan == step.pan.toPoint();
        const qint64 strips = large.shadow->blurredPixels() - blurred;
        const qint64 mostBlurred =
                whole ? qRound64(qAbs(step.pan.x()) * 240 + qAbs(step.pan.y()) * 320) : 320 * 240;
        QVERIFY2(strips <= mostBlurred,
                 qPrintable(QStringLiteral("step %1: %2 pixels blurred").arg(i).arg(strips)));

        // A still frame after it shows the same and blurs nothing...
        QCOMPARE(large.view.frame(), panned);
        QCOMPARE(large.shadow->blurredPixels(), blurred + strips);

        // ...and both show what a shadow made anew for the window shows, within what blurring
        // in strips changes: the blur of a strip starts at the strip's own edge instead of the
        // view's, a level or two. The half-sized copies the blur works on pair their pixels
        // from the item's origin, so odd pans blur the pairs a shadow made anew does; pairs
        // taken one pixel off shift a sharp edge by half a pixel, a dozen levels.
        const int difference = TestPictures::largestDifference(panned, freshView());
        QVERIFY2(difference <= 3,
                 qPrintable(QStringLiteral("step %1 differs by %2 levels").arg(i).arg(difference)));
    }

    // Qt tells the shadow of an update of its item: it is made anew.
    blurred = large.shadow->blurredPixels();
    const QImage last = large.view.frame();
    large.item->update();
    QCoreApplication::processEvents();
    const QImage anew = large.view.frame();
    QVERIFY(large.shadow->blurredPixels() > blurred);
    QVERIFY2(TestPictures::largestDifference(last, anew) <= 3,
             qPrintable(QString::number(TestPictures::largestDifference(last, anew))));
}

void TestImageItems::largeShadowIsKeptForTheViewAlone_data()
{
    QTest::addColumn<BetweenFrames>("between");
    // The view shows its window at twice the item's size.
    QTest::newRow("colour samples") << BetweenFrames(
            [](QGraphicsScene &scene, SceneView *, const GraphicsItem &, const QRectF &window) {
                // The colour picker renders 11 x 11 pixels of the picture under the pointer, at
                // every tick of its timer, several times between two frames of the view.
                for (int tick = 0; tick < 3; ++tick) {
                    const QPointF pointer = window.center() + QPointF(tick, 0);
                    renderedScene(scene, QRectF(pointer - QPointF(5, 5), QSizeF(11, 11)));
                }
            });
    QTest::newRow("a render of the view's size") << BetweenFrames(
            [](QGraphicsScene &scene, SceneView *, const GraphicsItem &, const QRectF &window) {
                // A preview at half the view's scale, into a picture as large as the view.
                renderedScene(scene, sceneWindow(window.center(), 1), 1);
            });
    QTest::newRow("a save then a copy") << BetweenFrames(
            [](QGraphicsScene &scene, SceneView *, const GraphicsItem &item, const QRectF &) {
                // Both render the whole picture at its own scale.
                for (int render = 0; render < 2; ++render)
                    renderedScene(scene, item.mapRectToScene(item.rect()));
            });
    QTest::newRow("two renders of the same size") << BetweenFrames(
            [](QGraphicsScene &scene, SceneView *, const GraphicsItem &, const QRectF &window) {
                // Two collage cells of 200 x 150 pixels at the view's scale.
                for (const QPointF &corner : {window.topLeft(), window.center()})
                    renderedScene(scene, QRectF(corner, QSizeF(100, 75)), 2);
            });
    QTest::newRow("the view resized")
            << BetweenFrames([](QGraphicsScene &, SceneView *view, const GraphicsItem &,
                                const QRectF &) { view->resize(400, 300); });
}

void TestImageItems::largeShadowIsKeptForTheViewAlone()
{
    QFETCH(BetweenFrames, between);
    LargeShadowScene large;
    const double zoom = 2;
    const QRectF window = shadowWindow(*large.item, zoom);
    const QImage shown = large.view.frame(window, zoom);

    between(large.scene, &large.view, *large.item, window);
    // The view's next frame finds the shadow it keeps as it left it: it blurs nothing and shows
    // what it showed. A view grown to the right and below shows no more of the shadow, which ends
    // near the middle of the window.
    const qint64 blurred = large.shadow->blurredPixels();
    const QImage next = large.view.frame();
    QCOMPARE(large.shadow->blurredPixels(), blurred);
    QCOMPARE(next.copy(shown.rect()), shown);
}

void TestImageItems::largeShadowFollowsEveryChange_data()
{
    QTest::addColumn<ItemChange>("change");
    const auto set = [](QLatin1String key, const QVariant &value) {
        return ItemChange([key, value](GraphicsImageItem *item, double *) {
            item->object()->setValue(key, value);
        });
    };
    QImage holed(1000, 800, QImage::Format_ARGB32_Premultiplied);
    holed.fill(QColor(200, 30, 30, 120));
    QPainter(&holed).fillRect(700, 500, 300, 300, QColor(30, 30, 200, 250));
    Shadow::Data lighter;
    lighter.enabled = true;
    lighter.opacity = 0.4;
    Shadow::Data moved = lighter;
    moved.blurRadius = 20;
    moved.offset = QPointF(-6, 24);

    QTest::newRow("picture") << set(PropertyKey::Image, holed);
    QTest::newRow("shape") << set(PropertyKey::ShapeType,
                                  QVariant::fromValue(Enums::ShapeType::EllipseShape));
    QTest::newRow("outline") << ItemChange([](GraphicsImageItem *item, double *) {
        item->object()->setValue(PropertyKey::OutlineColor, QColor(20, 40, 220));
        item->object()->setValue(PropertyKey::OutlineSize, 60);
    });
    QTest::newRow("opacity") << set(PropertyKey::Opacity, 30);
    QTest::newRow("shadow's opacity") << set(PropertyKey::Shadow, QVariant::fromValue(lighter));
    QTest::newRow("shadow's blur and offset")
            << set(PropertyKey::Shadow, QVariant::fromValue(moved));
    QTest::newRow("rect") << ItemChange(
            [](GraphicsImageItem *item, double *) { item->setRect(QRectF(0, 0, 940, 760)); });
    QTest::newRow("rotation") << ItemChange(
            [](GraphicsImageItem *item, double *) { item->setRotation(4); });
    QTest::newRow("zoom") << ItemChange([](GraphicsImageItem *, double *zoom) { *zoom = 1.25; });
}

void TestImageItems::largeShadowFollowsEveryChange()
{
    QFETCH(ItemChange, change);
    // 320 x 240 pixels around the item's lower right corner and the shadow beside it.
    const QPointF corner(1000, 800);

    // The shadow kept for the view before the change...
    QGraphicsScene scene;
    auto *item = new GraphicsImageItem(largeShadowedObject(), nullptr);
    scene.addItem(item);
    SceneView view(&scene, QSize(320, 240));
    double zoom = 1.0;
    const QImage before = view.frame(sceneWindow(corner, zoom), zoom);
    change(item, &zoom);
    const QImage after = view.frame(sceneWindow(corner, zoom), zoom);

    // ...must not show once the item has changed, not even in a paint before the scene has
    // processed the change: it shows what a new item shows.
    QGraphicsScene newScene;
    auto *newItem = new GraphicsImageItem(largeShadowedObject(), nullptr);
    newScene.addItem(newItem);
    double newZoom = 1.0;
    change(newItem, &newZoom);
    const QImage expected = renderedScene(newScene, sceneWindow(corner, newZoom), newZoom);
    QVERIFY2(TestPictures::largestDifference(before, expected) > 20,
             qPrintable(QString::number(TestPictures::largestDifference(before, expected))));
    QVERIFY2(TestPictures::largestDifference(after, expected) <= 3,
             qPrintable(QString::number(TestPictures::largestDifference(after, expected))));
}

void TestImageItems::largeShadowKeepsOnlyWhatTheViewShows_data()
{
    QTest::addColumn<QPointF>("fraction");
    QTest::newRow("whole pixels from the view") << QPointF(0, 0);
    QTest::newRow("a fraction of a pixel from it") << QPointF(0.5, 0.25);
}

void TestImageItems::largeShadowKeepsOnlyWhatTheViewShows()
{
    QFETCH(QPointF, fraction);
    const double zoom = 4;
    LargeShadowScene large;
    const QImage shown = large.view.frame(shadowWindow(*large.item, zoom), zoom);

    // Saving or copying the picture at the view's scale renders the whole item into a target of
    // 4000 x 3200 pixels, a little smaller than the item with its shadow.
    const QRectF whole(fraction / zoom, large.item->rect().size());
    const qint64 kept =
            ResidentMemory::keptGrowth([&] { renderedScene(large.scene, whole, zoom); });
    if (kept < 0)
        QSKIP("The system does not report the resident memory");
    // A shadow kept for that target would hold 53 MB.
    QVERIFY2(kept < 16 * 1024 * 1024, qPrintable(QString::number(kept)));

    // The view's next frame finds the shadow it keeps as it left it.
    const qint64 blurred = large.shadow->blurredPixels();
    QCOMPARE(large.view.frame(), shown);
    QCOMPARE(large.shadow->blurredPixels(), blurred);
}

void TestImageItems::largePictureKeepsOnlyWhatTheViewShows_data()
{
    QTest::addColumn<int>("framesAfter");
    QTest::addColumn<double>("zoomAfter");
    QTest::newRow("the save alone") << 0 << 1.0;
    QTest::newRow("the save and a frame after it") << 1 << 1.0;
    QTest::newRow("view at the scale saved") << 2 << 1.0;
    QTest::newRow("view zoomed after") << 2 << 0.5;
}

void TestImageItems::largePictureKeepsOnlyWhatTheViewShows()
{
    QFETCH(int, framesAfter);
    QFETCH(double, zoomAfter);
    QGraphicsScene scene;
    auto *item = new GraphicsImageItem(newImageObject(solidPicture(QSize(4000, 3000))), nullptr);
    scene.addItem(item);
    QCoreApplication::processEvents();
    SceneView view(&scene, QSize(320, 240));
    const QPointF centre = item->mapToScene(item->rect().center());
    view.frame(sceneWindow(centre, 1), 1);

    // Saving the picture renders the whole item at its own scale, 46 MB of shown pixels: they go
    // with the render, and the view's next frames keep what they show.
    const qint64 kept = ResidentMemory::keptGrowth([&] {
        renderedScene(scene, item->mapRectToScene(item->rect()), 1);
        for (int frame = 0; frame < framesAfter; ++frame)
            view.frame(sceneWindow(centre, zoomAfter), zoomAfter);
    });
    if (kept < 0)
        QSKIP("The system does not report the resident memory");
    QVERIFY2(kept < 16 * 1024 * 1024, qPrintable(QString::number(kept)));
    QVERIFY(sameColour(view.frame(sceneWindow(centre, zoomAfter), zoomAfter).pixel(5, 5),
                       pictureColor));
}

void TestImageItems::largeShadowReusesItsMemory_data()
{
    QTest::addColumn<bool>("sticker");
    QTest::addColumn<ViewChange>("start");
    QTest::addColumn<ViewChange>("step");
    // Frames shown before those counted: what a frame needs is there after them.
    QTest::addColumn<int>("framesBefore");
    // A view of a usual window's size onto the middle of the item at twice its size.
    const ViewChange middle = [](GraphicsItem *, double *zoom, QPointF *centre) {
        *zoom = 2.0;
        *centre = QPointF(500, 400);
    };
    // The item at its own size, four times as large, with only its top left corner in the
    // view's lower right.
    const ViewChange corner = [](GraphicsItem *item, double *zoom, QPointF *centre) {
        item->setRect(QRectF(0, 0, 4000, 2600));
        *zoom = 1.0;
        *centre = QPointF(-460, -290);
    };
    const ViewChange pan = [](GraphicsItem *, double *zoom, QPointF *centre) {
        *centre += QPointF(-37, 23) / *zoom;
    };
    // Eight pan steps that show more of the item at every frame, then back to where they
    // started: the item leaves the view but for its corner and comes into it again.
    const ViewChange intoView = [steps = 0](GraphicsItem *, double *, QPointF *centre) mutable {
        const QPointF step(37, 23);
        *centre += ++steps % 9 == 0 ? -8 * step : step;
    };
    const ViewChange zoomStep = [](GraphicsItem *, double *zoom, QPointF *) {
        *zoom = *zoom == 2.0 ? 2.1 : 2.0;
    };
    const ViewChange hover = [](GraphicsItem *item, double *, QPointF *) {
        // Qt repaints an item the pointer comes onto, and that tells the shadow to be made anew.
        item->update();
        QCoreApplication::processEvents();
    };
    for (const bool sticker : {false, true}) {
        const char *item = sticker ? "sticker" : "picture";
        QTest::addRow("%s, pan", item) << sticker << middle << pan << 2;
        QTest::addRow("%s, zoom step", item) << sticker << middle << zoomStep << 2;
        QTest::addRow("%s, hover", item) << sticker << middle << hover << 2;
        // Counted once the item has come into view before, since the memory a view keeps for
        // it faults in as it first fills.
        QTest::addRow("%s, coming into view again", item) << sticker << corner << intoView << 9;
    }
}

void TestImageItems::largeShadowReusesItsMemory()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    QSKIP("Only glibc's own allocator can be told to give back what is freed");
#else
    // The allocator as a process starts with it, held so: a block over 128 kB is mapped afresh
    // and given back once freed, so every page a frame allocates anew is faulted in and counted.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
    QFETCH(bool, sticker);
    QFETCH(ViewChange, start);
    QFETCH(ViewChange, step);
    QFETCH(int, framesBefore);
    QGraphicsScene scene;
    GraphicsItem *item = nullptr;
    if (sticker) {
        auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Sticker 1"));
        object->setValue(PropertyKey::SourcePath, QStringLiteral(":/svg/stickers/star.svg"));
        object->setValue(PropertyKey::Opacity, 100);
        object->setValue(PropertyKey::Shadow, largeShadow());
        item = new GraphicsIconItem(object, nullptr);
        item->setRect(QRectF(0, 0, 1000, 800));
    } else {
        item = new GraphicsImageItem(largeShadowedObject(), nullptr);
    }
    scene.addItem(item);
    SceneView view(&scene, QSize(1280, 800));
    double zoom = 1.0;
    QPointF centre;
    start(item, &zoom, &centre);
    const auto frame = [&] {
        step(item, &zoom, &centre);
        view.frame(sceneWindow(centre, zoom, view.viewport()->size()), zoom);
    };
    for (int i = 0; i < framesBefore; ++i)
        frame();
    const int frames = 8;
    const long faultsBefore = minorPageFaults();
    for (int i = 0; i < frames; ++i)
        frame();
    // A view's pixels are a thousand pages, and a frame that made its buffers anew, or any of
    // the blur's, faults in several times that; one that keeps them all faults in next to none.
    const double perFrame = double(minorPageFaults() - faultsBefore) / frames;
    QVERIFY2(perFrame < 16, qPrintable(QString::number(perFrame)));
}

void TestImageItems::builtInStickers_data()
{
    QTest::addColumn<QString>("path");
    const QStringList names = QDir(QStringLiteral(":/svg/stickers")).entryList();
    QVERIFY(names.size() >= 8);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QStringLiteral(":/svg/stickers/") + name;
}

void TestImageItems::builtInStickers()
{
    QFETCH(QString, path);
    QCOMPARE(GraphicsIconItem::defaultSize(path), QSize(128, 128));

    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Sticker 1"));
    object->setValue(PropertyKey::SourcePath, path);
    object->setValue(PropertyKey::Opacity, 100);
    GraphicsIconItem item(object, nullptr);
    QCOMPARE(item.rect(), QRectF(0, 0, 122, 122));
    QCOMPARE(object->value(PropertyKey::DrawingType).toInt(),
             int(Enums::DrawingType::StickerDrawing));
    const QImage out = paintedItem(item, QSize(122, 122));
    QVERIFY(qAlpha(out.pixel(61, 61)) > 0);
    QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
}

void TestImageItems::brokenStickers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("malformed");

    QTest::newRow("malformed") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=")
                               << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n garbage", 16) << true;
    QTest::newRow("negative size")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"-5\" height=\"20\">"
                          "<rect width=\"10\" height=\"10\"/></svg>")
            << true;
    // Valid pictures without a usable size of their own must not reach a division by it.
    QTest::newRow("no size") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << false;
    QTest::newRow("below one pixel")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0.2\" height=\"0.3\">"
                          "<rect width=\"10\" height=\"10\"/></svg>")
            << false;
}

void TestImageItems::brokenStickers()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, malformed);
    QTemporaryDir dir;
    const QString path = writeFile(QDir(dir.path()), QStringLiteral("sticker.svg"), content);
    QVERIFY(!path.isEmpty());

    QCOMPARE(GraphicsIconItem::defaultSize(path), QSize(122, 122));

    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::SourcePath, path);
    GraphicsIconItem item(object, nullptr);
    QCOMPARE(item.rect(), QRectF(0, 0, 122, 122));
    if (malformed) {
        const QImage out = paintedItem(item, QSize(122, 122));
        QImage nothing(out.size(), out.format());
        nothing.fill(Qt::transparent);
        QCOMPARE(out, nothing);
    }
}

void TestImageItems::stickerWithoutObject()
{
    GraphicsIconItem item(nullptr, nullptr);
    QCOMPARE(item.graphicsEffect(), nullptr);
    QCOMPARE(GraphicsIconItem::defaultSize(QStringLiteral("/no/such/sticker.svg")),
             QSize(122, 122));
    item.setRect(QRectF(0, 0, 20, 20));
    const QImage out = paintedItem(item, QSize(20, 20));
    QCOMPARE(qAlpha(out.pixel(10, 10)), 0);
}

void TestImageItems::stickerShadowAndClone()
{
    Shadow::Data data;
    data.enabled = true;
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Sticker 1"));
    object->setValue(PropertyKey::SourcePath, QStringLiteral(":/svg/stickers/star.svg"));
    object->setValue(PropertyKey::Shadow, QVariant::fromValue(data));
    GraphicsIconItem item(object, nullptr);
    // A copy made by Alt+drag keeps the shadow of its original.
    QVERIFY(item.graphicsEffect()->isEnabled());

    item.setRect(QRectF(5, 6, 70, 80));
    std::unique_ptr<GraphicsItem> copy(item.clone());
    QVERIFY(dynamic_cast<GraphicsIconItem *>(copy.get()));
    QCOMPARE(copy->rect(), QRectF(5, 6, 70, 80));
    QVERIFY(copy->graphicsEffect()->isEnabled());
    QCOMPARE(copy->object()->value(PropertyKey::SourcePath).toString(),
             QStringLiteral(":/svg/stickers/star.svg"));

    object->setValue(PropertyKey::Shadow, 0);
    QVERIFY(!item.graphicsEffect()->isEnabled());
}

LUMOGRAPH_TEST_MAIN(TestImageItems)
#include "tst_imageitems.moc"

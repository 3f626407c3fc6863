/*
 * Tests the property bag of DocObject and GraphicsObject. They cover change signals that fire only
 * on real value changes, keys that outlive the caller's buffer, default names, typed readers with
 * defaults, and enumerations read by cast. They also cover how copies are named and what they
 * carry, parent ownership on delete, the deletion log line, and the drawingTypeOf fallback. Each
 * data-driven slot is paired with a _data slot that builds its rows. capturedInfoLines is the only
 * shared state: it is filled by captureInfoLines, and only while deletedLogTreatsNameAsData has
 * that handler installed.
 */
#include <QImage>
#include <QPointer>
#include <QSignalSpy>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "graphics/imagesettings.h"
#include "support/testenvironment.h"

namespace {

// Cleared before each use, so only lines from the current capture are compared.
QStringList capturedInfoLines;

// Keeps info messages only, so warnings or debug output never enter the comparison.
void captureInfoLines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtInfoMsg)
        capturedInfoLines << message;
}

// Changes only contrast from the defaults, so two calls with the same value give equal settings.
ImageSettings contrastSettings(float contrast)
{
    ImageSettings settings;
    settings.contrast = contrast;
    return settings;
}

// Each call builds a separate 8x8 image, so two calls with one colour give distinct images with
// equal pixels.
QImage filledImage(QRgb colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestGraphicsObject : public QObject
{
    Q_OBJECT

private slots:
    void setValueSignalsOnlyRealChanges_data();
    void setValueSignalsOnlyRealChanges();
    void listenersSeeTheChangedObject();
    void keysOutliveTheCallersBuffer();
    void constructionNamesAndFlags_data();
    void constructionNamesAndFlags();
    void typedReaders();
    void enumerationsReadByCast();
    void copyNames_data();
    void copyNames();
    void copyCarriesEveryProperty();
    void childrenAreOwned();
    void deletedLogTreatsNameAsData();
    void drawingTypeOfItem_data();
    void drawingTypeOfItem();
};

// Change is judged by value, not by stored type: int 50 and double 50.0 count as equal, while
// colours that differ only in alpha count as different.
void TestGraphicsObject::setValueSignalsOnlyRealChanges_data()
{
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("next");
    QTest::addColumn<bool>("changes");

    // An invalid initial value means the key is never set (see the branch below), not that an
    // invalid value is stored.
    const QVariant absent;
    // Writing an invalid value to a missing key neither signals nor creates the key.
    QTest::newRow("absent to invalid") << absent << QVariant() << false;
    QTest::newRow("absent to int") << absent << QVariant(5) << true;
    QTest::newRow("same int") << QVariant(5) << QVariant(5) << false;
    QTest::newRow("int 50 to double 50.0") << QVariant(50) << QVariant(50.0) << false;
    QTest::newRow("int 50 to 51") << QVariant(50) << QVariant(51) << true;
    // Clearing an existing key counts as a change, and the key is still reported as contained
    // afterwards.
    QTest::newRow("int to invalid") << QVariant(50) << QVariant() << true;
    QTest::newRow("same string") << QVariant("Star 1") << QVariant(QStringLiteral("Star 1"))
                                 << false;
    QTest::newRow("other string") << QVariant("Star 1") << QVariant("Star 2") << true;
    QTest::newRow("same colour") << QVariant(QColor(Qt::red)) << QVariant(QColor(255, 0, 0))
                                 << false;
    QTest::newRow("colour alpha") << QVariant(QColor(0, 0, 0, 0)) << QVariant(QColor(Qt::black))
                                  << true;
    QTest::newRow("equal image settings") << QVariant::fromValue(contrastSettings(0.5f))
                                          << QVariant::fromValue(contrastSettings(0.5f)) << false;
    QTest::newRow("other image settings") << QVariant::fromValue(ImageSettings())
                                          << QVariant::fromValue(contrastSettings(1.0f)) << true;
    QTest::newRow("same drawing type")
            << QVariant::fromValue(Enums::DrawingType::TextDrawing)
            << QVariant::fromValue(Enums::DrawingType::TextDrawing) << false;
    QTest::newRow("other drawing type")
            << QVariant::fromValue(Enums::DrawingType::TextDrawing)
            << QVariant::fromValue(Enums::DrawingType::StarDrawing) << true;
    // Expects a plain int 7 to compare equal to TextDrawing.
    QTest::newRow("int to same drawing type")
            << QVariant(7) << QVariant::fromValue(Enums::DrawingType::TextDrawing) << false;
    QTest::newRow("equal pixels, separate images")
            << QVariant(filledImage(qRgb(10, 20, 30))) << QVariant(filledImage(qRgb(10, 20, 30)))
            << false;
    QTest::newRow("other pixels") << QVariant(filledImage(qRgb(10, 20, 30)))
                                  << QVariant(filledImage(qRgb(10, 20, 31))) << true;
}

void TestGraphicsObject::setValueSignalsOnlyRealChanges()
{
    QFETCH(QVariant, initial);
    QFETCH(QVariant, next);
    QFETCH(bool, changes);

    DocObject object;
    const QLatin1String key("Value");
    if (initial.isValid())
        object.setValue(key, initial);
    // Created after the first write, so only the second setValue is counted.
    QSignalSpy spy(&object, &DocObject::valueChanged);

    object.setValue(key, next);

    QCOMPARE(spy.count(), changes ? 1 : 0);
    // For example, "absent to invalid" gives false || false, so the key must not exist.
    QCOMPARE(object.contains(key), initial.isValid() || changes);
    if (changes) {
        // Arguments are the key, the new value and the old value, in that order.
        QCOMPARE(spy.at(0).at(0).value<QLatin1String>(), key);
        QCOMPARE(spy.at(0).at(1), next);
        QCOMPARE(spy.at(0).at(2), initial);
        QCOMPARE(object.value(key), next);
    } else {
        QCOMPARE(object.value(key), initial);
    }
}

void TestGraphicsObject::listenersSeeTheChangedObject()
{
    DocObject object;
    QVariant seen;
    // The slot reads the object while the signal is delivered; expecting 40 requires the value to
    // be stored before emission.
    connect(&object, &DocObject::valueChanged, this,
            [&](QLatin1String property) { seen = object.value(property); });

    object.setValue(PropertyKey::Opacity, 40);

    QCOMPARE(seen, QVariant(40));
}

void TestGraphicsObject::keysOutliveTheCallersBuffer()
{
    DocObject object;
    QSignalSpy spy(&object, &DocObject::valueChanged);
    {
        // Like a name read back from a settings stream, whose buffer dies with the hash.
        QByteArray buffer("FillColor");
        // QLatin1String does not own its bytes, and the buffer is overwritten next. The checks
        // below therefore require the object and the signal argument to hold their own copy of the
        // key.
        object.setValue(QLatin1String(buffer.constData(), buffer.size()), QColor(Qt::blue));
        buffer.fill('x');
    }

    QCOMPARE(object.value(PropertyKey::FillColor), QVariant(QColor(Qt::blue)));
    QVERIFY(object.properties().contains(QLatin1String("FillColor")));
    QCOMPARE(spy.at(0).at(0).value<QLatin1String>(), QLatin1String("FillColor"));
}

void TestGraphicsObject::constructionNamesAndFlags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedName");

    // Unnamed objects take their type's name as their name.
    QTest::newRow("root unnamed") << int(GraphicsObject::Root) << QString() << "Root";
    QTest::newRow("layer unnamed") << int(GraphicsObject::Layer) << QString() << "Layer";
    QTest::newRow("item unnamed") << int(GraphicsObject::Item) << QString() << "Item";
    QTest::newRow("filter unnamed") << int(GraphicsObject::Filter) << QString() << "Filter";
    QTest::newRow("named") << int(GraphicsObject::Item) << "Star 1"
                           << "Star 1";
}

void TestGraphicsObject::constructionNamesAndFlags()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, expectedName);

    GraphicsObject object(GraphicsObject::ObjectType(type), name);

    QCOMPARE(object.name(), expectedName);
    QCOMPARE(object.objectType(), GraphicsObject::ObjectType(type));
    // ObjectType is stored as a plain int, not as the enumeration's meta type.
    QCOMPARE(object.value(PropertyKey::ObjectType).userType(), int(QMetaType::Int));
    QCOMPARE(object.value(PropertyKey::ObjectType), QVariant(type));
    QVERIFY(object.isNewObject());
    QVERIFY(!object.parent());
}

void TestGraphicsObject::typedReaders()
{
    GraphicsObject object(GraphicsObject::Item);

    // Absent properties read as defaults: opacity 1.0, outline size 0, invalid colours and z index
    // 0. Reading does not insert the keys.
    QCOMPARE(object.opacity(), 1.0);
    QVERIFY(!object.hasOpacity());
    QCOMPARE(object.outlineSize(), 0);
    QVERIFY(!object.hasOutlineSize());
    QVERIFY(!object.fillColor().isValid());
    QVERIFY(!object.outlineColor().isValid());
    QCOMPARE(object.zIndex(), 0);
    QVERIFY(!object.value(PropertyKey::Opacity).isValid());
    QVERIFY(!object.contains(PropertyKey::Opacity));

    // Storing 0 makes hasOpacity and hasOutlineSize true, so they test presence, not a nonzero
    // value.
    object.setValue(PropertyKey::Opacity, 0);
    object.setValue(PropertyKey::OutlineSize, 0);
    QCOMPARE(object.opacity(), 0.0);
    QVERIFY(object.hasOpacity());
    QVERIFY(object.hasOutlineSize());

    object.setValue(PropertyKey::Opacity, 35);
    object.setValue(PropertyKey::OutlineSize, 12);
    object.setValue(PropertyKey::FillColor, QColor(1, 2, 3));
    object.setValue(PropertyKey::OutlineColor, QColor(0, 0, 0, 0));
    object.setValue(PropertyKey::ZIndex, 7);
    object.setValue(PropertyKey::NewObjectFlag, false);
    // Opacity is stored as a percentage and read as a fraction: 35 gives 0.35.
    QCOMPARE(object.opacity(), 0.35);
    QCOMPARE(object.outlineSize(), 12);
    QCOMPARE(object.fillColor(), QColor(1, 2, 3));
    QCOMPARE(object.outlineColor(), QColor(0, 0, 0, 0));
    QCOMPARE(object.zIndex(), 7);
    QVERIFY(!object.isNewObject());

    // The bag handed out is a copy: writing to it changes nothing.
    auto copy = object.properties();
    copy.insert(PropertyKey::ZIndex, 99);
    QCOMPARE(object.zIndex(), 7);
}

void TestGraphicsObject::enumerationsReadByCast()
{
    GraphicsObject object(GraphicsObject::Filter);

    // An unconvertible string and an invalid value both read as Root, while int 2 reads as Item.
    object.setValue(PropertyKey::ObjectType, QStringLiteral("not a number"));
    QCOMPARE(object.objectType(), GraphicsObject::Root);
    object.setValue(PropertyKey::ObjectType, QVariant());
    QCOMPARE(object.objectType(), GraphicsObject::Root);
    object.setValue(PropertyKey::ObjectType, 2);
    QCOMPARE(object.objectType(), GraphicsObject::Item);

    object.setValue(PropertyKey::ShapeType, 4);
    QCOMPARE(qvariant_cast<Enums::ShapeType>(object.value(PropertyKey::ShapeType)),
             Enums::ShapeType::EllipseShape);

    // Each type must be registered by name with the meta-type system.
    for (const char *name : {"GraphicsObject::ObjectType", "Enums::DrawingType", "Enums::ShapeType",
                             "Enums::ImageSource", "Enums::SettingsType", "ImageSettings"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // An int does not convert to ImageSettings, so qvariant_cast yields default settings.
    QCOMPARE(qvariant_cast<ImageSettings>(QVariant(3)), ImageSettings());
}

void TestGraphicsObject::copyNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("copies");

    // Each list holds the names of successive copies of one source, each copy destroyed before the
    // next is made. Repeated entries show the name also depends on copies made earlier.
    QTest::newRow("plain name") << "A" << QStringList{"A copy 1", "A copy 1", "A copy 2"};
    QTest::newRow("numbered name")
            << "Star 1"
            << QStringList{"Star 1 copy 1", "Star 1 copy 1", "Star 1 copy 2", "Star 1 copy 3"};
    // A trailing " copy N" is incremented rather than extended: "A copy 3" gives "A copy 4".
    QTest::newRow("numbered copy") << "A copy 3" << QStringList{"A copy 4", "A copy 4"};
    QTest::newRow("copy without number") << "A copy" << QStringList{"A copy 2", "A copy 2"};
    QTest::newRow("counter overtakes")
            << "A copy 1" << QStringList{"A copy 2", "A copy 2", "A copy 2", "A copy 3"};
    // Only the final " copy N" is counted: "A copy copy 5" gives "A copy copy 6".
    QTest::newRow("copy of copy name") << "A copy copy 5" << QStringList{"A copy copy 6"};
    QTest::newRow("negative number") << "A copy-5" << QStringList{"A copy", "A copy 1"};
    // 2147483647 plus one is written as 2147483648, so the number does not wrap at 32 bits.
    QTest::newRow("largest int") << "A copy 2147483647" << QStringList{"A copy 2147483648"};
    // An 11-digit suffix is not incremented; the copy is named "A copy 1".
    QTest::newRow("number too large") << "A copy 99999999999" << QStringList{"A copy 1"};
    // The empty name has already become "Item", so the copy is named from that.
    QTest::newRow("empty name") << "" << QStringList{"Item copy 1"};
}

void TestGraphicsObject::copyNames()
{
    QFETCH(QString, source);
    QFETCH(QStringList, copies);

    GraphicsObject original(GraphicsObject::Item, source);
    for (const QString &expected : copies) {
        GraphicsObject copy(original);
        QCOMPARE(copy.name(), expected);
    }
    // Copying never renames the source.
    QCOMPARE(original.name(), source.isEmpty() ? QStringLiteral("Item") : source);
}

void TestGraphicsObject::copyCarriesEveryProperty()
{
    GraphicsObject source(GraphicsObject::Item, QStringLiteral("Image 1"));
    // The new-object flag travels with the copy, whether false here or true for copyOfFresh below.
    source.setValue(PropertyKey::NewObjectFlag, false);
    source.setValue(PropertyKey::Opacity, 30);
    source.setValue(PropertyKey::Image, filledImage(qRgb(1, 2, 3)));
    source.setValue(PropertyKey::DrawingType,
                    QVariant::fromValue(Enums::DrawingType::ImageDrawing));

    GraphicsObject copy(source);

    QVERIFY(!copy.isNewObject());
    QCOMPARE(copy.name(), QStringLiteral("Image 1 copy 1"));
    auto expected = source.properties();
    // The name is the only entry that differs between the two property bags.
    expected.insert(PropertyKey::Name, copy.name());
    QCOMPARE(copy.properties(), expected);

    // The copy is independent of its source from now on.
    QSignalSpy sourceSpy(&source, &DocObject::valueChanged);
    copy.setValue(PropertyKey::Opacity, 60);
    QCOMPARE(source.value(PropertyKey::Opacity), QVariant(30));
    QCOMPARE(sourceSpy.count(), 0);

    GraphicsObject fresh(source);
    fresh.setValue(PropertyKey::NewObjectFlag, true);
    GraphicsObject copyOfFresh(fresh);
    QVERIFY(copyOfFresh.isNewObject());
}

void TestGraphicsObject::childrenAreOwned()
{
    auto *root = new GraphicsObject(GraphicsObject::Root);
    QPointer<DocObject> first = new DocObject(root);
    QPointer<DocObject> grandChild = new DocObject(first);
    QPointer<DocObject> second = new GraphicsObject(GraphicsObject::Layer, QString(), root);

    // A child may go first; its parent must not delete it again.
    delete second;
    // A copy points at its source's parent without being owned by it.
    auto *orphanCopy = new GraphicsObject(*static_cast<GraphicsObject *>(root));
    // childObject is owned by root and goes with it; copyOfChild is not, so it survives and is
    // deleted by hand below.
    auto *childObject = new GraphicsObject(GraphicsObject::Item, QStringLiteral("c"), root);
    auto *copyOfChild = new GraphicsObject(*childObject);

    // Deleting root also deletes first and, through first, grandChild; the QPointers become null.
    delete root;

    QVERIFY(first.isNull());
    QVERIFY(grandChild.isNull());
    // The copy remains usable after its source's parent is gone.
    QCOMPARE(copyOfChild->name(), QStringLiteral("c copy 1"));
    delete copyOfChild;
    delete orphanCopy;
}

void TestGraphicsObject::deletedLogTreatsNameAsData()
{
    // The name holds printf conversions; the logged line must contain them literally rather than
    // expanded.
    const QString name = QStringLiteral("x%s%n%p.jpg");
    auto *object = new GraphicsObject(GraphicsObject::Root, name);
    // Formatted with %p to match how the log line prints the object's address.
    const QString address = QString::asprintf("%p", static_cast<void *>(object));

    capturedInfoLines.clear();
    // Installed only around the delete, so only the deletion's info lines are caught; the previous
    // handler is restored straight after.
    const QtMessageHandler previous = qInstallMessageHandler(captureInfoLines);
    delete object;
    qInstallMessageHandler(previous);

    // Exactly one info line is expected.
    QCOMPARE(capturedInfoLines,
             QStringList{QStringLiteral("DocObject (%1): Deleted %2").arg(address, name)});
}

void TestGraphicsObject::drawingTypeOfItem_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Enums::DrawingType>("expected");

    // An absent or unconvertible value falls back to ArrowDrawing, while a plain int 3 reads as
    // PolygonDrawing.
    QTest::newRow("absent") << QVariant() << Enums::DrawingType::ArrowDrawing;
    QTest::newRow("enumeration") << QVariant::fromValue(Enums::DrawingType::TextDrawing)
                                 << Enums::DrawingType::TextDrawing;
    QTest::newRow("plain int") << QVariant(3) << Enums::DrawingType::PolygonDrawing;
    QTest::newRow("non-drawing") << QVariant::fromValue(Enums::DrawingType::NonDrawing)
                                 << Enums::DrawingType::NonDrawing;
    QTest::newRow("not convertible") << QVariant(QPointF(1, 2)) << Enums::DrawingType::ArrowDrawing;
}

void TestGraphicsObject::drawingTypeOfItem()
{
    QFETCH(QVariant, stored);
    QFETCH(Enums::DrawingType, expected);

    auto *object = new GraphicsObject(GraphicsObject::Item);
    if (stored.isValid())
        object->setValue(PropertyKey::DrawingType, stored);
    GraphicsItem item(object, nullptr);

    QCOMPARE(drawingTypeOf(&item), expected);
    // A null item also yields ArrowDrawing.
    QCOMPARE(drawingTypeOf(nullptr), Enums::DrawingType::ArrowDrawing);
}

LUMOGRAPH_TEST_MAIN(TestGraphicsObject)
#include "tst_graphicsobject.moc"

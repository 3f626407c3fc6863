/*
 * Tests ImageCash, which hands out images by name. Unknown names share one null image until an
 * image is registered under them. A taken name or a null image is refused with a warning. A name
 * that is a file path is read once and then kept. The application owns one instance. The picture
 * files are written once in initTestCase into a temporary folder.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/application.h"
#include "library/imagecash.h"
#include "support/testenvironment.h"

class TstImageCash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unknownNameGivesNullUntilRegistered();
    void refusesTakenNameAndNullImage();
    void loadsFileOnce_data();
    void loadsFileOnce();
    void applicationKeepsOneCache();

private:
    QTemporaryDir m_dir;
};

void TstImageCash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("picture.png"))));
    // A picture under a misleading suffix is still recognised by its content.
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("mislabelled.jpg")), "PNG"));
    QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A file that begins like a PNG and stops short. Loading it gives the 0 x 0 result in the data
    // rows.
    broken.write("\x89PNG\r\n\x1a\n truncated");
}

void TstImageCash::unknownNameGivesNullUntilRegistered()
{
    ImageCash cache;
    const QImage *missing = cache.image("not_found_image");
    QVERIFY(missing);
    QVERIFY(missing->isNull());
    // A second unknown name returns the very same pointer, so all unknown names share one null
    // image.
    QCOMPARE(cache.image("another_missing_name"), missing);

    auto *registered = new QImage(4, 4, QImage::Format_RGB32);
    registered->fill(Qt::gray);
    QVERIFY(cache.registerImage(registered, "not_found_image"));
    // Registering under a name that so far gave the null image changes what that name returns.
    QCOMPARE(cache.image("not_found_image"), registered);
}

void TstImageCash::refusesTakenNameAndNullImage()
{
    ImageCash cache;
    auto *first = new QImage(2, 2, QImage::Format_RGB32);
    QVERIFY(cache.registerImage(first, "icon"));

    QImage second(3, 3, QImage::Format_RGB32);
    QTest::ignoreMessage(QtWarningMsg, "\"icon\" is already registered in IconsProvider");
    // The first registration keeps the name. ignoreMessage needs the warning text to match
    // exactly.
    QVERIFY(!cache.registerImage(&second, "icon"));
    QCOMPARE(cache.image("icon"), first);

    QImage null;
    QTest::ignoreMessage(QtWarningMsg, "Trying to register null image");
    QVERIFY(!cache.registerImage(&null, "empty"));
    // A refused null image leaves the name unknown, so it gives the shared null image.
    QVERIFY(cache.image("empty")->isNull());
}

void TstImageCash::loadsFileOnce_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");

    QTest::newRow("png") << "picture.png" << QSize(8, 6);
    QTest::newRow("mislabelled") << "mislabelled.jpg" << QSize(8, 6);
    QTest::newRow("broken") << "broken.png" << QSize(0, 0);
}

void TstImageCash::loadsFileOnce()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);

    ImageCash cache;
    // The path is passed as a UTF-8 byte string. The second lookup returns the same pointer, so
    // the file is not read again.
    const QByteArray path = m_dir.filePath(fileName).toUtf8();
    const QImage *loaded = cache.image(path.constData());
    QCOMPARE(loaded->size(), size);
    QCOMPARE(cache.image(path.constData()), loaded);
    // Once read, the entry stays even when the file goes away.
    const QString copy = m_dir.filePath(QStringLiteral("copy_") + fileName);
    QVERIFY(QFile::copy(m_dir.filePath(fileName), copy));
    const QByteArray copyPath = copy.toUtf8();
    const QImage *copyImage = cache.image(copyPath.constData());
    QVERIFY(QFile::remove(copy));
    // The deleted copy's key still gives the earlier pointer and size. For the broken row that is
    // the 0 x 0 result, so failed reads are kept as well.
    QCOMPARE(cache.image(copyPath.constData()), copyImage);
    QCOMPARE(copyImage->size(), size);
}

void TstImageCash::applicationKeepsOneCache()
{
    ImageCash *cache = imageCash();
    QVERIFY(cache);
    // Parented to the application object, and every call returns the same instance.
    QCOMPARE(cache->parent(), QCoreApplication::instance());
    QCOMPARE(imageCash(), cache);
}

LUMOGRAPH_TEST_MAIN_APP(TstImageCash, Application)

#include "tst_imagecash.moc"

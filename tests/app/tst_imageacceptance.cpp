/*
 * Tests that ImageAcceptance's header check (acceptsFile), its full reads (readFile, readData) and
 * its scaled read (readFileScaled) agree on which pictures they take and say why they refuse the
 * rest. Each file case places a fixture, a folder or a named pipe under a stored name in a
 * temporary folder, then asks for a name that may differ, so a missing path can sit beside a real
 * picture. Header and decode results are separate columns because a truncated file passes the
 * header but fails decoding. Error strings start as "untouched", so an empty string proves the
 * function cleared it on success.
 */
#include "core/imageacceptance.h"
#include "core/picturelimit.h"

#include "support/testenvironment.h"
#include "support/testpictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Fixture names that stand for something other than a copied file.
const QString acceptanceFolder = QStringLiteral("(folder)");
const QString acceptancePipe = QStringLiteral("(named pipe)");

// Reads the whole fixture; a fixture that cannot be opened gives an empty array here rather than a
// failure.
QByteArray fixtureBytes(const QString &fixture)
{
    QFile file(TestEnvironment::dataPath(fixture));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestImageAcceptance : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void declaredSizeAgainstTheCap_data();
    void declaredSizeAgainstTheCap();
    void bytes_data();
    void bytes();
    void scaledRead_data();
    void scaledRead();
};

// stored is the name written to disk and asked is the name queried; headerAccepted is for
// acceptsFile and decoded is for readFile; a non-empty reason must appear inside readFile's error,
// while an empty one only requires some error on refusal.
void TestImageAcceptance::files_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("headerAccepted");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<QString>("reason");

    QTest::newRow("png") << "sample.png"
                         << "a.png"
                         << "a.png" << true << true << QString();
    QTest::newRow("jpeg") << "sample.jpg"
                          << "a.jpg"
                          << "a.jpg" << true << true << QString();
    QTest::newRow("png named jpg") << "png-with-jpg-extension.jpg"
                                   << "b.jpg"
                                   << "b.jpg" << true << true << QString();
    // The name holds printf-style and QString::arg-style placeholders, yet the picture must still
    // be found under its literal name and decoded.
    QTest::newRow("format-like name") << "sample.png"
                                      << "%1 %2 %n %s %08p.png"
                                      << "%1 %2 %n %s %08p.png" << true << true << QString();
    // The reader alone would go on to read the sibling.
    QTest::newRow("missing, a sibling adds a suffix")
            << "sample.png"
            << "ghost.png"
            << "ghost" << false << false << "No such file";
    // Only "x%s%n.png" exists, so asking for "x%s%n" must report a missing file and must not fall
    // through to its neighbour.
    QTest::newRow("format-like missing name beside its png")
            << "sample.png"
            << "x%s%n.png"
            << "x%s%n" << false << false << "No such file";
    QTest::newRow("empty") << "empty.png"
                           << "e.png"
                           << "e.png" << false << false << QString();
    QTest::newRow("not a picture") << "not-a-picture.png"
                                   << "t.png"
                                   << "t.png" << false << false << QString();
    QTest::newRow("truncated: the header passes, the pixels do not")
            << "truncated.png"
            << "c.png"
            << "c.png" << true << false << QString();
    // 40000 x 40000 is 1,600,000,000 pixels, far over the cap of 16384 x 16384 = 268,435,456, so
    // the declared size alone refuses it.
    QTest::newRow("declares 40000 x 40000")
            << "huge-declared-size.png"
            << "h.png"
            << "h.png" << false << false << "The picture is too large: 40000 x 40000 pixels";
    // A picture with no size reads as 0 x 0 and is refused as empty rather than as too large.
    QTest::newRow("svg without a size")
            << "no-size.svg"
            << "n.svg"
            << "n.svg" << false << false << "The picture is empty: 0 x 0 pixels";
    // A folder and a named pipe both carry a picture suffix but are refused as not regular files.
    QTest::newRow("folder named like a picture")
            << acceptanceFolder << "folder.png"
            << "folder.png" << false << false << "Not a regular file";
    QTest::newRow("named pipe named like a picture")
            << acceptancePipe << "pipe.png"
            << "pipe.png" << false << false << "Not a regular file";
}

void TestImageAcceptance::files()
{
    QFETCH(QString, fixture);
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, headerAccepted);
    QFETCH(bool, decoded);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString storedPath = dir.filePath(stored);
    // The sentinel fixture names choose how the stored path is made: mkpath for a folder, mkfifo
    // for a pipe, a copy for anything else.
    if (fixture == acceptanceFolder)
        QVERIFY(QDir().mkpath(storedPath));
    else if (fixture == acceptancePipe)
        QCOMPARE(::mkfifo(QFile::encodeName(storedPath).constData(), 0600), 0);
    else
        QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), storedPath));
    const QString path = dir.filePath(asked);

    QString headerError = QStringLiteral("untouched");
    // The header check must both return the expected answer and leave the error empty exactly when
    // it accepts.
    QCOMPARE(ImageAcceptance::acceptsFile(path, &headerError), headerAccepted);
    QCOMPARE(headerError.isEmpty(), headerAccepted);
    // The overload without an error pointer must give the same answer.
    QVERIFY(ImageAcceptance::acceptsFile(path) == headerAccepted);

    QString error = QStringLiteral("untouched");
    const QImage image = ImageAcceptance::readFile(path, &error);
    QCOMPARE(!image.isNull(), decoded);
    QCOMPARE(error.isEmpty(), decoded);
    if (decoded)
        QCOMPARE(image.size(), QImage(TestEnvironment::dataPath(fixture)).size());
    // Matched as a substring, since the message may carry more than the reason, such as the path.
    if (!reason.isEmpty())
        QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(ImageAcceptance::readFile(path).isNull(), !decoded);
}

void TestImageAcceptance::declaredSizeAgainstTheCap_data()
{
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<bool>("accepted");

    // 16384 x 16384 sits exactly on maxPicturePixels and passes; one more row adds 16384 pixels
    // and fails.
    QTest::newRow("16384 x 16384: the cap itself") << QSize(16384, 16384) << true;
    QTest::newRow("16384 x 16385: one row over") << QSize(16384, 16385) << false;
    // 65536 x 4096 is also 268,435,456 pixels, with a side four times 16384, so the cap limits the
    // pixel count and not the length of a side.
    QTest::newRow("65536 x 4096") << QSize(65536, 4096) << true;
    QTest::newRow("65536 x 4097") << QSize(65536, 4097) << false;
}

void TestImageAcceptance::declaredSizeAgainstTheCap()
{
    QFETCH(QSize, declared);
    QFETCH(bool, accepted);

    // Pins the cap so that the rows above stay on its boundary.
    QCOMPARE(qint64(16384) * 16384, maxPicturePixels);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("declared.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(TestPictures::pngDeclaring(declared)) > 0);
    file.close();

    QString error;
    QCOMPARE(ImageAcceptance::acceptsFile(path, &error), accepted);
    // A refused size needs the exact message, and both full reads, from the file and from the
    // bytes, must refuse it too.
    if (!accepted) {
        QCOMPARE(error, QStringLiteral("The picture is too large: %1 x %2 pixels")
                                .arg(declared.width())
                                .arg(declared.height()));
        QVERIFY(ImageAcceptance::readFile(path).isNull());
        QVERIFY(ImageAcceptance::readData(TestPictures::pngDeclaring(declared)).isNull());
    }
}

void TestImageAcceptance::bytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decodedSize");
    QTest::addColumn<QString>("reason");

    const QByteArray png = fixtureBytes(QStringLiteral("sample.png"));
    const QSize sample = QImage(TestEnvironment::dataPath(QStringLiteral("sample.png"))).size();
    QTest::newRow("png") << png << sample << QString();
    // The jpeg fixture shares the png's dimensions, so both rows expect the same size.
    QTest::newRow("jpeg") << fixtureBytes(QStringLiteral("sample.jpg")) << sample << QString();
    QTest::newRow("empty") << QByteArray() << QSize() << QString();
    QTest::newRow("garbage") << QByteArray(64, 'x') << QSize() << QString();
    // The first third of a valid png is enough to be read but is cut short.
    QTest::newRow("cut short") << png.left(png.size() / 3) << QSize() << QString();
    QTest::newRow("declares 40000 x 40000")
            << TestPictures::pngDeclaring(QSize(40000, 40000)) << QSize()
            << "The picture is too large: 40000 x 40000 pixels";
}

void TestImageAcceptance::bytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decodedSize);
    QFETCH(QString, reason);

    QString error = QStringLiteral("untouched");
    const QImage image = ImageAcceptance::readData(bytes, &error);
    // A null image maps to an invalid QSize, so one comparison covers refused and decoded rows
    // alike.
    QCOMPARE(image.isNull() ? QSize() : image.size(), decodedSize);
    QCOMPARE(error.isEmpty(), decodedSize.isValid());
    if (!reason.isEmpty())
        QCOMPARE(error, reason);
}

// expected has three meanings: a valid size is compared exactly, QSize(0, 0) means a refusal, and
// the default invalid QSize means the size is worked out from the picture as shown.
void TestImageAcceptance::scaledRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");

    const auto encoded = [](const QSize &size, const char *format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // Covering the 80 x 80 box keeps the ratio: 800 x 400 scales by 80/400 to 160 x 80, 300 x 900
    // scales by 80/300 to 80 x 240, and 40 x 20 is already smaller than the box and is not
    // enlarged.
    QTest::newRow("wide jpeg covers the box") << encoded(QSize(800, 400), "JPG") << QSize(160, 80);
    QTest::newRow("tall png covers the box") << encoded(QSize(300, 900), "PNG") << QSize(80, 240);
    QTest::newRow("smaller than the box stays") << encoded(QSize(40, 20), "PNG") << QSize(40, 20);
    // Shown turned from how it is stored: the picture as shown covers the box.
    QTest::newRow("turned by its orientation")
            << fixtureBytes(QStringLiteral("orientation-6.jpg")) << QSize();
    QTest::newRow("declared over the cap")
            << TestPictures::pngDeclaring(QSize(40000, 40000)) << QSize(0, 0);
    QTest::newRow("empty") << QByteArray() << QSize(0, 0);
}

void TestImageAcceptance::scaledRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    const QSize cover(80, 80);

    QTemporaryDir dir;
    // The file has no suffix, so nothing but its bytes tells what format it is.
    const QString path = dir.filePath(QStringLiteral("picture"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QString error;
    const QImage image = ImageAcceptance::readFileScaled(path, cover, &error);
    // QSize(0, 0) counts as valid, so it must be checked before isValid.
    if (expected == QSize(0, 0)) {
        QVERIFY(image.isNull());
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(!image.isNull(), qPrintable(error));
    if (expected.isValid()) {
        QCOMPARE(image.size(), expected);
        return;
    }
    // The shown picture's aspect ratio, its short side at the box.
    QImageReader full(path);
    // With auto-transform on, the size is the one as shown, after the stored orientation is
    // applied.
    full.setAutoTransform(true);
    const QSize shown = full.read().size();
    QVERIFY(shown.isValid());
    const QSize covering = shown.scaled(cover, Qt::KeepAspectRatioByExpanding);
    // If covering the box would not make the picture smaller, the shown size stays, as in the row
    // for a picture smaller than the box.
    QCOMPARE(image.size(), covering.width() < shown.width() ? covering : shown);
}

LUMOGRAPH_TEST_MAIN(TestImageAcceptance)
#include "tst_imageacceptance.moc"

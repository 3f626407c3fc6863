#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <turbojpeg.h>
#include <unistd.h>

#include "library/imagerotator.h"
#include "library/jpegexif.h"
#include "support/damagefixtures.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"
#include "support/testpictures.h"

using Transformations = QImageIOHandler::Transformations;
Q_DECLARE_METATYPE(Transformations)

class TstImageRotator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void turnsShownPicture_data();
    void turnsShownPicture();
    void fourTurnsGiveBackThePicture_data();
    void fourTurnsGiveBackThePicture();
    void refusesWhatItCannotTurn_data();
    void refusesWhatItCannotTurn();
    void rewritesDamagedDataOnlyWhenAllowed_data();
    void rewritesDamagedDataOnlyWhenAllowed();
    void asksOnlyAboutDamagedData_data();
    void asksOnlyAboutDamagedData();
    void turnsTargetOfSymbolicLink();
    void readOnlyFolderKeepsFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    QTemporaryDir m_temp;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const Transformations turnRight = QImageIOHandler::TransformationRotate90;
const Transformations turnLeft = QImageIOHandler::TransformationRotate270;

QImage shown(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fixture(const QString &name)
{
    return fileBytes(TestEnvironment::dataPath(name));
}

QByteArray written(const QImage &image, const char *format,
                   const std::function<void(QImageWriter &)> &setUp = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (setUp)
        setUp(writer);
    writer.write(image);
    return bytes;
}

// Qt writes no CMYK JPEG; TurboJPEG does, from four bytes a pixel.
QByteArray cmykJpeg(const QSize &size)
{
    QByteArray pixels;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool topLeft = x < size.width() / 2 && y < size.height() / 2;
            pixels.append(char(x * 255 / size.width()));
            pixels.append(char(y * 255 / size.height()));
            pixels.append(char(topLeft ? 0 : 200));
            pixels.append(char(topLeft ? 255 : 20));
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char *data = nullptr;
    unsigned long dataSize = 0;
    tjCompress2(handle, reinterpret_cast<const unsigned char *>(pixels.constData()), size.width(),
                0, size.height(), TJPF_CMYK, &data, &dataSize, TJSAMP_420, 95, 0);
    const QByteArray jpeg(reinterpret_cast<const char *>(data), int(dataSize));
    tjFree(data);
    tjDestroy(handle);
    return jpeg;
}

QImage upright(const QSize &size)
{
    return TestPictureFiles::asymmetricPicture(size);
}

QByteArray withOrientation(const QSize &size, int orientation, bool bigEndian = false)
{
    const QImage stored =
            TestPictureFiles::untransformed(upright(size), JpegExif::transformation(orientation));
    return TestPictureFiles::withApp1(
            TestPictureFiles::jpeg(stored),
            TestPictureFiles::exifOrientationPayload(orientation, bigEndian));
}

// The JPEG cut off halfway through its coded data, as an interrupted copy leaves it.
QByteArray cutShort(const QByteArray &jpeg)
{
    const int scan = jpeg.indexOf("\xff\xda");
    return jpeg.left(scan + (jpeg.size() - scan) / 2);
}

} // namespace

void TstImageRotator::initTestCase()
{
    QVERIFY(m_temp.isValid());
    // Nothing may go to the system's temporary folder: point it at a folder checked after each
    // case.
    const QString systemTemp = m_temp.filePath(QStringLiteral("system-temp"));
    QVERIFY(QDir().mkpath(systemTemp));
    qputenv("TMPDIR", QFile::encodeName(systemTemp));
    QCOMPARE(QDir::tempPath(), QDir(systemTemp).canonicalPath());
    m_dir = std::make_unique<QTemporaryDir>(m_temp.filePath(QStringLiteral("pictures-XXXXXX")));
    QVERIFY(m_dir->isValid());
}

void TstImageRotator::init()
{
    QDir pictures(m_dir->path());
    for (const QString &name : pictures.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QVERIFY(pictures.remove(name));
}

void TstImageRotator::cleanup()
{
    QCOMPARE(QDir(QDir::tempPath())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
             0);
}

void TstImageRotator::turnsShownPicture_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Transformations>("turn");
    QTest::addColumn<int>("orientationAfter");
    QTest::addColumn<int>("tolerance");

    // Sides of whole blocks turn the coded blocks; the Exif orientation then goes back to 1.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray file = fixture(QStringLiteral("orientation-%1.jpg").arg(orientation));
        QTest::addRow("orientation %d, right", orientation) << file << turnRight << 1 << 2;
        QTest::addRow("orientation %d, left", orientation) << file << turnLeft << 1 << 2;
    }
    const QSize wholeBlocks(64, 48);
    QTest::newRow("progressive") << written(upright(wholeBlocks), "jpeg", [](QImageWriter &writer) {
        writer.setProgressiveScanWrite(true);
    }) << turnRight << 1 << 2;
    QTest::newRow("grey")
            << TestPictureFiles::jpeg(
                       upright(wholeBlocks).convertToFormat(QImage::Format_Grayscale8))
            << turnRight << 1 << 2;
    QTest::newRow("CMYK") << cmykJpeg(wholeBlocks) << turnLeft << 1 << 2;
    // Its IFD lies past the block's end: no orientation is read, and the block is kept.
    QByteArray broken = TestPictureFiles::exifOrientationPayload(6);
    broken[10] = '\xff';
    QTest::newRow("broken Exif block")
            << TestPictureFiles::withApp1(TestPictureFiles::jpeg(upright(wholeBlocks)), broken)
            << turnRight << 1 << 2;

    // Sides that are no whole number of blocks: the pixels stay, the orientation takes the turn.
    // The quarters' edges fall on even pixels, where the colour samples of 4:2:0 start.
    const QSize partBlocks(72, 40);
    QTest::newRow("partial blocks, no Exif")
            << TestPictureFiles::jpeg(upright(partBlocks)) << turnRight << 6 << 0;
    QTest::newRow("partial blocks, orientation 6")
            << withOrientation(partBlocks, 6) << turnRight << 3 << 0;
    QTest::newRow("partial blocks, orientation 8 back to upright")
            << withOrientation(partBlocks, 8) << turnRight << 1 << 0;
    QTest::newRow("partial blocks, big-endian orientation 3")
            << withOrientation(partBlocks, 3, true) << turnLeft << 6 << 0;
    QTest::newRow("partial blocks, mirrored")
            << withOrientation(partBlocks, 2) << turnRight << 7 << 0;
    // An Exif block without the entry is not rebuilt: the pixels are encoded again, turned, and
    // the colour edges blur once more (a wrong turn would differ by whole quarters).
    QTest::newRow("partial blocks, Exif without orientation")
            << TestPictureFiles::withApp1(TestPictureFiles::jpeg(upright(partBlocks)),
                                          TestPictureFiles::exifPayload({{0x010f, 4, 1, 0}}))
            << turnRight << 1 << 64;

    QTest::newRow("TIFF") << written(upright(partBlocks), "tiff") << turnRight << 0 << 0;
    QTest::newRow("TIFF with orientation")
            << written(upright(partBlocks), "tiff",
                       [](QImageWriter &writer) {
                           writer.setTransformation(QImageIOHandler::TransformationRotate90);
                       })
            << turnLeft << 0 << 0;
}

void TstImageRotator::turnsShownPicture()
{
    QFETCH(QByteArray, file);
    QFETCH(Transformations, turn);
    QFETCH(int, orientationAfter);
    QFETCH(int, tolerance);

    const QString picture = path(QStringLiteral("picture"));
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    const QImage before = shown(picture);
    QVERIFY(!before.isNull());
    QVERIFY(ImageRotator::canRotate(picture));

    QVERIFY(ImageRotator::rotate(picture, turn));

    const QImage after = shown(picture);
    const int difference =
            TestPictures::largestDifference(after, TestPictureFiles::transformed(before, turn));
    QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    // Nothing is left beside the picture either.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("picture")});
    if (orientationAfter > 0) {
        const JpegExif result(fileBytes(picture));
        QCOMPARE(result.orientation(), orientationAfter);
        // Camera data and the like stay with the picture.
        QVERIFY(result.hasExifBlock() || !JpegExif(file).hasExifBlock());
        QCOMPARE(QImageReader(picture).format(), QByteArray("jpeg"));
    } else {
        QCOMPARE(QImageReader(picture).format(), QByteArray("tiff"));
    }
}

void TstImageRotator::fourTurnsGiveBackThePicture_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Transformations>("turn");
    QTest::addColumn<int>("tolerance");

    // Upright pictures come back exactly, whichever way the blocks or the orientation went.
    const QByteArray uprightJpeg = fixture(QStringLiteral("orientation-1.jpg"));
    QTest::newRow("upright JPEG, right") << uprightJpeg << turnRight << 0;
    QTest::newRow("upright JPEG, left") << uprightJpeg << turnLeft << 0;
    QTest::newRow("photo JPEG") << fixture(QStringLiteral("sample.jpg")) << turnRight << 0;
    QTest::newRow("CMYK JPEG") << cmykJpeg(QSize(64, 32)) << turnRight << 0;
    QTest::newRow("partial blocks")
            << TestPictureFiles::jpeg(upright(QSize(70, 50))) << turnRight << 0;
    QTest::newRow("TIFF") << written(upright(QSize(70, 50)), "tiff") << turnRight << 0;
    // Stored mirrored along a diagonal, its blocks are transposed on the way (a transposition is
    // always exact), and such blocks decode a step of rounding apart from the reader's own turn.
    QTest::newRow("partial blocks with orientation 7")
            << withOrientation(QSize(70, 50), 7) << turnLeft << 2;
}

void TstImageRotator::fourTurnsGiveBackThePicture()
{
    QFETCH(QByteArray, file);
    QFETCH(Transformations, turn);
    QFETCH(int, tolerance);

    const QString picture = path(QStringLiteral("picture.jpg"));
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    const QImage before = shown(picture);
    // As quick clicks come: each turn starts from the file the one before wrote.
    for (int click = 0; click < 4; ++click)
        QVERIFY(ImageRotator::rotate(picture, turn));
    QVERIFY(TestPictures::largestDifference(shown(picture), before) <= tolerance);
}

void TstImageRotator::refusesWhatItCannotTurn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("turnable");
    QTest::addColumn<bool>("turns");

    const QImage page = upright(QSize(16, 8));
    QTest::newRow("JPEG") << "a.jpg" << fixture(QStringLiteral("orientation-3.jpg")) << true
                          << true;
    QTest::newRow("TIFF, one page")
            << "a.tif" << TestPictureFiles::greyTiff({page}) << true << true;
    // Only its first page would be written back.
    QTest::newRow("TIFF, two pages")
            << "a.tif" << TestPictureFiles::greyTiff({page, page}) << false << false;
    QTest::newRow("PNG") << "a.png" << fixture(QStringLiteral("sample.png")) << false << false;
    QTest::newRow("PNG named .jpg")
            << "a.jpg" << fixture(QStringLiteral("sample.png")) << false << false;
    QTest::newRow("not a picture")
            << "a.jpg" << fixture(QStringLiteral("not-a-picture.png")) << false << false;
    QTest::newRow("empty") << "a.jpg" << QByteArray() << false << false;
    QTest::newRow("JPEG cut in its header")
            << "a.jpg" << fixture(QStringLiteral("orientation-3.jpg")).left(120) << true << false;
    // Warned of damage first, the decoder then gives up: not even what could be read is kept.
    QTest::newRow("JPEG the decoder gives up on")
            << "a.jpg" << fixture(QStringLiteral("unreadable-scan.jpg")) << true << false;
}

void TstImageRotator::refusesWhatItCannotTurn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(bool, turnable);
    QFETCH(bool, turns);

    const QString picture = path(name);
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    QCOMPARE(ImageRotator::canRotate(picture), turnable);
    MessageCapture messages;
    int asked = 0;
    const auto rewriteDamaged = [&asked] {
        ++asked;
        return true;
    };
    QCOMPARE(ImageRotator::rotate(picture, turnRight, rewriteDamaged), turns);
    // A file that cannot be turned is not offered as damaged either.
    QCOMPARE(asked, 0);
    if (turns)
        return;
    QVERIFY2(messages.contains(QtInfoMsg,
                               QStringLiteral("Error rotate image: failed open copy file")),
             qPrintable(messages.all()));
    QCOMPARE(fileBytes(picture), file);
}

void TstImageRotator::rewritesDamagedDataOnlyWhenAllowed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Transformations>("turn");
    QTest::addColumn<bool>("damaged");
    // What the question answers: -1 when there is no one to ask.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("tolerance");

    const QByteArray truncated = fixture(QStringLiteral("truncated.jpg"));
    const QByteArray corrupt = fixture(QStringLiteral("corrupt-data.jpg"));
    QTest::newRow("cut short, no one to ask") << truncated << turnRight << true << -1 << 0;
    QTest::newRow("corrupt, no one to ask") << corrupt << turnRight << true << -1 << 0;
    // Its height is no whole number of blocks: the orientation takes a right turn.
    QTest::newRow("cut short, declined") << truncated << turnRight << true << 0 << 0;
    QTest::newRow("cut short, allowed") << truncated << turnRight << true << 1 << 0;
    // Its width is whole blocks: a left turn turns them, and the photo's turned blocks decode a
    // few steps of rounding apart from the reader's own turn.
    QTest::newRow("corrupt, declined") << corrupt << turnLeft << true << 0 << 0;
    QTest::newRow("corrupt, allowed") << corrupt << turnLeft << true << 1 << 4;
    // Whole blocks turn, the missing ones as the grey the decoder shows for them.
    const QByteArray wholeBlocks = cutShort(TestPictureFiles::jpeg(upright(QSize(128, 96))));
    QTest::newRow("whole blocks, declined") << wholeBlocks << turnRight << true << 0 << 0;
    QTest::newRow("whole blocks, allowed") << wholeBlocks << turnRight << true << 1 << 2;
    // Back upright only the orientation changes, but the blocks are still read first.
    const QByteArray backUpright = cutShort(withOrientation(QSize(72, 40), 6));
    QTest::newRow("back upright, declined") << backUpright << turnLeft << true << 0 << 0;
    QTest::newRow("back upright, allowed") << backUpright << turnLeft << true << 1 << 0;
    // An Exif block without the entry: the pixels as decoded are encoded again, turned.
    const QByteArray encodedAgain = cutShort(
            TestPictureFiles::withApp1(TestPictureFiles::jpeg(upright(QSize(72, 40))),
                                       TestPictureFiles::exifPayload({{0x010f, 4, 1, 0}})));
    QTest::newRow("encoded again, declined") << encodedAgain << turnRight << true << 0 << 0;
    QTest::newRow("encoded again, allowed") << encodedAgain << turnRight << true << 1 << 64;
    // A whole file turns unasked.
    QTest::newRow("whole file") << fixture(QStringLiteral("sample.jpg")) << turnRight << false << 0
                                << 0;
    QTest::newRow("whole file back upright")
            << fixture(QStringLiteral("orientation-6.jpg")) << turnLeft << false << 0 << 0;
}

void TstImageRotator::rewritesDamagedDataOnlyWhenAllowed()
{
    QFETCH(QByteArray, file);
    QFETCH(Transformations, turn);
    QFETCH(bool, damaged);
    QFETCH(int, answer);
    QFETCH(int, tolerance);

    const QString picture = path(QStringLiteral("picture.jpg"));
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    const QImage before = shown(picture);
    QVERIFY(!before.isNull());
    int asked = 0;
    std::function<bool()> rewriteDamaged;
    if (answer >= 0) {
        rewriteDamaged = [&] {
            ++asked;
            // Nothing is written before the answer.
            return fileBytes(picture) == file && answer == 1;
        };
    }
    MessageCapture messages;
    const bool turns = !damaged || answer == 1;

    QCOMPARE(ImageRotator::rotate(picture, turn, rewriteDamaged), turns);

    QCOMPARE(asked, damaged && answer >= 0 ? 1 : 0);
    if (turns) {
        const int difference = TestPictures::largestDifference(
                shown(picture), TestPictureFiles::transformed(before, turn));
        QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    } else {
        QCOMPARE(fileBytes(picture), file);
        QVERIFY2(messages.contains(QtInfoMsg,
                                   QStringLiteral("Rotate image: damaged file left as it is")),
                 qPrintable(messages.all()));
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("picture.jpg")});
}

void TstImageRotator::asksOnlyAboutDamagedData_data()
{
    DamageFixtures::addRows();
}

void TstImageRotator::asksOnlyAboutDamagedData()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(bool, quietLog);

    const QString picture = path(QStringLiteral("picture.jpg"));
    const QByteArray file = ::fixture(fixture);
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    const DamageFixtures::QuietLog quiet(quietLog);
    int asked = 0;
    const auto decline = [&asked] {
        ++asked;
        return false;
    };

    // Declined, a damaged file stays as it is; a whole one turns without a question.
    QCOMPARE(ImageRotator::rotate(picture, turnRight, decline), !damaged);

    QCOMPARE(asked, damaged ? 1 : 0);
    QCOMPARE(fileBytes(picture) == file, damaged);
}

void TstImageRotator::turnsTargetOfSymbolicLink()
{
    const QString target = path(QStringLiteral("target.jpg"));
    const QString link = path(QStringLiteral("link.jpg"));
    QVERIFY(TestPictureFiles::writeFile(target, fixture(QStringLiteral("orientation-6.jpg"))));
    QVERIFY(QFile::link(target, link));
    const QImage before = shown(target);

    QVERIFY(ImageRotator::rotate(link, turnRight));

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QVERIFY(TestPictures::largestDifference(shown(target),
                                            TestPictureFiles::transformed(before, turnRight)) <= 2);
}

void TstImageRotator::readOnlyFolderKeepsFile()
{
    const QString folder = path(QStringLiteral("locked"));
    const QString picture = folder + QStringLiteral("/a.jpg");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray file = fixture(QStringLiteral("orientation-1.jpg"));
    QVERIFY(TestPictureFiles::writeFile(picture, file));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool writable = ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    MessageCapture messages;
    const bool rotated = !writable && ImageRotator::rotate(picture, turnRight);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        QSKIP("The folder stays writable for this user (root)");
    QVERIFY(!rotated);
    QVERIFY(messages.contains(QtInfoMsg, QStringLiteral("Error rotate image: failed write file")));
    QCOMPARE(fileBytes(picture), file);
}

LUMOGRAPH_TEST_MAIN(TstImageRotator)
#include "tst_imagerotator.moc"

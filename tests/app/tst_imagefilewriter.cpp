/*
 * Checks that writeImageFile fails under a small file size limit, reports "File too large", leaves
 * the old contents of the target unchanged and leaves no other file in the folder. The rows cover
 * encoded data still held in the write buffer at commit as well as data that goes out in one large
 * write.
 */
#include "app/imagefilewriter.h"

#include "support/filesizelimit.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Seeded with 7, so every run gives the same pixels; random pixels compress poorly, so the encoded
// png overshoots the limit. The top byte is set so every pixel is opaque.
QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

} // namespace

class TestImageFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

// A write that does not fit must fail and leave the file as it was, whether the encoded picture
// still sits in the device's write buffer at commit or goes out in one large write.
void TestImageFileWriter::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("limit");

    QTest::newRow("buffered") << QSize(120, 80) << 64;
    QTest::newRow("held in the buffer until commit") << QSize(8, 8) << 64;
    QTest::newRow("one large write") << QSize(400, 300) << 64 * 1024;
}

void TestImageFileWriter::fullDiskKeepsTheOldFile()
{
    QFETCH(QSize, size);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }

    QString error;
    bool written = true;
    {
        // The limit lives only in this block, around the write alone, so the checks below are not
        // bound by it.
        FileSizeLimit fileSizeLimit{rlim_t(limit)};
        QVERIFY(fileSizeLimit.isActive());
        written = writeImageFile(path, noise(size), nullptr, -1, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.contains(QLatin1String("File too large")), qPrintable(error));
    QCOMPARE(fileBytes(path), QByteArray("old picture"));
    // Only picture.png may remain, so a failed write must leave no temporary sibling behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("picture.png")));
}

LUMOGRAPH_TEST_MAIN(TestImageFileWriter)
#include "tst_imagefilewriter.moc"

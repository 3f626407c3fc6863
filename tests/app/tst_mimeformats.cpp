/*
 * Tests the clipboard and drag helpers of core/mimeformats: format checks by flag, the layer-item
 * payload, the collage-item payload, the cut-out picture payload, collecting image files from
 * dropped URLs, and finding a local file in clipboard text. Each writer is checked against its
 * exact bytes or a round trip. Each reader is then given wrong formats, cut or padded payloads and
 * nullptr, and must return its empty value. The small static helpers build payloads and mime data,
 * and touch creates files in a temporary directory shared by every case.
 */
#include "core/collagedraginfo.h"
#include "core/mimeformats.h"

#include "support/testenvironment.h"

#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <memory>

using MimeDataPtr = std::unique_ptr<QMimeData>;

class TestMimeFormats : public QObject
{
    Q_OBJECT

private slots:
    void hasMimeFormat_data();
    void hasMimeFormat();
    void layerItemPayload();
    void layerItemRejected_data();
    void layerItemRejected();
    void collageItemRoundTrip();
    void collageItemRejected_data();
    void collageItemRejected();
    void cutOutImageRoundTrip();
    void cutOutImageRejected_data();
    void cutOutImageRejected();
    void imageFilesFromFolderAndUrls();
    void localFileFromText_data();
    void localFileFromText();

private:
    // The stream uses QDataStream's default big-endian order, so the expected bytes match what the
    // writers produce.
    static QByteArray streamed(const std::function<void(QDataStream &)> &write);
    static MimeDataPtr mimeData(const QString &format, const QByteArray &payload);
    // Creates an empty file, making any missing parent folders first; a failed open fails the
    // case.
    static void touch(const QString &path);

    // One directory serves the whole test object, so files made by one case remain for the cases
    // after it.
    QTemporaryDir m_dir;
};

QByteArray TestMimeFormats::streamed(const std::function<void(QDataStream &)> &write)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    write(stream);
    return payload;
}

MimeDataPtr TestMimeFormats::mimeData(const QString &format, const QByteArray &payload)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, payload);
    return data;
}

void TestMimeFormats::touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestMimeFormats::hasMimeFormat_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("expected");

    // The flags are single bits: 1 layer, 2 URI list, 4 collage, 8 image, 16 cut-out.
    QTest::newRow("layer") << "orbclip/layeritem" << 1 << true;
    QTest::newRow("uri list") << "text/uri-list" << 2 << true;
    QTest::newRow("collage") << "orbclip/collageitem" << 4 << true;
    QTest::newRow("image written by others") << "orbclip/image" << 8 << true;
    QTest::newRow("cut-out") << "orbclip/cutoutimage" << 16 << true;
    QTest::newRow("other format") << "orbclip/layeritem" << 16 << false;
    // 3 combines the layer and URI-list bits, and is expected to be false even though the layer
    // format is present.
    QTest::newRow("unknown flag") << "orbclip/layeritem" << 3 << false;
}

void TestMimeFormats::hasMimeFormat()
{
    QFETCH(QString, present);
    QFETCH(int, flag);
    QFETCH(bool, expected);

    // The payload content does not matter; only the format's presence is checked.
    const MimeDataPtr data = mimeData(present, "x");
    QCOMPARE(::hasMimeFormat(data.get(), flag), expected);
    QVERIFY(!::hasMimeFormat(nullptr, flag));
}

void TestMimeFormats::layerItemPayload()
{
    const MimeDataPtr data(layerItemToMimeData({3, QPoint(10, 12)}));
    QCOMPARE(data->formats(), QStringList("orbclip/layeritem"));
    // Three big-endian 32-bit ints: index 3, offset x 10 and offset y 12.
    QCOMPARE(data->data("orbclip/layeritem"), QByteArray::fromHex("00000003"
                                                                  "0000000a"
                                                                  "0000000c"));

    const LayerDragInfo info = layerItemFromMimeData(data.get());
    QCOMPARE(info.index, 3);
    QCOMPARE(info.offset, QPoint(10, 12));
}

void TestMimeFormats::layerItemRejected_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");

    const QByteArray whole = QByteArray::fromHex("00000003"
                                                 "0000000a"
                                                 "0000000c");
    QTest::newRow("format missing") << "text/plain" << whole;
    QTest::newRow("empty") << "orbclip/layeritem" << QByteArray();
    // The first 10 of 12 bytes lose half of the offset's y value.
    QTest::newRow("offset cut") << "orbclip/layeritem" << whole.left(10);
    QTest::newRow("trailing bytes") << "orbclip/layeritem" << whole + "junk";
    // A row of -5 is refused even though the payload is whole.
    QTest::newRow("negative row") << "orbclip/layeritem"
                                  << QByteArray::fromHex("fffffffb"
                                                         "00000000"
                                                         "00000000");
    QTest::newRow("text from another program")
            << "orbclip/layeritem" << QByteArray("file:///tmp/a.png");
}

void TestMimeFormats::layerItemRejected()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);

    const LayerDragInfo info = layerItemFromMimeData(mimeData(format, payload).get());
    // A refused payload gives index -1 and a null offset, the same as nullptr.
    QCOMPARE(info.index, -1);
    QCOMPARE(info.offset, QPoint());
    QCOMPARE(layerItemFromMimeData(nullptr).index, -1);
}

void TestMimeFormats::collageItemRoundTrip()
{
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    CollageDragInfo sent;
    sent.index = 4;
    sent.name = QStringLiteral("cell_4");
    sent.imagePath = QStringLiteral("/home/u/Pictures/beach café.png");
    sent.pixmap = picture;

    const MimeDataPtr data(sent.toMimeData());
    QCOMPARE(data->formats(), QStringList("orbclip/collageitem"));
    // The payload holds a qint32 index, then the name and path as QStrings; the pixmap is not
    // written.
    QCOMPARE(data->data("orbclip/collageitem"), streamed([&](QDataStream &stream) {
                 stream << qint32(4) << sent.name << sent.imagePath;
             }));

    const CollageDragInfo received = CollageDragInfo::fromMimeData(data.get());
    QCOMPARE(received.index, 4);
    QCOMPARE(received.name, sent.name);
    QCOMPARE(received.imagePath, sent.imagePath);
    // The pixmap is not carried, so it comes back null.
    QVERIFY(received.pixmap.isNull());
}

void TestMimeFormats::collageItemRejected_data()
{
    QTest::addColumn<QByteArray>("payload");

    const QByteArray whole = streamed([](QDataStream &stream) {
        stream << qint32(2) << QStringLiteral("cell") << QStringLiteral("/tmp/a.png");
    });
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("second text cut") << whole.left(whole.size() - 3);
    // A QString's length is stored in bytes of UTF-16, so an odd length of 3 cannot be a valid
    // string.
    QTest::newRow("odd text length") << QByteArray::fromHex("00000002"
                                                            "00000003"
                                                            "414243");
    // The declared length is far beyond the two bytes that follow.
    QTest::newRow("huge text length") << QByteArray::fromHex("00000002"
                                                             "7ffffff0"
                                                             "0041");
    QTest::newRow("trailing bytes") << whole + QByteArray(4, '\0');
    // Read as a collage item, the length 10 is followed by only 4 bytes.
    QTest::newRow("layer payload") << QByteArray::fromHex("00000003"
                                                          "0000000a"
                                                          "0000000c");
}

void TestMimeFormats::collageItemRejected()
{
    QFETCH(QByteArray, payload);

    const CollageDragInfo info =
            CollageDragInfo::fromMimeData(mimeData("orbclip/collageitem", payload).get());
    QCOMPARE(info.index, -1);
    QVERIFY(info.name.isEmpty());
    QVERIFY(info.imagePath.isEmpty());
    QCOMPARE(CollageDragInfo::fromMimeData(nullptr).index, -1);
}

void TestMimeFormats::cutOutImageRoundTrip()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 1, qRgba(10, 200, 30, 255));
    const QPixmap pixmap = QPixmap::fromImage(image);

    const MimeDataPtr data(cutOutImageToMimeData(pixmap));
    QCOMPARE(data->formats(), QStringList("orbclip/cutoutimage"));
    // The payload starts with the int 1 before the pixmap.
    QVERIFY(data->data("orbclip/cutoutimage").startsWith(QByteArray::fromHex("00000001")));

    const QImage back = cutOutImageFromMimeData(data.get()).toImage();
    QCOMPARE(back.size(), QSize(5, 3));
    QCOMPARE(back.pixel(1, 1), qRgba(10, 200, 30, 255));
    QCOMPARE(qAlpha(back.pixel(0, 0)), 0);

    const MimeDataPtr empty(cutOutImageToMimeData(QPixmap()));
    // A null pixmap writes only the int 0 and reads back as null.
    QCOMPARE(empty->data("orbclip/cutoutimage"), QByteArray::fromHex("00000000"));
    QVERIFY(cutOutImageFromMimeData(empty.get()).isNull());
}

void TestMimeFormats::cutOutImageRejected_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray whole =
            streamed([&](QDataStream &stream) { stream << QPixmap::fromImage(image); });
    // The payload sits under the layer format, so the cut-out format is missing.
    QTest::newRow("format missing") << "orbclip/layeritem" << whole;
    QTest::newRow("empty") << "orbclip/cutoutimage" << QByteArray();
    // The marker is followed by no picture, half a picture or 64 bytes that are not a picture.
    QTest::newRow("marker only") << "orbclip/cutoutimage" << QByteArray::fromHex("00000001");
    QTest::newRow("picture cut") << "orbclip/cutoutimage" << whole.left(whole.size() / 2);
    QTest::newRow("not a picture")
            << "orbclip/cutoutimage" << QByteArray::fromHex("00000001") + QByteArray(64, 'z');
}

void TestMimeFormats::cutOutImageRejected()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);

    QVERIFY(cutOutImageFromMimeData(mimeData(format, payload).get()).isNull());
    QVERIFY(cutOutImageFromMimeData(nullptr).isNull());
}

void TestMimeFormats::imageFilesFromFolderAndUrls()
{
    const QString root = m_dir.filePath("drop");
    // The drop folder has images at two depths, a text file, a file with no extension, and a
    // folder named like a picture, which must not be listed.
    touch(root + "/a.PNG");
    touch(root + "/b.txt");
    touch(root + "/sub/c.jpg");
    touch(root + "/sub/deeper/noext");
    QDir().mkpath(root + "/folder.png");
    touch(m_dir.filePath("single.jpeg"));
    touch(m_dir.filePath("notes.doc"));

    QMimeData data;
    // Besides the folder, the URLs include a remote URL, a missing file, a non-image and the same
    // JPEG twice.
    data.setUrls({QUrl::fromLocalFile(root), QUrl("https://example.com/remote.png"),
                  QUrl::fromLocalFile(m_dir.filePath("missing.png")),
                  QUrl::fromLocalFile(m_dir.filePath("notes.doc")),
                  QUrl::fromLocalFile(m_dir.filePath("single.jpeg")),
                  QUrl::fromLocalFile(m_dir.filePath("single.jpeg"))});

    QStringList files = imageFilesFromMimeData(&data);
    // The JPEG URLs come last, and the duplicate is kept twice; only the folder's files, found by
    // walking it, are sorted, since their order is not fixed.
    QCOMPARE(files.mid(files.size() - 2),
             QStringList({m_dir.filePath("single.jpeg"), m_dir.filePath("single.jpeg")}));
    files = files.mid(0, files.size() - 2);
    files.sort();
    // The upper-case .PNG is accepted, and the nested sub/c.jpg is found.
    QCOMPARE(files, QStringList({root + "/a.PNG", root + "/sub/c.jpg"}));

    QVERIFY(imageFilesFromMimeData(nullptr).isEmpty());
    QMimeData web;
    web.setUrls({QUrl("https://example.com/remote.png")});
    QVERIFY(imageFilesFromMimeData(&web).isEmpty());
}

void TestMimeFormats::localFileFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The space and the % in the name mean the encoded URL differs from the raw path.
    const QString file = m_dir.filePath("my pic 100%.png");
    touch(file);
    touch(m_dir.filePath("plain.png"));
    const QString encoded = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    QVERIFY(encoded.contains("%20"));

    QTest::newRow("percent-encoded") << encoded << file;
    QTest::newRow("raw blanks") << "file://" + file << file;
    // Among several lines the file URL is found, and the trailing CRLF is stripped.
    QTest::newRow("inside other lines")
            << "x-special/nautilus-clipboard\ncopy\nfile://" + m_dir.filePath("plain.png") + "\r\n"
            << m_dir.filePath("plain.png");
    QTest::newRow("missing file") << "file://" + m_dir.filePath("gone.png") << QString();
    QTest::newRow("folder") << QUrl::fromLocalFile(m_dir.path()).toString() << QString();
    QTest::newRow("plain path") << m_dir.filePath("plain.png") << QString();
    QTest::newRow("remote host") << "file://server/share/plain.png" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestMimeFormats::localFileFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(::localFileFromText(text), expected);
}

LUMOGRAPH_TEST_MAIN(TestMimeFormats)
#include "tst_mimeformats.moc"

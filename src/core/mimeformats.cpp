/*
 * Gives the program's format numbers their MIME names and packs a dragged layer row or a cut-out
 * pixmap into payloads written and read in one fixed data-stream version. Dropped URLs go through
 * forEachDroppedFile, which hands a visitor each named file and each file under a named folder,
 * with whether its suffix is one the image reader lists. imageFilesFromMimeData keeps the suffix
 * matches. firstPictureFromMimeData stops at the first file the acceptance rule takes, within a
 * file-count and time budget. localFileFromText takes a file address out of pasted text.
 */
#include "core/mimeformats.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "core/imageacceptance.h"

namespace {

// Lowered so the suffix test ignores case: "PHOTO.JPG" matches a listed "jpg".
QSet<QString> readableImageSuffixes()
{
    QSet<QString> suffixes;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        suffixes.insert(QString::fromLatin1(format).toLower());
    return suffixes;
}

bool hasReadableImageSuffix(const QFileInfo &info, const QSet<QString> &suffixes)
{
    return suffixes.contains(info.suffix().toLower());
}

// A dropped disk must not freeze the window: the search for a picture gives up after this many
// files or this long, whichever comes first.
constexpr int pictureSearchEntries = 20000;
constexpr qint64 pictureSearchMilliseconds = 500;

} // namespace

// The values are separate bits, but only single ones match: a combined 3 gives an empty name.
QString mimeFormatName(int format)
{
    switch (format) {
    case MimeLayerItem:
        return QStringLiteral("orbclip/layeritem");
    case MimeUriList:
        return QStringLiteral("text/uri-list");
    case MimeCollageItem:
        return QStringLiteral("orbclip/collageitem");
    case MimeImage:
        return QStringLiteral("orbclip/image");
    case MimeCutOutImage:
        return QStringLiteral("orbclip/cutoutimage");
    default:
        return QString();
    }
}

// Null data counts as lacking every format.
bool hasMimeFormat(const QMimeData *data, int format)
{
    return data && data->hasFormat(mimeFormatName(format));
}

QMimeData *layerItemToMimeData(const LayerDragInfo &info)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Reader and writer set the same version so the index and QPoint decode alike.
    stream.setVersion(mimePayloadStreamVersion);
    stream << qint32(info.index) << info.offset;
    auto *data = new QMimeData;
    data->setData(mimeFormatName(MimeLayerItem), payload);
    return data;
}

LayerDragInfo layerItemFromMimeData(const QMimeData *data)
{
    if (!hasMimeFormat(data, MimeLayerItem))
        return {};
    QDataStream stream(data->data(mimeFormatName(MimeLayerItem)));
    stream.setVersion(mimePayloadStreamVersion);
    qint32 index = -1;
    QPoint offset;
    // A payload holding only the index runs out while reading the offset, so the status is not Ok
    // and the unread value comes back.
    stream >> index >> offset;
    // Our rows are never negative and the payload has nothing after the offset.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || index < 0)
        return {};
    return {index, offset};
}

QMimeData *cutOutImageToMimeData(const QPixmap &pixmap)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(mimePayloadStreamVersion);
    stream << pixmap;
    auto *data = new QMimeData;
    data->setData(mimeFormatName(MimeCutOutImage), payload);
    return data;
}

QPixmap cutOutImageFromMimeData(const QMimeData *data)
{
    if (!hasMimeFormat(data, MimeCutOutImage))
        return {};
    QDataStream stream(data->data(mimeFormatName(MimeCutOutImage)));
    stream.setVersion(mimePayloadStreamVersion);
    QPixmap pixmap;
    stream >> pixmap;
    // A short or foreign payload leaves an error status and yields a null pixmap, not a partial
    // one.
    return stream.status() == QDataStream::Ok ? pixmap : QPixmap();
}

QStringList imageFilesFromMimeData(const QMimeData *data)
{
    QStringList files;
    // Returning true for every file means non-image files are skipped and never end the walk.
    forEachDroppedFile(data, [&files](const QFileInfo &file, bool imageSuffix) {
        if (imageSuffix)
            files.append(file.filePath());
        return true;
    });
    return files;
}

void forEachDroppedFile(const QMimeData *data,
                        const std::function<bool(const QFileInfo &file, bool imageSuffix)> &visit)
{
    if (!data)
        return;
    const QSet<QString> suffixes = readableImageSuffixes();
    // A false from visit ends the whole walk, including URLs not reached yet.
    const auto take = [&](const QFileInfo &file) {
        return visit(file, hasReadableImageSuffix(file, suffixes));
    };
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        // A URL that is not a local file gives an empty path and is skipped.
        if (info.filePath().isEmpty())
            continue;
        if (info.isFile()) {
            if (!take(info))
                return;
        } else if (info.isDir()) {
            // Only files, hidden ones included, reach visit; the folders themselves never do.
            QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                if (!take(it.fileInfo()))
                    return;
            }
        }
    }
}

QString firstPictureFromMimeData(const QMimeData *data)
{
    QElapsedTimer clock;
    clock.start();
    int visited = 0;
    QString picture;
    forEachDroppedFile(data, [&](const QFileInfo &file, bool imageSuffix) {
        if (imageSuffix && ImageAcceptance::acceptsFile(file.filePath())) {
            picture = file.filePath();
            return false;
        }
        // Every file not taken counts, including an image the rule refuses: the 20000th such file,
        // or 500 ms passing, stops the walk with picture still empty.
        return ++visited < pictureSearchEntries && clock.elapsed() < pictureSearchMilliseconds;
    });
    return picture;
}

QString localFileFromText(const QString &text)
{
    // The address runs to the end of its line; raw blanks and percent escapes are both accepted.
    static const QRegularExpression addressPattern(QStringLiteral("file:///[^\\r\\n]+"));
    const QRegularExpressionMatch match = addressPattern.match(text);
    if (!match.hasMatch())
        return QString();
    // TolerantMode accepts raw blanks in the address; trimmed drops any blanks it ends with.
    const QUrl url(match.captured(0).trimmed(), QUrl::TolerantMode);
    const QFileInfo info(url.toLocalFile());
    // Only the first address is tried; a folder or a missing path gives empty.
    return info.isFile() ? info.filePath() : QString();
}

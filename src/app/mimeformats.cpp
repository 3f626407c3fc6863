/*
 * Moves the application's data in and out of QMimeData for drag and drop and the clipboard: custom
 * format names, a layer row with its drag offset, a cut-out pixmap, and picture files found among
 * dropped addresses or in text. Binary payloads are written and read at the same fixed QDataStream
 * version. A reader returns an empty value when the format is missing or the payload does not read
 * back cleanly. Picture files are recognised by suffix against the formats QImageReader can read;
 * the single-picture search also opens each candidate and stops at an entry or time limit.
 */
#include "app/mimeformats.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// Returns the lower-cased names of every format the image plugins can read, for example png or
// jpg, so suffixes compare without case.
QSet<QString> readableImageSuffixes()
{
    QSet<QString> suffixes;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        suffixes.insert(QString::fromLatin1(format).toLower());
    return suffixes;
}

// Only the text after the last dot counts: photo.JPG matches jpg, while archive.png.zip does not
// match png.
bool hasReadableImageSuffix(const QFileInfo &info, const QSet<QString> &suffixes)
{
    return suffixes.contains(info.suffix().toLower());
}

// Limits for one search: 20000 entries looked at, or 500 milliseconds since firstPicture began,
// whichever comes first.
constexpr int pictureSearchEntries = 20000;
constexpr qint64 pictureSearchMilliseconds = 500;

class PictureSearch
{
public:
    // URLs are tried in order. A folder is walked through all its subfolders, hidden files
    // included, and the first entry that really reads as a picture wins. The limits are checked
    // before each folder entry and after each URL.
    QString firstPicture(const QMimeData *data)
    {
        m_clock.start();
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            const QFileInfo info(url.toLocalFile());
            if (info.filePath().isEmpty())
                continue;
            if (info.isDir()) {
                QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden,
                                QDirIterator::Subdirectories);
                while (it.hasNext() && !exhausted()) {
                    it.next();
                    if (isPicture(it.fileInfo()))
                        return it.filePath();
                }
            } else if (isPicture(info)) {
                return info.filePath();
            }
            if (exhausted())
                break;
        }
        return QString();
    }

private:
    bool exhausted() const
    {
        return m_visited >= pictureSearchEntries || m_clock.elapsed() >= pictureSearchMilliseconds;
    }

    // A text file named like a picture does not count; only the named file is ever opened.
    bool isPicture(const QFileInfo &info)
    {
        // Every entry looked at counts toward the limit, picture or not.
        ++m_visited;
        if (!info.isFile() || !hasReadableImageSuffix(info, m_suffixes))
            return false;
        QFile file(info.filePath());
        // canRead inspects the file's content, so a file whose suffix looks like a picture but
        // whose data does not is skipped.
        return file.open(QIODevice::ReadOnly) && QImageReader(&file).canRead();
    }

    const QSet<QString> m_suffixes = readableImageSuffixes();
    QElapsedTimer m_clock;
    int m_visited = 0;
};

} // namespace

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

// Returns false for null data, so a drop event's data can be passed in without a separate check.
bool hasMimeFormat(const QMimeData *data, int format)
{
    return data && data->hasFormat(mimeFormatName(format));
}

// The payload is a 32-bit row followed by the offset point. The new QMimeData belongs to the
// caller.
QMimeData *layerItemToMimeData(const LayerDragInfo &info)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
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
    // A payload that fails to read gives a null pixmap rather than a partial one.
    return stream.status() == QDataStream::Ok ? pixmap : QPixmap();
}

// Unlike firstPictureFromMimeData, this trusts the suffix alone and walks folders with no limit,
// so every matching file in a large tree is listed.
QStringList imageFilesFromMimeData(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    const QSet<QString> suffixes = readableImageSuffixes();
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        if (info.filePath().isEmpty())
            continue;
        if (info.isFile()) {
            if (hasReadableImageSuffix(info, suffixes))
                files.append(info.filePath());
        } else if (info.isDir()) {
            QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                if (hasReadableImageSuffix(it.fileInfo(), suffixes))
                    files.append(it.filePath());
            }
        }
    }
    return files;
}

QString firstPictureFromMimeData(const QMimeData *data)
{
    // A fresh search is made for each call, so each call gets the full entry and time budget.
    return data ? PictureSearch().firstPicture(data) : QString();
}

QString localFileFromText(const QString &text)
{
    // The address runs to the end of its line; raw blanks and percent escapes are both accepted.
    static const QRegularExpression addressPattern(QStringLiteral("file:///[^\\r\\n]+"));
    const QRegularExpressionMatch match = addressPattern.match(text);
    if (!match.hasMatch())
        return QString();
    const QUrl url(match.captured(0).trimmed(), QUrl::TolerantMode);
    const QFileInfo info(url.toLocalFile());
    return info.isFile() ? info.filePath() : QString();
}

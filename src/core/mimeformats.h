// The program's own clipboard and drag formats and the readers of dropped files.
#pragma once

#include <QDataStream>
#include <QPoint>
#include <QStringList>
#include <functional>

class QFileInfo;
class QMimeData;
class QPixmap;

// Payloads of our formats are written in this data-stream version whatever Qt the build uses.
constexpr QDataStream::Version mimePayloadStreamVersion = QDataStream::Qt_5_15;

enum MimeFormat {
    MimeLayerItem = 1,   // "orbclip/layeritem"
    MimeUriList = 2,     // "text/uri-list"
    MimeCollageItem = 4, // "orbclip/collageitem"
    MimeImage = 8,       // "orbclip/image", recognised only
    MimeCutOutImage = 16 // "orbclip/cutoutimage"
};

// A row of the objects list being dragged.
struct LayerDragInfo
{
    int index = -1;
    QPoint offset; // where the row was grabbed, relative to the row widget
};

QString mimeFormatName(int format);
bool hasMimeFormat(const QMimeData *data, int format);

QMimeData *layerItemToMimeData(const LayerDragInfo &info);
// A missing, short or foreign payload gives the unread value (index -1).
LayerDragInfo layerItemFromMimeData(const QMimeData *data);

QMimeData *cutOutImageToMimeData(const QPixmap &pixmap);
QPixmap cutOutImageFromMimeData(const QMimeData *data);

// Local files of the data's URLs that the image reader knows by suffix; folders are walked.
QStringList imageFilesFromMimeData(const QMimeData *data);
// The walk behind it: every file named by the data's URLs or found in the folders they name, in
// order, with whether the image reader knows its suffix. The walk ends when visit returns false.
void forEachDroppedFile(const QMimeData *data,
                        const std::function<bool(const QFileInfo &file, bool imageSuffix)> &visit);
// The first local file named by the data, or found in a folder it names, that opening would take
// (ImageAcceptance); empty when there is none. A dropped disk must not freeze the window, so the
// search gives up after 20000 files or 500 ms, whichever comes first.
QString firstPictureFromMimeData(const QMimeData *data);

// The local file named by the first "file:///" address in a pasted text; empty unless it is an
// existing regular file.
QString localFileFromText(const QString &text);

// Writes a starting corpus for fuzz_readers with the program's own writers.
#include "readerkind.h"

#include "app/metatypes.h"
#include "core/collagedraginfo.h"
#include "core/enums.h"
#include "core/hotkey.h"
#include "core/mimeformats.h"
#include "core/properties.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>

#include <memory>

namespace {
// Writes with QDataStream's default settings, the same ones the readers' QDataStream(payload)
// uses, so each seed parses as written.
template <typename Value>
QByteArray streamed(const Value &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Takes ownership of the QMimeData a writer returns and frees it. It keeps only the bytes stored
// under the format's name, the same name payloadData in fuzz_readers stores the payload under.
QByteArray mimePayload(QMimeData *data, int format)
{
    const std::unique_ptr<QMimeData> owner(data);
    return owner->data(mimeFormatName(format));
}

// Names the file "seed-<kind>-<number>", for example seed-2-0 for Hotkeys. The first byte is the
// kind itself, and since it is below Count, the modulo in fuzz_readers maps it back to the same
// reader. Returns false if the file cannot be opened or is written short.
bool writeSeed(const QDir &folder, ReaderKind kind, int number, const QByteArray &payload)
{
    QFile file(folder.filePath(QStringLiteral("seed-%1-%2").arg(int(kind)).arg(number)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.putChar(char(kind));
    return file.write(payload) == payload.size();
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which removes the Qt options it recognizes from argc and
    // argv, so only the program name and the folder should remain.
    if (argc != 2) {
        qCritical("usage: fuzz_seeds <corpus folder>");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Runs before the Properties seed is streamed, because its QVariants hold an enum and a nested
    // Properties.
    registerMetaTypes();

    // Values of the kinds the remembered panel settings hold, one nested.
    Properties nested{{QLatin1String("Strength"), 100}};
    const Properties properties{
            {QLatin1String("Opacity"), 100},
            {QLatin1String("FillColor"), QColor(Qt::red)},
            {QLatin1String("TextAlign"), QVariant::fromValue(Enums::TextAlign::Center)},
            {QLatin1String("TextFontFamily"), QStringLiteral("Segoe UI")},
            {QLatin1String("Blur"), QVariant::fromValue(nested)}};

    Hotkeys hotkeys = defaultHotkeys();
    // A sequence different from the default, so the Hotkeys seed carries a changed entry.
    hotkeys.first().keySequence = QStringLiteral("Ctrl+Shift+N");
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::red);
    const CollageDragInfo collage{2, QStringLiteral("cell"), QStringLiteral("/tmp/a.png"), {}};

    // Mixes absolute files, a folder and a relative entry in one list.
    const QByteArray list = streamed(QStringList{"/etc/hostname", "/usr", "/tmp", "relative"});
    // The && chain stops at the first failed write, leaving later seeds unwritten and exiting with
    // 1. The second RecentList seed drops the last three bytes, giving a stream cut off partway
    // through its final string.
    const bool written =
            writeSeed(folder, ReaderKind::RecentList, 0, list) &&
            writeSeed(folder, ReaderKind::RecentList, 1, list.left(list.size() - 3)) &&
            writeSeed(folder, ReaderKind::Properties, 0, streamed(properties)) &&
            writeSeed(folder, ReaderKind::Hotkeys, 0, streamed(hotkeys)) &&
            writeSeed(folder, ReaderKind::LayerItem, 0,
                      mimePayload(layerItemToMimeData({3, QPoint(5, 6)}), MimeLayerItem)) &&
            writeSeed(folder, ReaderKind::CollageItem, 0,
                      mimePayload(collage.toMimeData(), MimeCollageItem)) &&
            writeSeed(folder, ReaderKind::CutOutImage, 0,
                      mimePayload(cutOutImageToMimeData(pixmap), MimeCutOutImage)) &&
            writeSeed(folder, ReaderKind::PastedText, 0, "see file:///etc/hostname\r\nthere");
    return written ? 0 : 1;
}

// Hands each input to one reader of outside data; any crash, overflow or leak is a finding.
#include "readerkind.h"

#include "app/metatypes.h"
#include "core/collagedraginfo.h"
#include "core/hotkey.h"
#include "core/mimeformats.h"
#include "core/properties.h"
#include "library/recentsmodel.h"

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
// Serves both as the capacity handed to RecentsModel and as the bound its row count is checked
// against; a model that loads more rows than this aborts, which the fuzzer records as a finding.
constexpr int kRecentMaxCount = 10;

// Empty until LLVMFuzzerInitialize points it into the temporary folder; every input then rewrites
// and rereads this same file.
QString &recentListPath()
{
    static QString path;
    return path;
}

// Discards every message, so the readers' warnings about bad input stay quiet; a fatal message
// still aborts, and the fuzzer records that as a crash.
void silentMessages(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        std::abort();
}

// The model only reads from a file path, so the payload is first written to the file and truncated
// to its length; if the file cannot be opened, the harness itself is broken and aborts.
void readRecentList(const QByteArray &payload)
{
    QFile file(recentListPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(payload);
    file.close();
    const RecentsModel model(recentListPath(), kRecentMaxCount);
    if (model.rowCount() > kRecentMaxCount)
        std::abort();
    // Reading both roles of every row exercises the model's data getters on the loaded entries,
    // not just the load itself.
    for (int row = 0; row < model.rowCount(); ++row) {
        model.index(row).data(Qt::DisplayRole);
        model.index(row).data(Qt::UserRole);
    }
}

// Only the stream operator is under test; whatever it reads into the value is thrown away.
void readProperties(const QByteArray &payload)
{
    QDataStream stream(payload);
    Properties properties;
    stream >> properties;
}

void readHotkeys(const QByteArray &payload)
{
    QDataStream stream(payload);
    Hotkeys hotkeys;
    stream >> hotkeys;
}

// The caller owns the returned object; readPayload puts each one into a unique_ptr so it is freed
// after the reader returns.
QMimeData *payloadData(int format, const QByteArray &payload)
{
    auto *data = new QMimeData;
    data->setData(mimeFormatName(format), payload);
    return data;
}

void readPayload(ReaderKind kind, const QByteArray &payload)
{
    switch (kind) {
    case ReaderKind::RecentList:
        readRecentList(payload);
        break;
    case ReaderKind::Properties:
        readProperties(payload);
        break;
    case ReaderKind::Hotkeys:
        readHotkeys(payload);
        break;
    case ReaderKind::LayerItem: {
        const std::unique_ptr<QMimeData> data(payloadData(MimeLayerItem, payload));
        layerItemFromMimeData(data.get());
        break;
    }
    case ReaderKind::CollageItem: {
        const std::unique_ptr<QMimeData> data(payloadData(MimeCollageItem, payload));
        CollageDragInfo::fromMimeData(data.get());
        break;
    }
    case ReaderKind::CutOutImage: {
        const std::unique_ptr<QMimeData> data(payloadData(MimeCutOutImage, payload));
        cutOutImageFromMimeData(data.get());
        break;
    }
    case ReaderKind::PastedText:
        localFileFromText(QString::fromUtf8(payload));
        break;
    // Count is not a reader: the modulo in LLVMFuzzerTestOneInput never yields it, and the case
    // only completes the switch.
    case ReaderKind::Count:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(silentMessages);
    // The readers need a GUI application (pixmaps, the file watcher's notifier); libFuzzer's
    // own arguments are kept away from it.
    static int argc = 1;
    static char name[] = "fuzz_readers";
    static char *argv[] = {name, nullptr};
    // Never destroyed: Qt's offscreen screens would be reported as leaks at exit.
    new QGuiApplication(argc, argv);
    // Done once, before any input is read.
    registerMetaTypes();
    // Static, so the folder outlives this function; a QTemporaryDir removes its folder when
    // destroyed.
    static QTemporaryDir folder;
    recentListPath() = folder.filePath(QStringLiteral("recentlist.dat"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // An empty input has no selector byte to read.
    if (size == 0)
        return 0;
    // Example: a first byte of 9 gives 9 % 7 = 2, which is Hotkeys; the remaining size - 1 bytes,
    // possibly none, become the payload.
    const auto kind = ReaderKind(bytes[0] % static_cast<unsigned char>(ReaderKind::Count));
    readPayload(kind, QByteArray(reinterpret_cast<const char *>(bytes) + 1, int(size - 1)));
    return 0;
}

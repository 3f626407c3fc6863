/*
 * Holds each undo picture once per cache key, counts the steps that use it, and stamps every use
 * with a running clock. trim counts only pictures the store alone holds, and writes the least
 * recently used of them to the spill file, dropping the in-memory copy. picture() reads a
 * moved-out picture back on demand and rebuilds its size, format, color table and metadata from
 * its entry. Before any write or read, checkSpillFile finds out whether the file was cut short. An
 * entry goes when its last user releases it, and its file bytes are given back then.
 */
#include "document/picturestore.h"

#include <QDebug>
#include <QMap>
#include <QPoint>
#include <QVector>
#include <unistd.h>

namespace {

// The cap on the default budget: 2^30 bytes.
constexpr qint64 pictureStoreMaxBudget = qint64(1) << 30;

// A picture's line length when QImage lays it out itself: whole 32-bit words.
qint64 pictureStorePlainLine(const QImage &image)
{
    // Bits per line are rounded up to whole 32-bit words, then turned into bytes: a width of 3 at
    // depth 24 gives 72 bits, which rounds up to 3 words, or 12 bytes.
    return ((qint64(image.width()) * image.depth() + 31) >> 5) << 2;
}

} // namespace

// What a picture needs besides its bytes to become the same picture again.
struct PictureStore::Entry
{
    // Null while the picture is in the spill file or lost.
    QImage image;
    // Matched against pictures handed to keep, so that one picture stays one entry; it is renewed
    // after a restore, because the restored QImage has a new key.
    qint64 cacheKey = 0;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QVector<QRgb> colorTable;
    qreal devicePixelRatio = 1.0;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    QPoint offset;
    QMap<QString, QString> text;
    // What the picture costs in memory.
    qint64 bytes = 0;
    // Where the bytes sit in the spill file, -1 when they are not there; it stays set after a
    // restore, so a second spill of the same picture writes nothing.
    qint64 fileOffset = -1;
    qint64 fileBytes = 0;
    // How many keep calls share this entry; release removes the entry when the count reaches zero.
    int users = 1;
    // The clock value at the last keep or picture call; trim moves out the smallest first.
    quint64 lastUse = 0;
    // Its write failed: it is not tried again.
    bool keepInMemory = false;
    // Set when the bytes could not be read back or the file was cut short; keep passes over it and
    // restore refuses it.
    bool lost = false;
};

PictureStore::PictureStore(QObject *parent)
    : QObject(parent)
    , m_budget(defaultBudget())
{}

PictureStore::~PictureStore() = default;

qint64 PictureStore::defaultBudget()
{
    // Physical memory is the page count times the page size; with 8 GiB the quarter is 2 GiB, so
    // the cap is used instead.
    const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    return physical > 0 ? qMin(pictureStoreMaxBudget, physical / 4) : pictureStoreMaxBudget;
}

qint64 PictureStore::budget() const
{
    return m_budget;
}

void PictureStore::setBudget(qint64 bytes)
{
    m_budget = bytes;
}

void PictureStore::setFolder(const QString &folder)
{
    m_file.setFolder(folder);
}

QString PictureStore::spillFilePath() const
{
    return m_file.path();
}

qint64 PictureStore::residentBytes() const
{
    qint64 bytes = 0;
    for (const auto &pair : m_entries) {
        const Entry &entry = *pair.second;
        // A picture whose data another QImage shares is left out, since dropping the store's copy
        // would free nothing.
        if (!entry.image.isNull() && entry.image.isDetached())
            bytes += entry.bytes;
    }
    return bytes;
}

void PictureStore::trim()
{
    // Only a picture nothing else holds costs the history memory of its own.
    const auto counted = [](const Entry &entry) {
        return !entry.image.isNull() && entry.image.isDetached();
    };
    qint64 resident = 0;
    int residentCount = 0;
    for (const auto &pair : m_entries) {
        if (counted(*pair.second)) {
            resident += pair.second->bytes;
            ++residentCount;
        }
    }
    // Each pass moves out the least recently used counted picture not marked keepInMemory; a
    // failed write marks it, so the next pass picks another one.
    while (resident > m_budget && residentCount > 1) {
        Entry *oldest = nullptr;
        for (const auto &pair : m_entries) {
            Entry *entry = pair.second.get();
            if (counted(*entry) && !entry->keepInMemory &&
                (!oldest || entry->lastUse < oldest->lastUse))
                oldest = entry;
        }
        // Every remaining counted picture has already failed to be written, so nothing more can
        // go.
        if (!oldest)
            return;
        // On a failed spill the totals stay as they were; the entry is now marked and is not
        // chosen again.
        if (spill(*oldest)) {
            resident -= oldest->bytes;
            --residentCount;
        }
    }
}

quint64 PictureStore::keep(const QImage &picture)
{
    // A null picture gets id 0, which no entry has, because ids start at 1.
    if (picture.isNull())
        return 0;
    for (const auto &pair : m_entries) {
        Entry &entry = *pair.second;
        // A lost entry is never revived: a picture with the same key starts a new entry.
        if (entry.lost || entry.cacheKey != picture.cacheKey())
            continue;
        // The same data: in memory, or moved out while something else held on to it.
        if (entry.image.isNull())
            entry.image = picture;
        ++entry.users;
        entry.lastUse = ++m_clock;
        return pair.first;
    }

    // A new entry records everything restore needs to rebuild the picture from its raw bytes.
    auto entry = std::make_unique<Entry>();
    entry->image = picture;
    entry->cacheKey = picture.cacheKey();
    entry->size = picture.size();
    entry->format = picture.format();
    entry->colorTable = picture.colorTable();
    entry->devicePixelRatio = picture.devicePixelRatio();
    entry->dotsPerMeterX = picture.dotsPerMeterX();
    entry->dotsPerMeterY = picture.dotsPerMeterY();
    entry->offset = picture.offset();
    const QStringList keys = picture.textKeys();
    for (const QString &key : keys)
        entry->text.insert(key, picture.text(key));
    entry->bytes = picture.sizeInBytes();
    entry->lastUse = ++m_clock;
    // Ids only grow, so a released id is never handed out again.
    const quint64 id = ++m_lastId;
    m_entries.emplace(id, std::move(entry));
    return id;
}

void PictureStore::release(quint64 id)
{
    const auto it = m_entries.find(id);
    // Unknown ids are ignored.
    if (it == m_entries.end() || --it->second->users > 0)
        return;
    if (it->second->fileOffset >= 0)
        m_file.release(it->second->fileOffset, it->second->fileBytes);
    m_entries.erase(it);
}

QImage PictureStore::picture(quint64 id, bool forRedo)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return QImage();
    Entry &entry = *it->second;
    // A failed read-back reports the loss, passing forRedo through, and returns a null picture.
    if (entry.image.isNull() && !restore(entry)) {
        emit pictureLost(forRedo);
        return QImage();
    }
    // Using a picture renews its stamp, so trim moves it out later than pictures left unused.
    entry.lastUse = ++m_clock;
    return entry.image;
}

QSize PictureStore::pictureSize(quint64 id) const
{
    const auto it = m_entries.find(id);
    // As QImage gives it for a null picture.
    return it != m_entries.end() ? it->second->size : QSize(0, 0);
}

bool PictureStore::spill(Entry &entry)
{
    // Checked first, so that a file cut short is discarded and its offsets are reset before
    // anything new goes into it.
    checkSpillFile();
    // Bytes already written earlier are still in the file.
    if (entry.fileOffset < 0) {
        // The file keeps the lines as QImage lays them out; a picture on lines of other lengths
        // goes as a copy laid out that way.
        const QImage plain = entry.image.bytesPerLine() == pictureStorePlainLine(entry.image)
                                     ? entry.image
                                     : entry.image.copy();
        // A negative offset means the write failed.
        entry.fileOffset = m_file.write(reinterpret_cast<const char *>(plain.constBits()),
                                        plain.sizeInBytes());
        if (entry.fileOffset < 0) {
            // The picture stays in memory, and trim passes over it from now on.
            entry.keepInMemory = true;
            qWarning().noquote() << QStringLiteral("Undo picture of %1 bytes kept in memory, the "
                                                   "spill file could not be written:")
                                            .arg(entry.bytes)
                                 << m_file.errorString();
            return false;
        }
        // restore expects this count to equal the size of a new picture of the same size and
        // format.
        entry.fileBytes = plain.sizeInBytes();
    }
    // Dropping the store's copy frees the data, because trim only moves out pictures that nothing
    // else holds.
    entry.image = QImage();
    return true;
}

bool PictureStore::restore(Entry &entry)
{
    checkSpillFile();
    // Refused for a lost entry and for one that was never written.
    if (entry.lost || entry.fileOffset < 0)
        return false;
    // A new picture of the recorded size and format has the plain line layout the bytes were
    // written in, so the bytes fill it directly.
    QImage image(entry.size, entry.format);
    // A null picture here means the memory for it could not be had.
    if (image.isNull()) {
        lose(entry, QStringLiteral("no memory for a picture of %1 bytes").arg(entry.fileBytes));
        return false;
    }
    Q_ASSERT(image.sizeInBytes() == entry.fileBytes);
    if (!m_file.read(entry.fileOffset, reinterpret_cast<char *>(image.bits()), entry.fileBytes)) {
        lose(entry, m_file.errorString());
        return false;
    }
    // The metadata is set after the bytes; the color table rebuilds an indexed picture's colors.
    image.setColorTable(entry.colorTable);
    image.setDevicePixelRatio(entry.devicePixelRatio);
    image.setDotsPerMeterX(entry.dotsPerMeterX);
    image.setDotsPerMeterY(entry.dotsPerMeterY);
    image.setOffset(entry.offset);
    for (auto it = entry.text.cbegin(); it != entry.text.cend(); ++it)
        image.setText(it.key(), it.value());
    entry.image = image;
    // Recording the new key lets keep find the restored picture again.
    entry.cacheKey = image.cacheKey();
    return true;
}

void PictureStore::checkSpillFile()
{
    if (!m_file.isCut())
        return;
    int lost = 0;
    for (const auto &pair : m_entries) {
        Entry &entry = *pair.second;
        // Every offset is reset because the file is discarded: a picture still in memory only
        // loses its copy on disk, while one held only on disk is lost.
        if (entry.fileOffset < 0)
            continue;
        entry.fileOffset = -1;
        if (entry.image.isNull()) {
            entry.lost = true;
            ++lost;
        }
    }
    qWarning().noquote() << "Undo spill file cut short:" << m_file.path() << '-' << lost
                         << "pictures could not be read back";
    m_file.discard();
}

void PictureStore::lose(Entry &entry, const QString &reason)
{
    qWarning().noquote() << "Undo picture could not be read back from" << m_file.path() << ':'
                         << reason;
    entry.lost = true;
    // The bytes are of no use any more, so their range is given back before the offset is cleared.
    m_file.release(entry.fileOffset, entry.fileBytes);
    entry.fileOffset = -1;
}

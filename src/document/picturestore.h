// The pictures one undo history's steps keep, held within a memory budget: beyond it the least
// recently used ones move to a spill file and come back, bit for bit, when a step needs them.
// Steps reach their pictures through StoredPicture. A picture several steps share is kept once,
// and one that something else holds too (the picture on screen, a layer's) is not counted:
// moving it out would free nothing.
#pragma once

#include <QImage>
#include <QObject>
#include <memory>
#include <unordered_map>

#include "document/spillfile.h"

class PictureStore : public QObject
{
    Q_OBJECT

public:
    explicit PictureStore(QObject *parent = nullptr);
    ~PictureStore() override;

    // 1 GiB, or a quarter of the machine's physical memory when that is less.
    static qint64 defaultBudget();
    qint64 budget() const;
    void setBudget(qint64 bytes);
    // Where the spill file is made; the program's cache folder unless a test says otherwise.
    void setFolder(const QString &folder);
    // Empty while no picture has moved out.
    QString spillFilePath() const;

    // The bytes of the pictures in memory that only the history holds.
    qint64 residentBytes() const;
    // Moves the least recently used pictures out until the resident ones fit the budget; the
    // last one stays in memory however large it is. A picture that cannot be written stays too.
    void trim();

signals:
    // A picture could not be read back; the step that needed it is dropped. For a picture that
    // redoes a step, the steps above it lose their base as well.
    void pictureLost(bool forRedo);

private:
    friend class StoredPicture;

    struct Entry;

    quint64 keep(const QImage &picture);
    void release(quint64 id);
    QImage picture(quint64 id, bool forRedo);
    QSize pictureSize(quint64 id) const;

    bool spill(Entry &entry);
    bool restore(Entry &entry);
    void lose(Entry &entry, const QString &reason);
    // A file cut short may hold zeros where pictures were: none of them is trusted any more.
    void checkSpillFile();

    SpillFile m_file;
    std::unordered_map<quint64, std::unique_ptr<Entry>> m_entries;
    qint64 m_budget;
    quint64 m_lastId = 0;
    // Orders the pictures by their last use.
    quint64 m_clock = 0;
};

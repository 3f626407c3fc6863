// The private file an undo history's pictures move to when they exceed its memory budget: made
// with owner-only access in the program's cache folder on the first write, removed once it holds
// nothing and when it ends. Room that dropped steps give back is used again.
#pragma once

#include <QMap>
#include <QString>
#include <memory>

class QTemporaryFile;

class SpillFile
{
public:
    explicit SpillFile(const QString &folder = defaultFolder());
    ~SpillFile();

    SpillFile(const SpillFile &) = delete;
    SpillFile &operator=(const SpillFile &) = delete;

    // The "undo" folder in the program's cache folder.
    static QString defaultFolder();
    // Removes the spill files a run that did not end left behind; for the start of the single
    // instance, when no other run can be using them.
    static void removeLeftovers(const QString &folder = defaultFolder());

    // Where the next file is made; a file already made stays where it is.
    void setFolder(const QString &folder);
    // Empty while there is no file.
    QString path() const;
    QString errorString() const;

    // The offset the bytes went to, or -1 when they could not all be written; then nothing of
    // them is kept and errorString says why.
    qint64 write(const char *data, qint64 size);
    // False, with errorString set, when not all of the bytes could be read back.
    bool read(qint64 offset, char *data, qint64 size);
    // Gives the room back; the file shrinks when its end is free and goes when all of it is.
    void release(qint64 offset, qint64 size);

    // Whether the file has lost bytes it was given: cut short behind the program's back.
    bool isCut() const;
    // Forgets all it holds; the next write makes a new file.
    void discard();

private:
    bool open();
    qint64 allocate(qint64 size);
    void shrinkTo(qint64 end);

    QString m_folder;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_end = 0;
    // Free room below m_end: offset to size, neighbours joined.
    QMap<qint64, qint64> m_free;
    QString m_error;
};

// Tells when files are written in place. A folder's watch tells only of files added to it, taken
// from it or renamed in it, not of a write into a file already there, as a copy over it makes.
// Every file watched takes one of the system's watches, of which a user has a limited number: a
// caller watches the files it shows, not a whole folder's.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class FileWritesWatch : public QObject
{
    Q_OBJECT

public:
    explicit FileWritesWatch(QObject *parent = nullptr);

    // Watches these files from now on. One not there is watched once it is there at a later
    // call, as is one written anew under its name, which is another file to the system.
    void setFiles(const QSet<QString> &paths);

signals:
    // Some of the files were written to, or went away, and have been left alone for a second
    // since, so that a file being written is read once it is whole.
    void written();

private:
    QSet<QString> m_files;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};

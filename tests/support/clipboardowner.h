// A copy made in another program, or in another running copy of ours: a process of its own holds
// the clipboard with the content, which reaches this process only through the X server.
#pragma once

#include <QByteArray>
#include <QPair>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

class ClipboardOwner
{
public:
    // Each type offered with its bytes.
    explicit ClipboardOwner(const QVector<QPair<QString, QByteArray>> &content);
    // Quits the program, so its end is told here and not in what the test does next.
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner &) = delete;
    ClipboardOwner &operator=(const ClipboardOwner &) = delete;

    // True once this process's clipboard has told of the content and offers its types (waits up
    // to ten seconds).
    bool taken();
    // Ends the program as a user closes it; true once it has ended and, when it still held the
    // clipboard, this process's clipboard has told that the content went with it.
    bool quit();

private:
    bool holds() const;

    QTemporaryDir m_files;
    QSignalSpy m_changes;
    QStringList m_types;
    QProcess m_process;
};

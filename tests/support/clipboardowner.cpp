/*
 * Runs a helper program that takes the clipboard with given content and watches this process's
 * clipboard for it. The constructor writes each offered byte payload to a temporary file and
 * passes type and path pairs as arguments. taken waits until a dataChanged signal has arrived and
 * the clipboard, held by another process, offers every type. quit closes the helper's input, waits
 * for it to end and, if it held the clipboard, for the change that drops the content; the
 * destructor kills the helper when quitting fails.
 */
#include "support/clipboardowner.h"

#include <QClipboard>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <algorithm>

namespace {

constexpr int clipboardOwnerTimeoutMs = 10000;

} // namespace

ClipboardOwner::ClipboardOwner(const QVector<QPair<QString, QByteArray>> &content)
    : m_changes(QGuiApplication::clipboard(), &QClipboard::dataChanged)
{
    QStringList arguments;
    for (const auto &offered : content) {
        // Files are named by index, 0, 1 and so on, so each type's bytes get their own file.
        const QString path = m_files.filePath(QString::number(m_types.size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(offered.second) != offered.second.size())
            qWarning() << "cannot write" << path;
        m_types.append(offered.first);
        arguments << offered.first << path;
    }
    // The helper's output goes straight to the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral(LUMOGRAPH_CLIPBOARD_HOLDER), arguments);
}

ClipboardOwner::~ClipboardOwner()
{
    if (m_process.state() != QProcess::NotRunning && !quit()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ClipboardOwner::taken()
{
    // A program that could not take the clipboard has ended.
    static_cast<void>(QTest::qWaitFor(
            [this] {
                return (!m_changes.isEmpty() && holds()) ||
                       m_process.state() == QProcess::NotRunning;
            },
            clipboardOwnerTimeoutMs));
    return !m_changes.isEmpty() && holds();
}

bool ClipboardOwner::quit()
{
    const bool held = holds();
    // Signals from before the quit are discarded so that only a change caused by the helper's end
    // counts.
    m_changes.clear();
    // Closing the helper's standard input is how it is asked to end.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(clipboardOwnerTimeoutMs))
        return false;
    return !held ||
           QTest::qWaitFor([this] { return !m_changes.isEmpty(); }, clipboardOwnerTimeoutMs);
}

bool ClipboardOwner::holds() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    // ownsClipboard must be false because the helper, not this process, holds the clipboard, and
    // every offered type must be present.
    return data && !clipboard->ownsClipboard() &&
           std::all_of(m_types.cbegin(), m_types.cend(),
                       [data](const QString &type) { return data->hasFormat(type); });
}

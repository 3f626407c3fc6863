#include "support/messagecapture.h"

#include <QPair>
#include <QStringList>

namespace {

QList<QPair<QtMsgType, QString>> &capturedMessages()
{
    static QList<QPair<QtMsgType, QString>> messages;
    return messages;
}

} // namespace

MessageCapture::MessageCapture()
{
    capturedMessages().clear();
    m_previous = qInstallMessageHandler(&MessageCapture::handle);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
}

bool MessageCapture::contains(QtMsgType type, const QString &text) const
{
    for (const auto &message : qAsConst(capturedMessages())) {
        if (message.first == type && message.second.contains(text))
            return true;
    }
    return false;
}

QString MessageCapture::all() const
{
    QStringList lines;
    for (const auto &message : qAsConst(capturedMessages()))
        lines << message.second;
    return lines.join(QLatin1Char('\n'));
}

void MessageCapture::handle(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    capturedMessages().append({type, message});
}

// Collects the messages logged through Qt while it lives, so a test can check what was reported.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();

    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // Whether a message of that type holds the text.
    bool contains(QtMsgType type, const QString &text) const;
    QString all() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous;
};

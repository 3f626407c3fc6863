// Notes, while it lives, what the picture decoders report on this thread about damaged data. The
// JPEG reader decodes a file that is cut short or corrupt as far as it can and hands over a whole
// picture, grey where the data ended; it tells of the damage only in a logged warning. A watch
// puts its message handler in front of the installed one and takes it away again when it ends, so
// watches are kept on one thread at a time (the GUI thread's opening).
#pragma once

#include <QString>
#include <QtGlobal>

class DecodeDamageWatch
{
public:
    DecodeDamageWatch();
    ~DecodeDamageWatch();

    DecodeDamageWatch(const DecodeDamageWatch &) = delete;
    DecodeDamageWatch &operator=(const DecodeDamageWatch &) = delete;

    // The decoder's first word of damage since the watch began; empty while the data was whole.
    QString report() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    DecodeDamageWatch *m_outer;
    QtMessageHandler m_previousHandler;
    QString m_report;
};

// Notes, while it lives, what the picture decoders report on its thread about damaged data. The
// JPEG reader decodes a file that is cut short or corrupt as far as it can and hands over a whole
// picture, grey where the data ended; it tells of the damage only in a logged warning. Watches
// may live on several threads at once, each hearing only its own thread's decoders: the first to
// begin puts a message handler in front of the installed one, the last to end takes it away.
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

    // Whether a JPEG decoder's warning tells of damaged coded data. Its other warnings (an
    // unknown JFIF revision, a thumbnail of another size) leave the picture whole.
    static bool isDamageReport(const QString &message);

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    DecodeDamageWatch *m_outer;
    QString m_report;
};

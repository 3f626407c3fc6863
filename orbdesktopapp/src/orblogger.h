// The process-wide sink of Qt's message functions: per-run log files plus coloured debugger output.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class OrbLogger : public QObject
{
    Q_OBJECT

public:
    // Level bits of a message.
    enum Level { Debug = 1, Info = 2, Warning = 4, Critical = 8, Fatal = 16 };

    // What messageReceived carries: writeMessage leaves text empty and puts the indent plus the
    // message text into message.
    struct MsgInfo
    {
        QDateTime time;
        int level = Debug;
        // The same number as in the log line's thread column.
        qint64 threadId = 0;
        QString text;
        QString functionName;
        QString message;
    };

    ~OrbLogger() override;

    static OrbLogger *instance();
    // Has the signature qInstallMessageHandler takes.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context,
                               const QString &text);

    static void setLogFolderName(const QString &folderName);
    static QString logDirPath();

    void logStartupInfo(const QString &buildVersion);

signals:
    void logFileNameChanged(const QString &logFileName);
    void logFileNamesChanged(const QStringList &logFileNames);
    void messageReceived(const OrbLogger::MsgInfo &msgInfo);

private:
    // Private, so instance() gives the single object.
    OrbLogger();

    class Private;
    std::unique_ptr<Private> d;
};

// Lets MsgInfo go into a QVariant; the constructor also registers it for queued signals.
Q_DECLARE_METATYPE(OrbLogger::MsgInfo)

#include "support/testenvironment.h"

#include <QDir>
#include <QStandardPaths>

// Guards the isolation every other test relies on.
class TestTestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void homeIsTemporary()
    {
        const QString home = QDir::homePath();
        QVERIFY(home.startsWith(QDir::tempPath()));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                        .startsWith(home));
        QVERIFY(QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).isDir());
    }
};

LUMOGRAPH_TEST_MAIN(TestTestEnvironment)
#include "tst_testenvironment.moc"

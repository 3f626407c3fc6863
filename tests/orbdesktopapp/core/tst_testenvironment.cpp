#include "support/dialoganswer.h"
#include "support/testenvironment.h"

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Set for a run of this test that fails on purpose.
const char failingRun[] = "LUMOGRAPH_FAILING_RUN";
} // namespace

// Guards the isolation every other test relies on, and that a failure in a modal loop ends it.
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

    void failureInAModalLoopEndsIt_data()
    {
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<QString>("reported");
        QTest::newRow("check failed") << true << "The check in the loop";
        QTest::newRow("window left up") << false << "The modal window stayed up after the answer";
    }

    // A check that fails while a modal loop runs, or an answer that leaves the window up, fails
    // the test at once, and the test goes no further: seen on a run of this test that fails on
    // purpose.
    void failureInAModalLoopEndsIt()
    {
        QFETCH(bool, checkFails);
        QFETCH(QString, reported);
        if (qEnvironmentVariableIsSet(failingRun)) {
            QDialog dialog;
            whileModal(&dialog, [checkFails] {
                if (checkFails)
                    QFAIL("The check in the loop");
            });
            dialog.exec();
            if (QTest::currentTestFailed())
                return;
            QFAIL("Went on after the loop");
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(failingRun, QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("failureInAModalLoopEndsIt:") +
                   QString::fromLatin1(QTest::currentDataTag())});
        // It ends within a second or two; a run still waiting in the loop is stopped here.
        const bool ended = run.waitForFinished(30000);
        if (!ended) {
            run.kill();
            run.waitForFinished();
        }
        const QByteArray output = run.readAllStandardOutput();
        QVERIFY2(ended, output.constData());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        QVERIFY2(output.contains(reported.toUtf8()), output.constData());
        QVERIFY2(output.count("FAIL!") == 1, output.constData());
    }
};

LUMOGRAPH_TEST_MAIN(TestTestEnvironment)
#include "tst_testenvironment.moc"

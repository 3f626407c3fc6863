/*
 * Checks the diagnostic report: runDxDiag writes dxdiag.txt into the log folder unless one under
 * 30 days old is already there, and warns when it cannot write it; dxDiagGuiSection names the
 * primary screen and the OpenGL renderer, or says OpenGL is not available. Each case puts a file
 * or a folder at the report's path before the run, and cleanup removes both, so every case starts
 * with nothing there.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>

#include "app/dxdiag.h"
#include "orblogger.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

class TestDxDiag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reportIsRenewedAfter30Days_data();
    void reportIsRenewedAfter30Days();
    void unwritableTargetIsReported();
    void guiSectionNamesScreensAndOpenGL();

private:
    QString target() const { return OrbLogger::logDirPath() + QLatin1String("/dxdiag.txt"); }
};

void TestDxDiag::initTestCase()
{
    OrbLogger::setLogFolderName(QStringLiteral("DxDiag Test"));
    QVERIFY(QDir().mkpath(OrbLogger::logDirPath()));
}

void TestDxDiag::cleanup()
{
    // Either a file or, after unwritableTargetIsReported, a folder may sit at the path; both
    // removals run so either kind is gone.
    QFile::remove(target());
    QDir(target()).removeRecursively();
}

void TestDxDiag::reportIsRenewedAfter30Days_data()
{
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<bool>("renewed");
    // -1 writes no old report at all.
    QTest::newRow("missing") << -1 << true;
    QTest::newRow("today") << 0 << false;
    QTest::newRow("29 days") << 29 << false;
    QTest::newRow("30 days") << 30 << true;
    QTest::newRow("a year") << 365 << true;
    // -10 days back is ten days ahead, which also counts as stale.
    QTest::newRow("dated in the future") << -10 << true;
}

void TestDxDiag::reportIsRenewedAfter30Days()
{
    QFETCH(int, ageDays);
    QFETCH(bool, renewed);
    if (ageDays != -1) {
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.flush();
        // The extra minute puts each age just past its whole days: 29 days and a minute stays
        // under 30, while 30 days and a minute is renewed.
        old.setFileTime(QDateTime::currentDateTime().addDays(-ageDays).addSecs(-60),
                        QFileDevice::FileModificationTime);
    }
    MessageCapture log;

    // A renewed report ends with this text, as checked below.
    runDxDiag(QStringLiteral("\nDisplay Devices\nScreen: test\n"));

    QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Run DxDiag from thread pool...")));
    QCOMPARE(log.contains(QtInfoMsg, QStringLiteral("File already exists")), !renewed);
    QFile report(target());
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    if (renewed) {
        QVERIFY(text.contains("Operating System: "));
        QVERIFY(text.contains("Memory MemTotal"));
        QVERIFY(text.endsWith("Screen: test\n"));
    } else {
        QCOMPARE(text, QByteArray("old report"));
    }
}

void TestDxDiag::unwritableTargetIsReported()
{
    // A folder where the report goes makes its file impossible to open for writing.
    QVERIFY(QDir().mkpath(target()));
    MessageCapture log;
    runDxDiag(QString());
    QVERIFY2(log.contains(QtWarningMsg, QStringLiteral("Can't start Dxdiag tool")),
             qPrintable(log.all()));
    QVERIFY(QFileInfo(target()).isDir());
}

void TestDxDiag::guiSectionNamesScreensAndOpenGL()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // Without a working context the section is asked for with null.
    const bool haveGl = context.create() && context.makeCurrent(&surface);
    const QString section = dxDiagGuiSection(haveGl ? &context : nullptr);
    QVERIFY(section.contains(QLatin1String("Screen: ") + QGuiApplication::primaryScreen()->name()));
    QCOMPARE(section.contains(QLatin1String("OpenGL Renderer: ")), haveGl);
    QCOMPARE(section.contains(QLatin1String("OpenGL: not available")), !haveGl);
    // A context that is not current gives no OpenGL lines instead of wrong ones.
    if (haveGl) {
        context.doneCurrent();
        QVERIFY(dxDiagGuiSection(&context).contains(QLatin1String("OpenGL: not available")));
    }
}

LUMOGRAPH_TEST_MAIN(TestDxDiag)
#include "tst_dxdiag.moc"

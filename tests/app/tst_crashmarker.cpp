/*
 * CrashMarker::start(path) must return the first byte of the marker file, or 0 when the file is
 * missing or empty, and leave byte 1 at its start. finish must write 0 only into a marker that
 * already exists. A marker that cannot be written (a folder, a read-only file, or a file in an
 * unwritable folder) must give 0 and log no "Can't write" warning. The rows use files in one
 * temporary folder that lasts for the whole run.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/crashmarker.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

class TestCrashMarker : public QObject
{
    Q_OBJECT

private slots:
    void startReadsThePreviousByteAndWritesOne_data();
    void startReadsThePreviousByteAndWritesOne();
    void unusableMarkerStartsWithZero_data();
    void unusableMarkerStartsWithZero();
    void finishWritesZeroOnlyIntoAnExistingMarker();

private:
    QTemporaryDir m_dir;
};

void TestCrashMarker::startReadsThePreviousByteAndWritesOne_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("previous");
    // A null array means no file is written. The empty literal is non-null, so the "empty" row
    // creates a zero-length file.
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("normal end") << QByteArray(1, '\0') << 0;
    QTest::newRow("running") << QByteArray(1, '\1') << 1;
    QTest::newRow("crashed") << QByteArray(1, '\2') << 2;
    // The byte is read as unsigned: 0xFF gives 255, not -1.
    QTest::newRow("0xFF") << QByteArray(1, '\xff') << 255;
    // Only the first byte counts: "\2garbage" gives 2.
    QTest::newRow("longer") << QByteArray("\2garbage") << 2;
}

void TestCrashMarker::startReadsThePreviousByteAndWritesOne()
{
    QFETCH(QByteArray, content);
    QFETCH(int, previous);
    // The data tag gives each row its own marker file.
    const QString path = m_dir.filePath(QStringLiteral("marker-%1").arg(QTest::currentDataTag()));
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QCOMPARE(CrashMarker::start(path), previous);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(1), QByteArray(1, '\1'));
}

void TestCrashMarker::unusableMarkerStartsWithZero_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("unwritable folder") << "unwritable folder";
}

void TestCrashMarker::unusableMarkerStartsWithZero()
{
    QFETCH(QString, kind);
    // A writable root folder is taken as a sign that permission bits do not stop this user, so the
    // two permission rows are skipped. The folder row still runs.
    if (kind != QLatin1String("folder") && QFileInfo(QDir::rootPath()).isWritable())
        QSKIP("Permissions do not bind this user");
    const QString folder = m_dir.filePath(kind);
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QLatin1String("/.cf");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("read-only")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\2");
        file.close();
        // The file holds 2, yet start must return 0 because the marker cannot be written.
        QVERIFY(file.setPermissions(QFile::ReadOwner));
    } else {
        // Without write permission on the folder, no marker file can be created in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    MessageCapture log;
    QCOMPARE(CrashMarker::start(path), 0);
    CrashMarker::finish(path);
    QVERIFY2(!log.contains(QtWarningMsg, QStringLiteral("Can't write")), qPrintable(log.all()));
    // Write permission is restored so the temporary folder can be removed at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCrashMarker::finishWritesZeroOnlyIntoAnExistingMarker()
{
    const QString missing = m_dir.filePath(QStringLiteral("never-started"));
    // finish on a path that start never touched must create no file.
    CrashMarker::finish(missing);
    QVERIFY(!QFile::exists(missing));

    const QString path = m_dir.filePath(QStringLiteral("ended"));
    CrashMarker::start(path);
    CrashMarker::finish(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // start wrote 1 and finish overwrote it with 0, so the file holds exactly one zero byte.
    QCOMPARE(file.readAll(), QByteArray(1, '\0'));
}

LUMOGRAPH_TEST_MAIN(TestCrashMarker)
#include "tst_crashmarker.moc"

/*
 * Checks OrbPlatform::moveToTrash against a throwaway XDG_DATA_HOME. A file written under a
 * temporary pictures folder must vanish from there and reappear as Trash/files/<name>, with a
 * matching Trash/info/<name>.trashinfo, whether or not the data folder already exists and whatever
 * characters the name holds. The call runs with an empty working folder as the current directory.
 * A missing file and a folder without write permission must each make the call return false with a
 * non-empty error.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "platform/trash.h"
#include "support/testenvironment.h"

class TstTrash : public QObject
{
    Q_OBJECT

private slots:
    void movesFileIntoTrash_data();
    void movesFileIntoTrash();
    void missingFileFails();
    void readOnlyFolderFails();
};

namespace {

bool writeFile(const QString &path)
{
    QFile file(path);
    // True only when the file opens and all seven bytes of "picture" are written.
    return file.open(QIODevice::WriteOnly) && file.write("picture") == 7;
}

// Runs the body with the working folder switched, then switches back.
template <typename Body>
void inFolder(const QString &folder, Body body)
{
    const QString previous = QDir::currentPath();
    // On failure QVERIFY returns from this helper, so the body never runs and the caller goes on
    // to its own checks.
    QVERIFY(QDir::setCurrent(folder));
    body();
    QDir::setCurrent(previous);
}

} // namespace

void TstTrash::movesFileIntoTrash_data()
{
    QTest::addColumn<bool>("dataFolderExists");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("data folder missing") << false << "photo.jpg";
    QTest::newRow("data folder present") << true << "photo.jpg";
    QTest::newRow("leading dash") << false << "-rf.jpg";
    QTest::newRow("blanks and markup") << false << "a & <b> 'q'.jpg";
    QTest::newRow("newline") << false << "two\nlines.jpg";
    QTest::newRow("not UTF-8") << false << QFile::decodeName("caf\xe9.jpg");
}

void TstTrash::movesFileIntoTrash()
{
    QFETCH(bool, dataFolderExists);
    QFETCH(QString, fileName);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString dataFolder = root.filePath(QStringLiteral("home/.local/share"));
    const QString pictures = root.filePath(QStringLiteral("pictures"));
    const QString working = root.filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(QDir().mkpath(working));
    // Without this, moveToTrash must create the whole Trash tree under a data folder that does not
    // exist yet.
    if (dataFolderExists)
        QVERIFY(QDir().mkpath(dataFolder));
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder));
    const QString path = pictures + QLatin1Char('/') + fileName;
    QVERIFY(writeFile(path));

    bool moved = false;
    QString error;
    inFolder(working, [&] { moved = OrbPlatform::moveToTrash(path, &error); });
    // Restored before any check, since a failing QVERIFY returns at once and would leave the
    // variable pointing into the deleted temporary folder.
    qputenv("XDG_DATA_HOME", previousData);

    QVERIFY2(moved, qPrintable(error));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QFile::exists(dataFolder + QStringLiteral("/Trash/files/") + fileName));
    QVERIFY(QFile::exists(dataFolder + QStringLiteral("/Trash/info/") + fileName +
                          QStringLiteral(".trashinfo")));
    // Proves the call created nothing in the current directory, whatever the file name held.
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TstTrash::missingFileFails()
{
    QTemporaryDir root;
    QString error;
    QVERIFY(!OrbPlatform::moveToTrash(root.filePath(QStringLiteral("gone.jpg")), &error));
    QVERIFY(!error.isEmpty());
}

void TstTrash::readOnlyFolderFails()
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("kept.jpg"));
    QVERIFY(writeFile(path));
    QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Removing write permission does not stop a user such as root, so access() decides whether the
    // failure case can be tested at all.
    const bool writable = ::access(QFile::encodeName(root.path()).constData(), W_OK) == 0;
    QString error;
    const bool moved = writable ? false : OrbPlatform::moveToTrash(path, &error);
    // Write permission comes back before QSKIP or any check can return, so QTemporaryDir can still
    // remove the folder.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        QSKIP("The folder stays writable for this user (root)");
    QVERIFY(!moved);
    QVERIFY(!error.isEmpty());
    QVERIFY(QFile::exists(path));
}

LUMOGRAPH_TEST_MAIN(TstTrash)
#include "tst_trash.moc"

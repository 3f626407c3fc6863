/*
 * Tests RecentsModel against recent-files lists written in a fresh temporary folder, stored as
 * QDataStream strings. init makes the folder, the tests write the list with writeList, then
 * createModel builds a model on it with a QAbstractItemModelTester watching. Each test compares
 * the model's rows with storedPaths or listBytes. Checks that wait for the model to notice files
 * vanishing or returning use QTRY_ macros, and waitOutReappearDelay waits for a second model.
 * cleanup drops the tester before the model and leaves the temporary folder before deleting it.
 */
#include "library/recentsmodel.h"
#include "support/filesizelimit.h"
#include "support/testenvironment.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// Maximum entry count for every model built here; expected lists in load_data and
// addBeyondMaximumDropsOldest are cut to it.
constexpr int kMaxCount = 10;

// Writes each value with QDataStream's default settings, the same way storedPaths reads them back.
QByteArray streamOf(const QStringList &values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QString &value : values)
        stream << value;
    return bytes;
}

} // namespace

class TestRecentsModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void loadLeavesFileAlone();

    void addCreatesList();
    void addExistingEntry();
    void addBeyondMaximumDropsOldest();
    void addIgnoresMissingAndRepeatedFiles();
    void failedSaveKeepsPreviousList();

    void removeAndClear();
    void vanishedFileLeavesAndReturns();
    void removedFileStaysWatched();

    void data();

private:
    QString picture(const QString &name) const { return m_dir->filePath(name); }
    QString createPicture(const QString &name) const;
    QString listPath() const { return m_dir->filePath(QStringLiteral("recentlist.dat")); }
    void writeList(const QByteArray &bytes) const;
    QByteArray listBytes() const;
    QStringList storedPaths() const;
    RecentsModel *createModel();
    static QStringList paths(const RecentsModel &model);
    static void waitOutReappearDelay();

    // Recreated for every test function by init, so no list or picture carries over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecentsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestRecentsModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecentsModel::cleanup()
{
    // The tester points at the model, so it goes first and never sees the model destroyed.
    m_tester.reset();
    m_model.reset();
    // load makes the temporary folder the current directory; moving away first means the folder
    // removed next is not the current one.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_dir.reset();
}

QString TestRecentsModel::createPicture(const QString &name) const
{
    const QString path = picture(name);
    // Makes any subfolders in the name, such as sub/ or pics/.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open is not reported; the path is returned all the same.
    if (file.open(QIODevice::WriteOnly))
        file.write("picture");
    return path;
}

void TestRecentsModel::writeList(const QByteArray &bytes) const
{
    QFile file(listPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestRecentsModel::listBytes() const
{
    QFile file(listPath());
    // A missing list and an empty one both read as empty bytes, so callers that care check
    // existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestRecentsModel::storedPaths() const
{
    QStringList values;
    QFile file(listPath());
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QDataStream stream(&file);
    // Reads whole strings until the end, so it expects a file holding only complete entries.
    while (!stream.atEnd()) {
        QString value;
        stream >> value;
        values << value;
    }
    return values;
}

RecentsModel *TestRecentsModel::createModel()
{
    // Dropped before the model is replaced, so it never watches the old model being destroyed.
    m_tester.reset();
    // The model reads whatever the list file holds at this moment, so tests write the list before
    // calling this.
    m_model = std::make_unique<RecentsModel>(listPath(), kMaxCount);
    m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    return m_model.get();
}

// Returns once every reappear delay begun before the call has run out: a second model follows a
// file of its own through the same delay, which ends after all earlier ones.
void TestRecentsModel::waitOutReappearDelay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("control.png"));
    const auto write = [&path] {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("picture") > 0;
    };
    QVERIFY(write());
    // Uses its own folder and list, so the test's list file and rows are untouched.
    RecentsModel control(dir.filePath(QStringLiteral("recentlist.dat")), kMaxCount);
    control.addFile(path, false);
    QCOMPARE(control.rowCount(), 1);
    // Deleting then rewriting the control file makes the control model go through the same drop
    // and return that the test's model follows.
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(control.rowCount(), 0);
    QVERIFY(write());
    QTRY_COMPARE(control.rowCount(), 1);
}

QStringList TestRecentsModel::paths(const RecentsModel &model)
{
    QStringList result;
    // UserRole holds the full stored path, as the data test checks.
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(Qt::UserRole).toString();
    return result;
}

void TestRecentsModel::load_data()
{
    // "%1" stands for the test folder; every listed name but those under missing/ exists.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QStringList>("expected");

    // Two more entries than kMaxCount.
    const QStringList twelve = {"%1/1.jpg", "%1/2.jpg", "%1/3.jpg", "%1/4.jpg",
                                "%1/5.jpg", "%1/6.jpg", "%1/7.jpg", "%1/8.jpg",
                                "%1/9.jpg", "%1/a.jpg", "%1/b.jpg", "%1/c.jpg"};

    QTest::newRow("missing list") << QStringList() << QByteArray() << QStringList();
    QTest::newRow("empty list") << QStringList() << QByteArray("") << QStringList();
    // Only the first kMaxCount entries are kept, in stored order.
    QTest::newRow("more than the maximum")
            << twelve << QByteArray() << QStringList(twelve.mid(0, kMaxCount));
    // The missing entry, the second 1.jpg, and 2.jpg after sub/../2.jpg are all skipped, so eight
    // of the remaining ten fill the list: 1, 2 and 3 to a make ten.
    QTest::newRow("missing and repeated files do not count")
            << QStringList(QStringList{"%1/missing/0.jpg", "%1/1.jpg", "%1/1.jpg",
                                       "%1/sub/../2.jpg", "%1/2.jpg"} +
                           twelve.mid(2))
            << QByteArray() << QStringList(QStringList{"%1/1.jpg", "%1/2.jpg"} + twelve.mid(2, 8));
    // The tail starts a string whose declared length runs past the end of the file; the whole
    // entries before it still load.
    QTest::newRow("truncated in a text")
            << QStringList{"%1/1.jpg", "%1/2.jpg"} << QByteArray::fromHex("00000010004100")
            << QStringList{"%1/1.jpg", "%1/2.jpg"};
    // The tail is too short to hold a length, so reading ends after the whole entries.
    QTest::newRow("truncated in a length")
            << QStringList{"%1/1.jpg"} << QByteArray::fromHex("0000") << QStringList{"%1/1.jpg"};
    // The declared length is far beyond the file size; only the entry before it loads.
    QTest::newRow("huge declared length")
            << QStringList{"%1/1.jpg"} << QByteArray::fromHex("7ffffffe0041")
            << QStringList{"%1/1.jpg"};
    // The declared byte count cannot form whole UTF-16 characters; the entry before it is kept and
    // nothing after it is.
    QTest::newRow("odd byte count")
            << QStringList{"%1/1.jpg"} << QByteArray::fromHex("00000003004100") + streamOf({"x"})
            << QStringList{"%1/1.jpg"};
    // Null, empty and relative values are dropped, even though 2.jpg exists in the current
    // directory.
    QTest::newRow("null, empty and relative values")
            << QStringList{"%1/1.jpg", QString(), "", "2.jpg", "%1/3.jpg"} << QByteArray()
            << QStringList{"%1/1.jpg", "%1/3.jpg"};
}

void TestRecentsModel::load()
{
    QFETCH(QStringList, values);
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, expected);

    // A relative value would name an existing file here; it is skipped all the same.
    const QString root = m_dir->path();
    QDir::setCurrent(root);
    QStringList stored;
    for (const QString &value : qAsConst(values)) {
        // Only values holding the placeholder get the folder; relative, null and empty values are
        // stored as given.
        const QString path = value.contains(QLatin1String("%1")) ? value.arg(root) : value;
        // Null, empty and missing/ names get no picture, so they stay absent on disk.
        if (!path.isEmpty() && !path.contains(QLatin1String("/missing/")))
            createPicture(QDir(root).relativeFilePath(path));
        stored << path;
    }
    // The "missing list" row writes nothing, while "empty list" has a non-null empty tail and so
    // writes an empty file.
    if (!values.isEmpty() || !tail.isNull())
        writeList(streamOf(stored) + tail);

    createModel();
    QStringList wanted;
    for (const QString &path : qAsConst(expected))
        wanted << path.arg(root);
    QCOMPARE(paths(*m_model), wanted);
}

void TestRecentsModel::loadLeavesFileAlone()
{
    // One existing and one missing entry: the model shows one row but must not rewrite the file to
    // drop the other.
    const QByteArray bytes = streamOf({createPicture("a.jpg"), picture("missing.jpg")});
    writeList(bytes);
    createModel();
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(listBytes(), bytes);
}

void TestRecentsModel::addCreatesList()
{
    createModel();
    // Building a model without a list does not create the file.
    QVERIFY(!QFile::exists(listPath()));

    createPicture("sub/a.jpg");
    // The dot and dot-dot parts are resolved, so the stored entry is the plain sub/a.jpg path.
    m_model->addFile(picture("sub/./../sub/a.jpg"), true);
    QCOMPARE(storedPaths(), QStringList{picture("sub/a.jpg")});
    QCOMPARE(paths(*m_model), storedPaths());

    // Without the save flag the list changes on screen only.
    m_model->addFile(createPicture("b.jpg"), false);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(storedPaths(), QStringList{picture("sub/a.jpg")});
}

void TestRecentsModel::addExistingEntry()
{
    QStringList listed;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        listed << createPicture(name);
    writeList(streamOf(listed));
    createModel();

    // The entry already at the top: nothing moves and the file is not rewritten.
    writeList("untouched");
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    m_model->addFile(listed.at(0), true);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(listBytes(), QByteArray("untouched"));

    // Row 3 moves to the top in one rowsMoved, the others keep their order, and with the save flag
    // the file matches.
    m_model->addFile(listed.at(3), true);
    QCOMPARE(moved.count(), 1);
    const QStringList expected{listed.at(3), listed.at(0), listed.at(1), listed.at(2),
                               listed.at(4)};
    QCOMPARE(paths(*m_model), expected);
    QCOMPARE(storedPaths(), expected);
}

void TestRecentsModel::addBeyondMaximumDropsOldest()
{
    createModel();
    QStringList added;
    // Runs kMaxCount + 1 times; prepending mirrors the model's newest-first order, so the first
    // file added, 0.png, is the one dropped.
    for (int i = 0; i <= kMaxCount; ++i) {
        added.prepend(createPicture(QStringLiteral("%1.png").arg(i)));
        m_model->addFile(added.first(), true);
    }
    QCOMPARE(paths(*m_model), added.mid(0, kMaxCount));
    QCOMPARE(storedPaths(), added.mid(0, kMaxCount));

    // The dropped file is no longer followed: written again, it stays away, while a listed file
    // deleted after it and written again comes back at the top.
    const QString dropped = added.last();
    // The second newest entry, still listed.
    const QString followed = added.at(1);
    QVERIFY(QFile::remove(dropped));
    QVERIFY(QFile::remove(followed));
    QTRY_VERIFY(!paths(*m_model).contains(followed));
    // The dropped file is rewritten before the followed one, so once the followed file is back at
    // row 0, the dropped one has had as long to return.
    createPicture(QFileInfo(dropped).fileName());
    createPicture(QFileInfo(followed).fileName());
    QTRY_COMPARE(paths(*m_model).value(0), followed);
    QVERIFY(!paths(*m_model).contains(dropped));
}

void TestRecentsModel::addIgnoresMissingAndRepeatedFiles()
{
    const QString a = createPicture("a.jpg");
    // A symbolic link to a listed file, expected to count as the same file.
    QVERIFY(QFile::link(a, picture("link.jpg")));
    createModel();
    m_model->addFile(a, true);

    writeList("untouched");
    // A missing file, a null path, the link and a dot-prefixed path; none may change the rows or
    // save.
    for (const QString &path :
         {picture("missing.jpg"), QString(), picture("link.jpg"), picture("./a.jpg")})
        m_model->addFile(path, true);
    QCOMPARE(paths(*m_model), QStringList{a});
    QCOMPARE(listBytes(), QByteArray("untouched"));
}

void TestRecentsModel::failedSaveKeepsPreviousList()
{
    const QStringList listed{createPicture("a.jpg"), createPicture("b.jpg")};
    writeList(streamOf(listed));
    createModel();
    // A sixty-character name makes the new list too large for the size limit set below.
    const QString longName = createPicture(QString(60, QLatin1Char('x')) + ".jpg");
    {
        // While this object lives, saving is expected to fail with the warning below.
        FileSizeLimit full(64);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can't write the recent files list"));
        m_model->addFile(longName, true);
    }
    // The new entry still shows on screen, making three rows, while the file keeps the two earlier
    // ones.
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(storedPaths(), listed);
    // Only the list itself matches, hidden files included, so the failed save left no other file
    // beside it.
    QCOMPARE(QDir(m_dir->path()).entryList({"recentlist.dat*"}, QDir::Files | QDir::Hidden),
             QStringList{"recentlist.dat"});
}

void TestRecentsModel::removeAndClear()
{
    const QStringList listed{createPicture("a.jpg"), createPicture("b.jpg"),
                             createPicture("c.jpg")};
    writeList(streamOf(listed));
    createModel();

    // A path not in the list changes nothing, even with the save flag.
    m_model->removeFile(picture("missing.jpg"), true);
    m_model->removeFile(listed.at(1), false);
    QCOMPARE(paths(*m_model), (QStringList{listed.at(0), listed.at(2)}));
    QCOMPARE(storedPaths(), listed);
    // The dot-dot path matches c.jpg; this save writes the current rows, so the earlier unsaved
    // removal of b is stored too.
    m_model->removeFile(picture("sub/../c.jpg"), true);
    QCOMPARE(storedPaths(), QStringList{listed.at(0)});

    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // Clearing resets the model once and, with the save flag, leaves an existing empty list file.
    m_model->clear(true);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(QFile::exists(listPath()));
    QCOMPARE(listBytes(), QByteArray());

    // Cleared entries are no longer followed; a file listed afterwards is.
    const QString later = createPicture("d.jpg");
    m_model->addFile(later, true);
    QVERIFY(QFile::remove(listed.at(0)));
    QVERIFY(QFile::remove(later));
    QTRY_COMPARE(m_model->rowCount(), 0);
    createPicture("a.jpg");
    createPicture("d.jpg");
    // Only d.jpg returns, because a.jpg was cleared and is no longer followed.
    QTRY_COMPARE(paths(*m_model), QStringList{later});
}

void TestRecentsModel::vanishedFileLeavesAndReturns()
{
    const QStringList listed{createPicture("a.jpg"), createPicture("b.jpg"),
                             createPicture("c.jpg")};
    writeList(streamOf(listed));
    createModel();

    // A file that stays missing leaves the rows at once but stays in the file until a save.
    QFile::remove(listed.at(2));
    QTRY_COMPARE(paths(*m_model), (QStringList{listed.at(0), listed.at(1)}));
    // Long enough that a late return of c.jpg would already show, so the next comparison proves it
    // stays away.
    waitOutReappearDelay();
    QCOMPARE(paths(*m_model), (QStringList{listed.at(0), listed.at(1)}));
    QCOMPARE(storedPaths(), listed);

    // A file written again within a second comes back at the top and the list is saved.
    QFile::remove(listed.at(1));
    QTRY_COMPARE(paths(*m_model), QStringList{listed.at(0)});
    createPicture("b.jpg");
    QTRY_COMPARE(paths(*m_model), (QStringList{listed.at(1), listed.at(0)}));
    QCOMPARE(storedPaths(), (QStringList{listed.at(1), listed.at(0)}));

    // Replaced by a rename, it is still followed afterwards. The model has seen the rename once
    // it has seen a later deletion.
    const QString replacement = createPicture("b.new");
    // The new content arrives by rename rather than by writing at the path.
    QVERIFY(QFile::remove(listed.at(1)) && QFile::rename(replacement, listed.at(1)));
    // Waiting until a.jpg's row goes proves the rename was handled, since it came first.
    QVERIFY(QFile::remove(listed.at(0)));
    QTRY_COMPARE(paths(*m_model), QStringList{listed.at(1)});
    // Deleting b.jpg again still drops its row, so the renamed file is still followed.
    QVERIFY(QFile::remove(listed.at(1)));
    QTRY_COMPARE(m_model->rowCount(), 0);
}

void TestRecentsModel::removedFileStaysWatched()
{
    const QStringList listed{createPicture("a.jpg"), createPicture("b.jpg"),
                             createPicture("c.jpg")};
    writeList(streamOf(listed));
    createModel();

    // Removed from the list and saved, while the file itself still exists on disk.
    m_model->removeFile(listed.at(1), true);
    // The model has seen the deletion once it has seen a later one.
    QVERIFY(QFile::remove(listed.at(1)));
    // c.jpg is deleted after b.jpg, so once its row is gone the model has seen both deletions.
    QVERIFY(QFile::remove(listed.at(2)));
    QTRY_COMPARE(paths(*m_model), QStringList{listed.at(0)});
    // b.jpg comes back at the top and is saved, although it had been removed from the list.
    createPicture("b.jpg");
    QTRY_COMPARE(paths(*m_model), (QStringList{listed.at(1), listed.at(0)}));
    QCOMPARE(storedPaths(), (QStringList{listed.at(1), listed.at(0)}));
}

void TestRecentsModel::data()
{
    const QString path = createPicture("pics/photo.jpg");
    writeList(streamOf({path}));
    createModel();

    const QModelIndex index = m_model->index(0);
    // The display text is the file name, a bar, and the folder's path.
    QCOMPARE(index.data(Qt::DisplayRole).toString(), "photo.jpg|" + picture("pics"));
    QCOMPARE(index.data(Qt::UserRole).toString(), path);
    // Stored paths use forward slashes only.
    QVERIFY(!path.contains(QLatin1Char('\\')));
    QVERIFY(!index.data(Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->data(QModelIndex()).isValid());
    // Both an invalid index and a row past the end give no data.
    QVERIFY(!m_model->data(m_model->index(1)).isValid());

    RecentsModel other(picture("other.dat"), kMaxCount);
    // An index made by another model gives no data.
    QVERIFY(!other.data(index).isValid());
}

LUMOGRAPH_TEST_MAIN(TestRecentsModel)
#include "tst_recentsmodel.moc"

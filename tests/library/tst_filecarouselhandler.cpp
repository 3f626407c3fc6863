/*
 * Tests FileCarouselHandler, which steps through the matching pictures of one folder, tracks the
 * current one and removes it. init gives each test a fresh temporary folder, handler and three
 * OrbButtons bound as previous, next and remove. makeHandler creates one-byte files and points the
 * handler at one of them, with picture patterns and case-insensitive name order. valueChanged
 * carries the new path and the old path, and the buttons' enabled states show whether a step is
 * possible. Removal goes through RemoveFilePrompts callbacks, which the Prompts helper answers and
 * records.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/utils.h"
#include "library/filecarouselhandler.h"
#include "support/cpuclock.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"

namespace {

// Only names matching these patterns are listed, so notes.txt in the tables is never part of the
// list.
const QStringList pictureFilters = {QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                                    QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
// Regular files only, without the "." and ".." entries.
constexpr QDir::Filters filesOnly = QDir::Files | QDir::NoDotAndDotDot;
// IgnoreCase sorts "B.png" between "a.jpg" and "c.jpg" rather than before every lowercase name.
const QDir::SortFlags nameOrder = QDir::Name | QDir::IgnoreCase;

void touch(const QString &path)
{
    QFile file(path);
    // A failed QVERIFY2 returns only from touch; the calling test goes on, but it is already
    // marked as failed.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// The questions of a removal, answered by the test and recorded.
struct Prompts
{
    // Returned from askRemoveFile; false makes the handler keep the file.
    bool answer = true;
    QStringList asked;
    QStringList notFound;
    QStringList errors;

    // The callbacks capture this, so the Prompts object must stay alive while the handler can
    // still call them; each test keeps it on the stack for its whole body.
    RemoveFilePrompts prompts()
    {
        RemoveFilePrompts result;
        result.askRemoveFile = [this](const QString &path) {
            asked.append(path);
            return answer;
        };
        result.showFileNotFoundError = [this](const QString &path) {
            notFound.append(path);
        };
        result.showDeleteFileError = [this](const QString &text) {
            errors.append(text);
        };
        return result;
    }
};

} // namespace

class TestFileCarouselHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void stepsThroughTheFolder();
    void buttonsFollowThePosition_data();
    void buttonsFollowThePosition();
    void filterKeepsWholeNames_data();
    void filterKeepsWholeNames();
    void listsInNameOrderWithoutHiddenFiles();
    void oddNamesStep();
    void removesTheCurrentFile_data();
    void removesTheCurrentFile();
    void removalThatDoesNotHappen();
    void removalFailureIsReported();
    void rebindingButtons();
    void manyQuickSteps();
    void largeFolder();
    void stepPastAFileThatDidNotOpen_data();
    void stepPastAFileThatDidNotOpen();

private:
    FileCarouselHandler *makeHandler(const QStringList &names, const QString &current);

    // Reset in the next init, which deletes the previous folder with everything the last row
    // created in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FileCarouselHandler> m_handler;
    std::unique_ptr<OrbButton> m_previous;
    std::unique_ptr<OrbButton> m_next;
    std::unique_ptr<OrbButton> m_remove;
};

void TestFileCarouselHandler::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_handler = std::make_unique<FileCarouselHandler>();
    m_previous = std::make_unique<OrbButton>(0);
    m_next = std::make_unique<OrbButton>(0);
    m_remove = std::make_unique<OrbButton>(0);
    // The buttons are bound before any setCurrentFile, so their enabled states are computed from
    // the first listing onward.
    m_handler->setButtons(m_previous.get(), m_next.get());
    m_handler->setRemoveButton(m_remove.get());
}

FileCarouselHandler *TestFileCarouselHandler::makeHandler(const QStringList &names,
                                                          const QString &current)
{
    for (const QString &name : names)
        touch(m_folder->filePath(name));
    m_handler->setCurrentFile(m_folder->filePath(current), pictureFilters, filesOnly, nameOrder);
    return m_handler.get();
}

void TestFileCarouselHandler::stepsThroughTheFolder()
{
    // With b.jpg current, both directions are open.
    FileCarouselHandler *handler = makeHandler({"a.jpg", "b.jpg", "c.jpg"}, "b.jpg");
    QVERIFY(m_previous->isEnabled());
    QVERIFY(m_next->isEnabled());
    QSignalSpy changes(handler, &FileCarouselHandler::valueChanged);

    handler->next();
    QCOMPARE(changes.takeFirst(),
             QVariantList({m_folder->filePath("c.jpg"), m_folder->filePath("b.jpg")}));
    QVERIFY(!m_next->isEnabled());
    handler->previous();
    QCOMPARE(changes.takeFirst(),
             QVariantList({m_folder->filePath("b.jpg"), m_folder->filePath("c.jpg")}));
    QVERIFY(m_next->isEnabled());
    // The second previous is made at a.jpg, the first file, and emits nothing, so only the first
    // one is recorded.
    handler->previous();
    handler->previous();
    QCOMPARE(changes.size(), 1);
    QVERIFY(!m_previous->isEnabled());
    QCOMPARE(handler->currentFilePath(), m_folder->filePath("a.jpg"));
}

// A current file that is not in the list (missing, removed by the filter, or not a picture) leaves
// both buttons disabled and logs "no such index".
void TestFileCarouselHandler::buttonsFollowThePosition_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("previousEnabled");
    QTest::addColumn<bool>("nextEnabled");

    const QStringList three = {"a.jpg", "b.jpg", "c.jpg"};
    QTest::newRow("first") << three << "a.jpg"
                           << "" << false << true;
    QTest::newRow("last") << three << "c.jpg"
                          << "" << true << false;
    QTest::newRow("middle") << three << "b.jpg"
                            << "" << true << true;
    QTest::newRow("only picture") << QStringList{"a.jpg"} << "a.jpg"
                                  << "" << false << false;
    QTest::newRow("not listed") << three << "d.jpg"
                                << "" << false << false;
    QTest::newRow("left out by the filter") << three << "b.jpg"
                                            << "a" << false << false;
    QTest::newRow("not a picture") << three << "notes.txt"
                                   << "" << false << false;
}

void TestFileCarouselHandler::buttonsFollowThePosition()
{
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(QString, filter);
    QFETCH(bool, previousEnabled);
    QFETCH(bool, nextEnabled);

    // The filter is set before makeHandler, so it already applies to the listing that
    // setCurrentFile builds.
    m_handler->setFilter(filter);
    // notes.txt is created so that it exists but is left out by the picture patterns, rather than
    // being a missing file.
    if (!QFile::exists(m_folder->filePath(current)) && current.endsWith(".txt"))
        touch(m_folder->filePath(current));
    // In these rows, any filter leaves the current file out: "a" keeps only a.jpg, so b.jpg is not
    // listed.
    const bool listed = names.contains(current) && filter.isEmpty();
    if (!listed)
        QTest::ignoreMessage(QtWarningMsg, "Something went wrong: no such index");
    makeHandler(names, current);
    QCOMPARE(m_previous->isEnabled(), previousEnabled);
    QCOMPARE(m_next->isEnabled(), nextEnabled);
}

// Expected results: plain text matches anywhere in the name, ignoring case; "?" and "*" act as
// wildcards; a lone "[" matches nothing; and a pattern of 120 "*a" parts ending in "*b" must match
// nothing within one second.
void TestFileCarouselHandler::filterKeepsWholeNames_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("stepped");

    QTest::newRow("extension") << "tif" << QStringList{"b.tif", "c.tiff"};
    QTest::newRow("case") << "B" << QStringList{"b.tif"};
    QTest::newRow("wildcards") << "?.tif*" << QStringList{"b.tif", "c.tiff"};
    QTest::newRow("open bracket alone") << "[" << QStringList();
    QTest::newRow("star alone") << "*" << QStringList{"a.jpg", "b.tif", "c.tiff"};
    QTest::newRow("backtracking trap") << QString("*a").repeated(120) + "*b" << QStringList();
}

void TestFileCarouselHandler::filterKeepsWholeNames()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, stepped);

    makeHandler({"a.jpg", "b.tif", "c.tiff"}, "a.jpg");
    // The timer starts just before setFilter, so only the filtering and the relisting are timed.
    const CpuClock timer;
    m_handler->setFilter(filter);
    QCOMPARE(m_handler->files(), stepped);
    QVERIFY(timer.elapsedMs() < 1000);
}

void TestFileCarouselHandler::listsInNameOrderWithoutHiddenFiles()
{
    touch(m_folder->filePath("New_image_1.png"));
    // Marked hidden and never passed to makeHandler, so it must not appear among the four listed
    // names.
    setHiddenAttribute(m_folder->filePath("New_image_1.png"));
    if (!hasHiddenAttribute(m_folder->filePath("New_image_1.png")))
        QSKIP("The file system keeps no extended attributes");
    makeHandler({"c.jpg", "B.png", "a.jpg", "A.JPG"}, "a.jpg");
    const QStringList files = m_handler->files();
    QCOMPARE(files.size(), 4);
    // Entries 0 and 1 are a.jpg and A.JPG in an order that is not checked, and B.png then c.jpg
    // follow.
    QCOMPARE(files.mid(2), (QStringList{"B.png", "c.jpg"}));
}

void TestFileCarouselHandler::oddNamesStep()
{
    // Spaces, quotes, a newline, markup and glob characters in names must survive listing and
    // stepping.
    const QStringList names = {"-lead.jpg", "a b.jpg",     "q\"uote.jpg", "new\nline.jpg",
                               "x&y.jpg",   "<b>bold.jpg", "st*r.jpg",    "[set.jpg"};
    makeHandler(names, "-lead.jpg");
    // Bytes that are not UTF-8 come back under a name of their own; stepping must survive it.
    const QByteArray raw = QFile::encodeName(m_folder->path()) + "/raw\xff\xfe.jpg";
    FILE *file = fopen(raw.constData(), "w");
    if (file)
        fclose(file);
    // Pointing at the same file again rebuilds the listing, so it now includes the raw-byte file.
    m_handler->setCurrentFile(m_folder->filePath("-lead.jpg"), pictureFilters, filesOnly,
                              nameOrder);
    QSignalSpy changes(m_handler.get(), &FileCarouselHandler::valueChanged);
    const int count = m_handler->files().size();
    QVERIFY(count >= names.size());
    // Two extra presses run past the end. Presses on the last file emit nothing, so the count
    // equals the files after "-lead.jpg": at index 0 of 9 files, that gives 8.
    for (int i = 0; i < count + 2; ++i)
        m_handler->next();
    QCOMPARE(changes.size(), count - 1 - m_handler->files().indexOf("-lead.jpg"));
}

// After a removal, the next file becomes current if there is one, otherwise the previous one:
// removing middle b.jpg gives c.jpg, and removing last c.jpg gives b.jpg.
void TestFileCarouselHandler::removesTheCurrentFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected"); // empty: none left
    QTest::addColumn<bool>("previousEnabled");
    QTest::addColumn<bool>("nextEnabled");

    const QStringList three = {"a.jpg", "b.jpg", "c.jpg"};
    QTest::newRow("last") << three << "c.jpg"
                          << "b.jpg" << true << false;
    QTest::newRow("middle") << three << "b.jpg"
                            << "c.jpg" << true << false;
    QTest::newRow("first") << three << "a.jpg"
                           << "b.jpg" << false << true;
    QTest::newRow("one of two") << QStringList{"a.jpg", "b.jpg"} << "a.jpg"
                                << "b.jpg" << false << false;
    QTest::newRow("only") << QStringList{"a.jpg"} << "a.jpg"
                          << "" << false << false;
}

void TestFileCarouselHandler::removesTheCurrentFile()
{
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QFETCH(bool, previousEnabled);
    QFETCH(bool, nextEnabled);

    Prompts prompts;
    m_handler->setRemoveFilePrompts(prompts.prompts());
    makeHandler(names, current);
    QSignalSpy changes(m_handler.get(), &FileCarouselHandler::valueChanged);
    QSignalSpy removals(m_handler.get(), &FileCarouselHandler::fileRemoved);

    // The removal is started through the bound remove button rather than by calling removeFile.
    emit m_remove->clicked();
    const QString removed = m_folder->filePath(current);
    QCOMPARE(prompts.asked, QStringList{removed});
    QVERIFY(!QFile::exists(removed));
    QCOMPARE(removals.size(), 1);
    QCOMPARE(removals.first().first().toString(), removed);
    if (expected.isEmpty()) {
        QCOMPARE(changes.size(), 0);
        // With no file left, no valueChanged is emitted and the current path's name becomes "None
        // File".
        QCOMPARE(QFileInfo(m_handler->currentFilePath()).fileName(), QString("None File"));
    } else {
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first(), QVariantList({m_folder->filePath(expected), removed}));
    }
    QCOMPARE(m_previous->isEnabled(), previousEnabled);
    QCOMPARE(m_next->isEnabled(), nextEnabled);
    // The trash holds it with its information file.
    const QString trash =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    // The freedesktop trash layout keeps the file under files/ and a .trashinfo record under
    // info/.
    QVERIFY(QFile::exists(trash + "/files/" + current));
    QVERIFY(QFile::exists(trash + "/info/" + current + ".trashinfo"));
}

// Three removals that must not delete anything: a refused prompt, a file that is already gone, and
// no prompts at all.
void TestFileCarouselHandler::removalThatDoesNotHappen()
{
    Prompts prompts;
    prompts.answer = false;
    m_handler->setRemoveFilePrompts(prompts.prompts());
    makeHandler({"a.jpg", "b.jpg"}, "a.jpg");
    QSignalSpy removals(m_handler.get(), &FileCarouselHandler::fileRemoved);

    m_handler->removeFile();
    // Refused: the user was asked once, and the file stays.
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(QFile::exists(m_folder->filePath("a.jpg")));

    // Gone behind the handler's back: reported, and nobody is asked.
    QFile::remove(m_folder->filePath("a.jpg"));
    m_handler->removeFile();
    // A missing file is reported through showFileNotFoundError, and askRemoveFile is not called
    // again.
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.notFound, QStringList{m_folder->filePath("a.jpg")});

    // Without prompts nothing confirms, so nothing is removed.
    m_handler->setRemoveFilePrompts(RemoveFilePrompts());
    // Steps to b.jpg, which still exists, so only the lack of a confirmation can stop its removal.
    m_handler->next();
    m_handler->removeFile();
    QVERIFY(QFile::exists(m_folder->filePath("b.jpg")));
    // Across all three attempts, fileRemoved is never emitted.
    QCOMPARE(removals.size(), 0);
}

void TestFileCarouselHandler::removalFailureIsReported()
{
    Prompts prompts;
    m_handler->setRemoveFilePrompts(prompts.prompts());
    // A data folder that cannot be made: a file stands where it would go.
    const QString blocked = m_folder->filePath("blocked");
    touch(blocked);
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // On Linux, GenericDataLocation follows XDG_DATA_HOME. Putting it under a regular file makes
    // the trash folder impossible to create.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked + "/share"));
    makeHandler({"a.jpg", "b.jpg"}, "a.jpg");
    QSignalSpy removals(m_handler.get(), &FileCarouselHandler::fileRemoved);
    // The expected critical message must be declared before the call that logs it.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Cannot create the folder"));
    m_handler->removeFile();
    // The saved value is put back right after the removal, so later tests use the previous data
    // location.
    qputenv("XDG_DATA_HOME", dataHome);
    QCOMPARE(removals.size(), 0);
    QCOMPARE(prompts.errors.size(), 1);
    QVERIFY(prompts.errors.first().contains("Cannot create the folder"));
    QVERIFY(QFile::exists(m_folder->filePath("a.jpg")));
    // A failed removal reports through showDeleteFileError and leaves both the file and the
    // current path as they were.
    QCOMPARE(m_handler->currentFilePath(), m_folder->filePath("a.jpg"));
}

void TestFileCarouselHandler::rebindingButtons()
{
    makeHandler({"a.jpg", "b.jpg", "c.jpg"}, "a.jpg");
    OrbButton otherPrevious(0);
    OrbButton otherNext(0);
    QSignalSpy changes(m_handler.get(), &FileCarouselHandler::valueChanged);

    m_handler->setButtons(&otherPrevious, nullptr);
    // A null next argument leaves clicks on the old next button still stepping, which gives the
    // first change.
    emit m_next->clicked();
    QTRY_COMPARE(changes.size(), 1);
    m_handler->setButtons(&otherPrevious, &otherNext);
    emit m_next->clicked();
    emit otherNext.clicked();
    // After otherNext is bound, the two emitted clicks together make exactly one more step.
    // QTRY_COMPARE waits because clicks are not handled at once.
    QTRY_COMPARE(changes.size(), 2);
    // Bound buttons that are deleted are forgotten.
    m_previous.reset();
    m_next.reset();
    m_handler->setButtons(nullptr, nullptr);
    {
        OrbButton gone(0);
        OrbButton alsoGone(0);
        // Both buttons are destroyed at the end of this scope, right after being bound.
        m_handler->setButtons(&gone, &alsoGone);
    }
    m_handler->previous();
    m_handler->next();
    // Direct calls still step after the bound buttons are gone: from c.jpg, previous gives b.jpg
    // (3) and next gives c.jpg (4).
    QCOMPARE(changes.size(), 4);
}

void TestFileCarouselHandler::manyQuickSteps()
{
    makeHandler({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, "a.jpg");
    QSignalSpy changes(m_handler.get(), &FileCarouselHandler::valueChanged);
    for (int i = 0; i < 50; ++i)
        emit m_next->clicked();
    // From a.jpg, only three steps exist among four files, so the other 47 clicks change nothing
    // and next ends up disabled.
    QTRY_COMPARE(changes.size(), 3);
    QCOMPARE(m_handler->currentFilePath(), m_folder->filePath("d.jpg"));
    QVERIFY(!m_next->isEnabled());
}

void TestFileCarouselHandler::largeFolder()
{
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names.append(QString("p%1.jpg").arg(i, 4, 10, QChar('0')));
    makeHandler(names, "p2500.jpg");
    QCOMPARE(m_handler->files().size(), 5000);
    QSignalSpy changes(m_handler.get(), &FileCarouselHandler::valueChanged);
    m_handler->next();
    QCOMPARE(changes.first().first().toString(), m_folder->filePath("p2501.jpg"));
}

void TestFileCarouselHandler::stepPastAFileThatDidNotOpen_data()
{
    // Each step: '<' or '>', then what became of the file stepped to: 'o' opened, 'f' failed,
    // 'r' refused. Failed and refused steps make the file they left current again, as the
    // editor's footer does.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("stepped");
    // Whether previous is enabled after all the steps.
    QTest::addColumn<bool>("previousEnabled");

    // b.jpg fails and c.jpg becomes current again; because b.jpg was passed over, the next "<"
    // goes on to a.jpg.
    QTest::newRow("failed: the next step goes past")
            << "c.jpg"
            << "<f<o" << QStringList{"b.jpg", "a.jpg"} << false;
    QTest::newRow("two failed in a row")
            << "d.jpg"
            << "<f<f<o" << QStringList{"c.jpg", "b.jpg", "a.jpg"} << false;
    QTest::newRow("failed, then the other way") << "b.jpg"
                                                << "<f>o" << QStringList{"a.jpg", "c.jpg"} << true;
    // A refused file is not passed over, so the next "<" offers b.jpg again.
    QTest::newRow("refused: offered again") << "c.jpg"
                                            << "<r<o" << QStringList{"b.jpg", "b.jpg"} << true;
    QTest::newRow("failed, then refused")
            << "d.jpg"
            << "<f<r<r" << QStringList{"c.jpg", "b.jpg", "b.jpg"} << true;
    QTest::newRow("failed, the first file") << "b.jpg"
                                            << "<f" << QStringList{"a.jpg"} << false;
    QTest::newRow("opened the file stepped past before")
            << "b.jpg"
            << "<f>o<o<o" << QStringList{"a.jpg", "c.jpg", "b.jpg", "a.jpg"} << false;
}

void TestFileCarouselHandler::stepPastAFileThatDidNotOpen()
{
    QFETCH(QString, current);
    QFETCH(QString, steps);
    QFETCH(QStringList, stepped);
    QFETCH(bool, previousEnabled);

    FileCarouselHandler *handler = makeHandler({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, current);
    QStringList names;
    QChar outcome;
    connect(handler, &FileCarouselHandler::valueChanged, this,
            [&](const QString &newValue, const QString &oldValue) {
                names << QFileInfo(newValue).fileName();
                if (outcome == QLatin1Char('f'))
                    handler->passOver(newValue);
                const QString shown = outcome == QLatin1Char('o') ? newValue : oldValue;
                handler->setCurrentFile(shown, pictureFilters, filesOnly, nameOrder);
            });
    // Steps are read two characters at a time. outcome is set before each step because the lambda
    // reads it during the emit, which happens inside previous() or next().
    for (int index = 0; index + 1 < steps.size(); index += 2) {
        outcome = steps.at(index + 1);
        if (steps.at(index) == QLatin1Char('<'))
            handler->previous();
        else
            handler->next();
    }
    QCOMPARE(names, stepped);
    QCOMPARE(m_previous->isEnabled(), previousEnabled);
}

LUMOGRAPH_TEST_MAIN(TestFileCarouselHandler)
#include "tst_filecarouselhandler.moc"

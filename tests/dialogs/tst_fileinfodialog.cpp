/*
 * Tests the file information dialog by creating files in a temporary folder (an ordinary image, an
 * image whose suffix does not match its content, an empty file, a missing one and a FIFO),
 * pointing the dialog at each and reading the shown texts back out of its grid layout. The
 * anonymous helpers find value labels at even grid rows of column 1 and collect captions by style
 * type. clickOutsideCloses queues its real clicks on a zero-delay timer before the blocking
 * exec(), so they land while the modal loop runs, and a counting window proves that a closing
 * click never reaches the window the dialog blocks. The data functions create the files that their
 * test functions later read, so m_files must outlive both.
 */
#include "support/dialogtestsetup.h"
#include "support/realinput.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

#include <sys/stat.h>

#include <QDir>
#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "core/utils.h"
#include "dialogs/fileinfodialog.h"
#include "eventfilters/orbglobalmousewatcher.h"
#include "orbapplication.h"
#include "widgets/orblabel.h"

// Registers Qt::MouseButton as a metatype so it can be a QTest data column and a QFETCH type in
// clickOutsideCloses.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The value labels in the order of the rows: name, path, size, dimensions, format, created,
// modified (captions use another style type).
QStringList values(const FileInfoDialog &dialog)
{
    // If the layout is not a QGridLayout, grid is null and the loop ends at once, giving an empty
    // list; only even rows are read.
    const auto *grid = qobject_cast<QGridLayout *>(dialog.contentWidget()->layout());
    QStringList texts;
    for (int row = 0; grid && row < grid->rowCount(); row += 2) {
        QWidget *value = grid->itemAtPosition(row, 1)->widget();
        auto *label = qobject_cast<OrbLabel *>(value);
        // A value cell is either an OrbLabel itself or a widget holding one, in which case the
        // first OrbLabel child found supplies the text.
        texts << (label ? label : value->findChild<OrbLabel *>())->text();
    }
    return texts;
}

// Keeps only labels of style type 1082, in the order findChildren returns them, so index 0 is
// taken as the first caption.
QStringList captions(const FileInfoDialog &dialog)
{
    QStringList texts;
    for (const OrbLabel *label : dialog.findChildren<OrbLabel *>()) {
        if (label->styleType() == 1082)
            texts << label->text();
    }
    return texts;
}

// A window that counts the presses Qt hands it.
class PressedWindow : public QWidget
{
public:
    // Stays 0 as long as no press gets through the dialog to this window, which clickOutsideCloses
    // checks.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // Passes the event on so the window's default press handling is kept.
        QWidget::mousePressEvent(event);
    }
};

} // namespace

class TestFileInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheFacts_data();
    void showsTheFacts();
    void clickOutsideCloses_data();
    void clickOutsideCloses();
    void longNamesWrapOnTheScreen_data();
    void longNamesWrapOnTheScreen();
    void screenshot();

private:
    std::unique_ptr<DialogTestSetup> m_setup;
    // Lives as long as the test object, so the files made in the data functions still exist when
    // the matching test functions run.
    QTemporaryDir m_files;
};

void TestFileInfoDialog::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
    // Fixes the default locale so the size and date texts and the English "File name:" caption
    // come out under one known locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFileInfoDialog::showsTheFacts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dimensions");
    QTest::addColumn<QString>("format");

    // The ".jpg" suffix picks the JPEG writer; the 400 x 300 size is what the "jpeg" row expects.
    QImage(400, 300, QImage::Format_RGB32).save(m_files.filePath(QStringLiteral("photo.jpg")));
    QFile::copy(TestEnvironment::dataPath(QStringLiteral("png-with-jpg-extension.jpg")),
                m_files.filePath(QStringLiteral("labelled.jpg")));
    // Opening for writing creates the file with zero bytes; the temporary QFile closes it when
    // destroyed.
    QFile(m_files.filePath(QStringLiteral("zero.png"))).open(QIODevice::WriteOnly);
    const QString fifo = m_files.filePath(QStringLiteral("pipe.png"));
    // Creates a named pipe that only the owner may read and write, given a ".png" name so the
    // suffix alone cannot tell it apart.
    mkfifo(QFile::encodeName(fifo).constData(), 0600);

    // The expected size is read from the data file itself, so the row holds whatever that image
    // measures.
    const QSize labelled =
            QImage(TestEnvironment::dataPath(QStringLiteral("png-with-jpg-extension.jpg"))).size();
    QTest::newRow("jpeg") << m_files.filePath(QStringLiteral("photo.jpg")) << "400 x 300 px"
                          << "JPG";
    // Stored on its side, shown upright.
    for (int orientation : {6, 8}) {
        // Each orientation gets its own copy so both rows exist side by side in the folder.
        const QString turned = m_files.filePath(QString("turned-%1.jpg").arg(orientation));
        QFile::copy(TestEnvironment::dataPath(QString("orientation-%1.jpg").arg(orientation)),
                    turned);
        QTest::addRow("Exif orientation %d", orientation) << turned << "64 x 48 px"
                                                          << "JPG";
    }
    QTest::newRow("mislabelled png")
            << m_files.filePath(QStringLiteral("labelled.jpg"))
            << QStringLiteral("%0 x %1 px").arg(labelled.width()).arg(labelled.height()) << "PNG";
    // An empty regular file gives -1 x -1; its empty format is not compared, because showsTheFacts
    // checks format only when it is non-empty or the path is not a regular file.
    QTest::newRow("zero bytes") << m_files.filePath(QStringLiteral("zero.png")) << "-1 x -1 px"
                                << "";
    QTest::newRow("missing") << m_files.filePath(QStringLiteral("gone.png")) << "-1 x -1 px"
                             << "";
    // A pipe is never read: reading it would wait for a writer.
    QTest::newRow("fifo") << fifo << "-1 x -1 px"
                          << "";
}

void TestFileInfoDialog::showsTheFacts()
{
    QFETCH(QString, path);
    QFETCH(QString, dimensions);
    QFETCH(QString, format);

    FileInfoDialog dialog;
    dialog.setFile(path);
    const QFileInfo info(path);
    const QStringList shown = values(dialog);
    // Seven rows, in the order the values helper documents.
    QCOMPARE(shown.size(), 7);
    QCOMPARE(shown.at(0), info.fileName());
    // Every data file lies directly in m_files, so the path row must be that folder in native
    // separators.
    QCOMPARE(shown.at(1), QDir::toNativeSeparators(m_files.path()));
    // A missing file reports size 0 here, so its expected size is formatDataSize(0, 2).
    QCOMPARE(shown.at(2), formatDataSize(info.size(), 2));
    QCOMPARE(shown.at(3), dimensions);
    // Traced: "zero bytes" has an empty format and is a file, so it is skipped; "missing" and
    // "fifo" are not regular files, so they must show an empty format.
    if (!format.isEmpty() || !info.isFile())
        QCOMPARE(shown.at(4), format);
    // Birth time is unavailable on some file systems; then the created row must be empty.
    QCOMPARE(shown.at(5),
             info.birthTime().isValid() ? formatDateTime(info.birthTime()) : QString());
    QCOMPARE(shown.at(6), info.exists() ? formatDateTime(info.lastModified()) : QString());
    QCOMPARE(captions(dialog).value(0), QStringLiteral("File name:"));
}

void TestFileInfoDialog::clickOutsideCloses_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("closes");

    // Clicks inside the dialog's frame, even 2 px from its corner, must leave it open.
    QTest::newRow("centre of the dialog") << "centre" << Qt::LeftButton << false;
    QTest::newRow("just inside its corner") << "inside corner" << Qt::LeftButton << false;
    // Qt keeps these from the main window while the dialog blocks it.
    QTest::newRow("main window, just beside the dialog") << "beside" << Qt::LeftButton << true;
    QTest::newRow("main window, right button") << "beside" << Qt::RightButton << true;
    // The other window is not blocked, yet a press on it still closes the dialog.
    QTest::newRow("another window of the program") << "other window" << Qt::LeftButton << true;
}

void TestFileInfoDialog::clickOutsideCloses()
{
    QFETCH(QString, where);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, closes);

    // The main window fills the screen but for a strip on the right, where another window of
    // the program lies, which the dialog does not block: it blocks only the window it is over.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    PressedWindow mainWindow;
    // Example: on a 1920 px screen the main window spans x 0 to 1799, leaving a 120 px strip on
    // the right.
    mainWindow.setGeometry(screen.adjusted(0, 0, -120, 0));
    QWidget other;
    // With screen.right() at 1919 the other window covers x 1819 to 1918, inside that strip and
    // clear of the main window.
    other.setGeometry(screen.right() - 100, screen.top(), 100, 100);
    mainWindow.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    FileInfoDialog dialog(&mainWindow);
    dialog.setFile(TestEnvironment::dataPath(QStringLiteral("sample.png")));

    // Qt hands the dialog its own presses: once it has this one, the dialog has seen it as well.
    OrbGlobalMouseWatcher presses;
    // Records each press the watcher reports; an open-dialog row expects exactly one.
    QSignalSpy pressed(&presses, &OrbGlobalMouseWatcher::mousePressed);
    // The dialog still open after the click is ended with this result, so the test goes on.
    const int stillOpen = 7;
    bool besideOnTheMainWindow = false;
    // exec() blocks, so the clicks run from this timer inside the dialog's own event loop; the
    // dialog as context drops the call if it is gone first.
    QTimer::singleShot(0, &dialog, [&] {
        const QRect frame = dialog.frameGeometry();
        const QMap<QString, QPoint> places = {
                {"centre", frame.center()},
                {"inside corner", frame.bottomRight() - QPoint(2, 2)},
                {"beside", frame.bottomRight() + QPoint(2, 2)},
                {"other window", RealInput::centreOf(&other)},
        };
        // Stored and checked after exec(), because a QVERIFY in the lambda would only return from
        // the lambda.
        besideOnTheMainWindow = mainWindow.geometry().contains(places.value("beside"));
        if (QTest::qWaitForWindowExposed(&dialog)) {
            RealInput::click(places.value(where), button);
            // Waits until the dialog hides or, for a row where it stays, until the press has been
            // seen; the result is ignored because the visibility check below covers both.
            static_cast<void>(QTest::qWaitFor(
                    [&] { return !dialog.isVisible() || (!closes && !pressed.isEmpty()); }));
        }
        // Ends the modal loop so the test cannot hang when the dialog is still open.
        if (dialog.isVisible())
            dialog.done(stillOpen);
    });
    const int result = dialog.exec(OrbWindow::CenteredOnParent);

    QVERIFY(besideOnTheMainWindow);
    // A closing click makes exec() return 0; otherwise it returns stillOpen from done().
    QCOMPARE(result, closes ? 0 : stillOpen);
    if (!closes)
        QCOMPARE(pressed.count(), 1);
    // The click that closes the dialog does nothing else: the window it blocked never sees it.
    QCOMPARE(mainWindow.presses, 0);
}

void TestFileInfoDialog::longNamesWrapOnTheScreen_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");

    // Longer than the screen is wide, with no blank to break at.
    const QString word(200, QLatin1Char('w'));
    // 240 characters plus ".png" makes a 244-character name, within the usual 255-byte file name
    // limit.
    QTest::newRow("name") << QString() << word + word.left(40) + QStringLiteral(".png");
    // Two 200-character folders, each within that limit, make a long path with no blank.
    QTest::newRow("folder") << word + QLatin1Char('/') + word << QStringLiteral("a.png");
}

void TestFileInfoDialog::longNamesWrapOnTheScreen()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QDir files(m_files.path());
    // With no folder, mkpath(".") succeeds on the existing temporary folder.
    QVERIFY(files.mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    const QString path = files.filePath(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
    QVERIFY(QImage(64, 48, QImage::Format_RGB32).save(path, "PNG"));

    FileInfoDialog dialog;
    dialog.setFile(path);
    // open() returns at once, unlike exec(), so the checks below run while the dialog shows.
    dialog.open(OrbWindow::CursorScreen);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    // On failure the message gives the frame width that overflowed.
    QVERIFY2(area.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("%1 wide").arg(dialog.frameGeometry().width())));
    // Both texts whole: as tall as their wrapped lines need, inside the dialog.
    const auto *grid = qobject_cast<QGridLayout *>(dialog.contentWidget()->layout());
    QVERIFY(grid);
    // Rows 0 and 2 hold the name and path values.
    for (int row : {0, 2}) {
        QWidget *value = grid->itemAtPosition(row, 1)->widget();
        auto *label = qobject_cast<OrbLabel *>(value);
        if (!label)
            label = value->findChild<OrbLabel *>();
        QVERIFY(label);
        // The label's rectangle in dialog coordinates, so it can be tested against the dialog's
        // own rect.
        const QRect shown(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        QVERIFY(dialog.rect().contains(shown));
        // heightForWidth gives the height the wrapped text needs at the label's width; a shorter
        // label would cut lines off.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("row %1: %2 of %3 high")
                                    .arg(row)
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))));
    }
    QCOMPARE(values(dialog).mid(0, 2),
             QStringList({QFileInfo(path).fileName(),
                          QDir::toNativeSeparators(QFileInfo(path).absolutePath())}));
    // The data tag is added so each row saves its own screenshot.
    saveScreenshot(dialog.grab().toImage(), QStringLiteral("fileinfodialog-long-") +
                                                    QString::fromLatin1(QTest::currentDataTag()));
}

void TestFileInfoDialog::screenshot()
{
    const QString path = m_files.filePath(QStringLiteral("holiday photo.jpg"));
    // A 4000 x 3000 image with a blank in its name fills the dialog with typical values.
    QImage(4000, 3000, QImage::Format_RGB32).save(path);
    FileInfoDialog dialog;
    dialog.setFile(path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    saveScreenshot(dialog.grab().toImage(), QStringLiteral("fileinfodialog"));
}

LUMOGRAPH_TEST_MAIN_APP(TestFileInfoDialog, OrbApplication)
#include "tst_fileinfodialog.moc"

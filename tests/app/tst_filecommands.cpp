/*
 * Drives the program's file commands end to end through the Application singleton and checks what
 * reaches the disk, the message boxes, the log and the document's undo state: saving, opening, new
 * pictures from the new-image dialog and the clipboard, closing, copying and flattening, and how
 * undo and redo move the document between files. Each case starts from init, which gives it a
 * fresh temporary folder as home path and an empty clipboard. Most cases then open a picture
 * through openNewPicture or openOwnPicture, which first mark the previous document saved so no
 * question gets in the way. WindowAnswers, made with a window name and a list of answers, records
 * the texts of the windows it meets and how many were shown, while MessageCapture records log
 * output. Data-driven cases use FileMaker lambdas that build their situation inside the case's
 * folder and return the path to act on.
 */
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimer>
#include <QTransform>
#include <QUndoGroup>
#include <QUndoStack>
#include <QtTest>
#include <sys/stat.h>

#include "app/application.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "dialogs/savedialog.h"
#include "document/commandhandler.h"
#include "document/document.h"
#include "document/picturestore.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicscollagelayer.h"
#include "support/accessoverride.h"
#include "support/damagefixtures.h"
#include "support/dialoganswer.h"
#include "support/filesizelimit.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbdialog.h"

using FileMaker = std::function<QString(const QString &folder)>;
// Registers the std::function type with the meta-type system; QTest::addColumn<FileMaker> and
// QFETCH need that to store it in a data row.
Q_DECLARE_METATYPE(FileMaker)

namespace {

// Looked up on each call, so the helpers never hold a stale pointer.
Application *app()
{
    return Application::instance();
}

// Fetched anew on every call rather than kept: createDocument and the open and new commands leave
// the application with another document, and a held pointer would still name the old one.
Document *doc()
{
    return app()->document();
}

// Window name given to WindowAnswers to pick out the program's message boxes.
QString boxes()
{
    return QStringLiteral("OrbMessageBox");
}

// Watched by cases where a "Save" answer leads to the save dialog, so the dialog is closed without
// saving instead of waiting for a user.
QString saveDialog()
{
    return QStringLiteral("SaveDialog");
}

// What closing the program asked, each question closed unanswered, and whether it went ahead.
struct Closing
{
    // Texts of every message box that came up while closing.
    QStringList questions;
    // Whether the close event was left accepted.
    bool closed = false;
};

// Every question is answered 0, which the data rows name "closed". A newly built QCloseEvent
// starts accepted, so closed stays true unless close() ignores the event.
Closing closeProgram()
{
    WindowAnswers quit(boxes(), {0});
    QCloseEvent event;
    app()->close(&event);
    return {quit.texts, event.isAccepted()};
}

// A picture no encoder shrinks much: large files from few pixels.
QImage noisePicture(const QSize &size)
{
    // Format_RGB32 pixels are 0xffRRGGBB words: the top byte is kept full and the low 24 bits are
    // random colour. The fixed seed gives the same noise on every run, so file sizes and
    // comparisons repeat.
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        // Each row is reinterpreted as 32-bit pixels, which matches RGB32's four bytes per pixel.
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return picture;
}

QImage patternPicture()
{
    // The picture given to new and own files when a case names none, 96 x 64 pixels.
    return TestPictureFiles::asymmetricPicture(QSize(96, 64));
}

QImage rendered()
{
    // Converted to RGB32 because QImage equality also compares formats; readBack and the clipboard
    // checks convert the same way, so only pixels and size decide.
    return doc()->renderToPixmap(QRectF()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage readBack(const QString &path)
{
    // A file that cannot be decoded reads as a null image, which equals no real picture.
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array. Cases compare these bytes before and
    // after a command to prove a file was or was not written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setClipboard(QMimeData *data)
{
    // The clipboard takes ownership of the QMimeData, so callers allocate it and never delete it.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void setClipboardImage(const QImage &image)
{
    auto *data = new QMimeData;
    data->setImageData(image);
    setClipboard(data);
}

bool isModifiedHistory()
{
    // Reads the main undo stack's clean state directly. Some cases check this and others
    // Document::isModified, so both views of "unsaved" get tested.
    return !doc()->undoHistory()->mainStack()->isClean();
}

QString todaysName()
{
    // Stem of a new picture's file name: the prefix plus today's date as yyyy_MM_dd. Cases build
    // expected paths as folder, "/", this stem, then ".png" or "_<n>.png".
    return QLatin1String("New_image_") +
           QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
}

// A collage on a four-cell template over the picture, as the collage tool shows it once one is
// chosen.
// A document of its own for a case that shows a collage: one left halfway by an earlier case
// would still show its collage, and the next picture would ask to save it.
void startWithoutCollage()
{
    // Replaces the current document, so a case begins with no collage or history carried over from
    // an earlier one.
    app()->createDocument();
}

GraphicsCollageLayer *showCollage()
{
    // Switches to the collage tool before the layer is set, then overrides the default template's
    // preview, cell count and 60 x 60 size.
    doc()->setTool(Enums::Tool::CollageMaker);
    auto *layer = new GraphicsCollageLayer(nullptr);
    doc()->setCollageLayer(layer);
    Collage::Setting chosen = defaultCollageTemplate();
    chosen.preview = QStringLiteral(":/collage/preview/collage_01.png");
    chosen.count = 4;
    chosen.size = QSize(60, 60);
    layer->setSetting(chosen);
    return layer;
}

} // namespace

// Qt Test runs each private slot as a case, calling init before each one and initTestCase and
// cleanupTestCase once around them all; a slot with the _data suffix supplies its case's rows.
class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void saveWritesThePicture_data();
    void saveWritesThePicture();
    void savingOntoTheTemporaryFileKeepsIt();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void overwriteBeyondTheSizeLimitKeepsTheOldFile_data();
    void overwriteBeyondTheSizeLimitKeepsTheOldFile();
    void saveCommandAsksOrGoesToTheDialog_data();
    void saveCommandAsksOrGoesToTheDialog();
    void overwrittenJpegKeepsTheDialogsQuality_data();
    void overwrittenJpegKeepsTheDialogsQuality();

    void openRefusesWhatItCannotRead_data();
    void openRefusesWhatItCannotRead();
    void openingTheTemporaryFileKeepsIt();
    void damagedJpegIsReportedThenShown_data();
    void damagedJpegIsReportedThenShown();
    void unsavedChangesQuestionGuardsOpen_data();
    void unsavedChangesQuestionGuardsOpen();
    void cancelledOpenDialogChangesNothing();

    void newPictureGoesToTheFolderForNewImages_data();
    void newPictureGoesToTheFolderForNewImages();
    void newPictureNamesDoNotCollide();
    void newFileTakesTheNewImageDialogsPicture_data();
    void newFileTakesTheNewImageDialogsPicture();
    void newFromClipboardTakesWhatIsThere_data();
    void newFromClipboardTakesWhatIsThere();

    void closeGuardKeepsUnsavedWork_data();
    void closeGuardKeepsUnsavedWork();
    void copyAndFlatten();

    void flattenedCollageKeepsItsFileAfterAFailedUndo();
    void savedPictureNeedsNoSaveAfterAFailedRedo();
    void newPictureKeepsItsFileWhileTheCollageCanReturn_data();
    void newPictureKeepsItsFileWhileTheCollageCanReturn();
    void unsavedStateFollowsTheNamedFile_data();
    void unsavedStateFollowsTheNamedFile();
    void savedWhileTheCollageEditorIsInUse_data();
    void savedWhileTheCollageEditorIsInUse();

private:
    // A new hidden picture from the clipboard, as the "New from clipboard" command makes it.
    QString openNewPicture(const QImage &picture = patternPicture());
    // A picture file of the test's own, opened as the user's file.
    QString openOwnPicture(const QString &name, const QImage &picture = patternPicture());

    // Replaced in init for every case; dropping the old QTemporaryDir removes that case's files
    // with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives for the whole run; init only points its home path at the current case's folder.
    std::unique_ptr<SettingsProvider> m_settings;
    // Shared view that each document's render engine is created on; it must outlive every document
    // shown in it.
    std::unique_ptr<WorkplaceView> m_view;
};

void TestFileCommands::initTestCase()
{
    // INI-format settings that the Application reads for the rest of the run.
    m_settings = std::make_unique<SettingsProvider>(
            QDir::home().filePath(QStringLiteral("lumograph.ini")), QSettings::IniFormat);
    app()->setSettings(m_settings.get());
    // The editor page attaches the document when a picture comes, as in the main window.
    m_view = std::make_unique<WorkplaceView>();
    // Runs on every fileChanged but creates an engine only while the current document has none, so
    // each document gets exactly one, on the shared view.
    connect(app(), &Application::fileChanged, this, [this] {
        if (!doc()->renderEngine())
            doc()->createRenderEngine(m_view.get());
    });
}

void TestFileCommands::init()
{
    // A valid folder is a precondition for every case, so a failure here stops the case at once.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A "home" folder that does not exist yet; new pictures are expected in it, so the program
    // must make it on first use.
    m_settings->setHomePath(m_dir->filePath(QStringLiteral("home")));
    // Empties the clipboard so no image from an earlier case is taken by a clipboard command.
    QGuiApplication::clipboard()->clear();
}

void TestFileCommands::cleanupTestCase()
{
    // The document goes before the view its scene is shown in.
    app()->createDocument();
    m_view.reset();
    // Clears the Application's settings pointer before the test object and its SettingsProvider
    // are destroyed, so the pointer never dangles.
    app()->setSettings(nullptr);
}

QString TestFileCommands::openNewPicture(const QImage &picture)
{
    // The previous picture counts as saved, so no question comes first.
    if (doc()) {
        // Both flags together make the old picture count as saved.
        doc()->setTemporaryFile(false);
        doc()->undoHistory()->setClean();
    }
    setClipboardImage(picture);
    app()->newFromClipboard();
    // The path is returned only if a temporary document came out of the command; an empty string
    // tells the caller it failed, which each case checks with QVERIFY.
    return doc() && doc()->isTemporaryFile() ? doc()->filePath() : QString();
}

QString TestFileCommands::openOwnPicture(const QString &name, const QImage &picture)
{
    const QString path = m_dir->filePath(name);
    // The save's result is not checked here: if it failed, the open cannot set this path and the
    // helper returns an empty string.
    picture.save(path);
    if (doc()) {
        doc()->setTemporaryFile(false);
        doc()->undoHistory()->setClean();
    }
    app()->openFile(path, false);
    // Empty unless the document now names this file.
    return doc() && doc()->filePath() == path ? path : QString();
}

void TestFileCommands::saveWritesThePicture_data()
{
    // Name under the case's folder, format given to saveFile, quality given to saveFile, and the
    // format QImageReader must detect in the written file.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QByteArray>("written");

    // No format given: the suffix chooses PNG, and -1 leaves quality to the encoder.
    QTest::newRow("type from the name") << "out.png" << QByteArray() << -1 << QByteArray("png");
    // An upper-case "JPG" format is accepted, and the reader reports the file as "jpeg".
    QTest::newRow("jpeg at 85") << "out.jpg" << QByteArray("JPG") << 85 << QByteArray("jpeg");
    // The format argument wins over a suffix that names no known type.
    QTest::newRow("type given, not in the name")
            << "out.picture" << QByteArray("bmp") << -1 << QByteArray("bmp");
    QTest::newRow("only the last suffix counts")
            << "photo.tar.png" << QByteArray() << -1 << QByteArray("png");
    QTest::newRow("folders made on the way")
            << "gone/deeper/out.png" << QByteArray() << -1 << QByteArray("png");
    // 251 characters plus ".png" make a 255-character name, the usual limit for one name on common
    // file systems.
    QTest::newRow("255-character name") << QString(251, QLatin1Char('n')) + QLatin1String(".png")
                                        << QByteArray() << -1 << QByteArray("png");
}

void TestFileCommands::saveWritesThePicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(int, quality);
    QFETCH(QByteArray, written);

    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    // Flattening adds an undo step, so the save has an unsaved change to clear.
    app()->flatten();
    QVERIFY(isModifiedHistory());
    const QImage picture = rendered();
    const QString target = m_dir->filePath(name);
    QSignalSpy saved(app(), &Application::projectSaved);
    // No answers are given; any box shown would be recorded and fail the empty-list check below.
    WindowAnswers answers(boxes());

    // An empty format column becomes nullptr so that saveFile goes by the name's suffix.
    QVERIFY(app()->saveFile(target, format.isEmpty() ? nullptr : format.constData(), quality));

    QCOMPARE(answers.texts, QStringList());
    QCOMPARE(saved.count(), 1);
    // The signal's first argument is the path written.
    QCOMPARE(saved.at(0).at(0).toString(), target);
    QImageReader reader(target);
    QCOMPARE(reader.format(), written);
    QCOMPARE(reader.size(), picture.size());
    // JPEG is lossy, so only its format and size are checked.
    if (written != "jpeg")
        QCOMPARE(readBack(target), picture);
    // The written file must not carry the hidden attribute of the temporary file it replaces.
    QVERIFY(!hasHiddenAttribute(target));
    // The picture now lives in its file: the hidden one is gone, nothing is left unsaved.
    QVERIFY(!QFileInfo::exists(temporary));
    QCOMPARE(doc()->filePath(), target);
    QVERIFY(!doc()->isTemporaryFile());
    QVERIFY(!doc()->isModified());
}

void TestFileCommands::savingOntoTheTemporaryFileKeepsIt()
{
    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    QVERIFY(hasHiddenAttribute(temporary));

    // Saves onto the very path of the hidden file the new picture was written to.
    QVERIFY(app()->saveFile(temporary, nullptr, -1));

    QVERIFY(QFileInfo::exists(temporary));
    // The file stays but is no longer hidden, and the document no longer counts it as temporary.
    QVERIFY(!hasHiddenAttribute(temporary));
    QCOMPARE(readBack(temporary), rendered());
    QVERIFY(!doc()->isTemporaryFile());
    // Closing no longer takes the file with it.
    QCloseEvent event;
    // With nothing unsaved, close goes ahead without any question.
    app()->close(&event);
    QVERIFY(event.isAccepted());
    QVERIFY(QFileInfo::exists(temporary));
}

void TestFileCommands::failedSaveChangesNothing_data()
{
    // Each maker builds an unusable target inside the folder; the second column is how the message
    // box text must begin.
    QTest::addColumn<FileMaker>("target");
    QTest::addColumn<QString>("reported");

    QTest::newRow("read-only folder") << FileMaker([](const QString &folder) {
        QDir(folder).mkdir(QStringLiteral("locked"));
        ::chmod(QFile::encodeName(folder + QLatin1String("/locked")).constData(), 0555);
        return folder + QLatin1String("/locked/out.png");
    }) << QStringLiteral("File save error:");
    QTest::newRow("target is a folder") << FileMaker([](const QString &folder) {
        // A folder already takes the target's name, so no file can be written there.
        QDir(folder).mkdir(QStringLiteral("out.png"));
        return folder + QLatin1String("/out.png");
    }) << QStringLiteral("File save error:");
    QTest::newRow("folder cannot be made") << FileMaker([](const QString &folder) {
        // A plain file stands where a folder on the path must be made, which gives a different
        // message from the other rows.
        TestPictureFiles::writeFile(folder + QLatin1String("/plain"), "not a folder");
        return folder + QLatin1String("/plain/out.png");
    }) << QStringLiteral("Can't create directory:");
    QTest::newRow("type no encoder knows") << FileMaker([](const QString &folder) {
        // An unknown suffix with no format given leaves no encoder to write with.
        return folder + QLatin1String("/out.unknowntype");
    }) << QStringLiteral("File save error:");
}

void TestFileCommands::failedSaveChangesNothing()
{
    QFETCH(FileMaker, target);
    QFETCH(QString, reported);

    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    app()->flatten();
    const QString path = target(m_dir->path());
    QSignalSpy saved(app(), &Application::projectSaved);
    WindowAnswers answers(boxes());
    // Set true so the check below fails if saveFile was never reached.
    bool written = true;
    {
        // Only the save runs while asUser exists; the braces end it before any check.
        NoAccessOverride asUser;
        written = app()->saveFile(path, nullptr, -1);
    }

    QVERIFY(!written);
    // Exactly one box: the error, with no other question before it.
    QCOMPARE(answers.texts.size(), 1);
    // Prints the actual text when the prefix does not match.
    QVERIFY2(answers.texts.at(0).startsWith(reported), qPrintable(answers.texts.at(0)));
    QCOMPARE(saved.count(), 0);
    QVERIFY(QFileInfo::exists(temporary));
    QVERIFY(hasHiddenAttribute(temporary));
    QCOMPARE(doc()->filePath(), temporary);
    QVERIFY(doc()->isTemporaryFile());
    QVERIFY(isModifiedHistory());
    // isFile rather than exists, since in the "target is a folder" row the path exists as a
    // folder.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestFileCommands::overwriteBeyondTheSizeLimitKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("ownFile");
    QTest::newRow("save as over another file") << false;
    QTest::newRow("save over the picture's own file") << true;
}

void TestFileCommands::overwriteBeyondTheSizeLimitKeepsTheOldFile()
{
    QFETCH(bool, ownFile);

    // 400 x 400 gives 160,000 pixels of random colour, far beyond the 64 * 1024 = 65,536-byte
    // limit set below.
    const QImage noise = noisePicture(QSize(400, 400));
    const QString old = m_dir->filePath(QStringLiteral("old.png"));
    QVERIFY(patternPicture().save(old));
    const QByteArray before = contents(old);
    QString temporary;
    // Own file: old.png is opened and its picture replaced by the noise. Otherwise the noise
    // becomes a new picture and is saved over old.png with "save as".
    if (ownFile) {
        QCOMPARE(openOwnPicture(QStringLiteral("old.png")), old);
        doc()->setImage(noise, false);
    } else {
        temporary = openNewPicture(noise);
        QVERIFY(!temporary.isEmpty());
    }
    app()->flatten();
    QString error;
    MessageCapture log;
    {
        // Only the own file is asked about, and overwritten.
        WindowAnswers answers(boxes(), ownFile ? QList<int>{2} : QList<int>{});
        // The PNG of the noise takes about 480 KB.
        FileSizeLimit limit(64 * 1024);
        // Checked so the case fails instead of passing with no limit in force.
        QVERIFY(limit.isActive());
        // The save command with no arguments asks to overwrite the own file; answer 2 accepts.
        if (ownFile)
            app()->saveFile();
        else
            QVERIFY(!app()->saveFile(old, nullptr, -1));
        QVERIFY(!answers.texts.isEmpty());
        // The error is the last box: for the own file the overwrite question comes first.
        error = answers.texts.last();
    }

    // The old bytes survive a write the limit cut short.
    QCOMPARE(contents(old), before);
    QVERIFY2(error.startsWith(QLatin1String("File save error:")) &&
                     error.contains(QLatin1String("File too large")),
             qPrintable(error));
    QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Save error!")));
    // The failed save leaves the change unsaved, and the document keeps its previous file.
    QVERIFY(isModifiedHistory());
    QCOMPARE(doc()->filePath(), ownFile ? old : temporary);
    if (!ownFile)
        QVERIFY(QFileInfo::exists(temporary));
    // Quitting with the save question answered "Save" waits for a save that really writes.
    WindowAnswers quit(boxes(), {2});
    // The save dialog is closed without saving, so the quit must be refused.
    WindowAnswers dialog(saveDialog());
    QCloseEvent event;
    app()->close(&event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(quit.texts, QStringList(QStringLiteral("Save image before exit?")));
    if (!ownFile)
        QVERIFY(QFileInfo::exists(temporary));
}

void TestFileCommands::saveCommandAsksOrGoesToTheDialog_data()
{
    // Whether the picture is new, the answer to the overwrite question, and whether the file
    // should change.
    QTest::addColumn<bool>("newPicture");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    // A new picture gets no question, so its answer is never used and the save dialog is closed
    // instead.
    QTest::newRow("new picture") << true << 0 << false;
    QTest::newRow("own file, no") << false << 1 << false;
    // Answer 0 closes the question, which writes as little as "No".
    QTest::newRow("own file, closed") << false << 0 << false;
    QTest::newRow("own file, overwrite") << false << 2 << true;
}

void TestFileCommands::saveCommandAsksOrGoesToTheDialog()
{
    QFETCH(bool, newPicture);
    QFETCH(int, answer);
    QFETCH(bool, written);

    const QString path = newPicture ? openNewPicture() : openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!path.isEmpty());
    const QByteArray before = contents(path);
    // A different picture, so a written file's bytes must differ from before.
    doc()->setImage(noisePicture(QSize(32, 32)), false);
    app()->flatten();
    WindowAnswers questions(boxes(), {answer});
    // Closes the save dialog that a new picture's save command opens.
    WindowAnswers dialog(saveDialog());

    app()->saveFile();

    // A new picture has no file to overwrite: it is never asked about.
    const QStringList asked = newPicture ? QStringList()
                                         : QStringList(QLatin1String("Overwrite existing file? ") +
                                                       QDir::toNativeSeparators(path));
    QCOMPARE(questions.texts, asked);
    // Bytes differ exactly when the row expects a write, and the change stays unsaved exactly when
    // none happened.
    QCOMPARE(contents(path) != before, written);
    QCOMPARE(isModifiedHistory(), !written);
    if (written)
        QCOMPARE(readBack(path), rendered());
}

void TestFileCommands::overwrittenJpegKeepsTheDialogsQuality_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("jpg") << "own.jpg";
    QTest::newRow("jpeg, upper case") << "own.JPEG";
}

// Save over the file writes what the save dialog writes by default, not the encoder's lower 75.
void TestFileCommands::overwrittenJpegKeepsTheDialogsQuality()
{
    QFETCH(QString, name);
    // The own file is first written by QImage::save at the encoder's default quality, so an
    // overwrite at the dialog's quality gives different tables.
    const QString path = openOwnPicture(name, noisePicture(QSize(64, 48)));
    QVERIFY(!path.isEmpty());
    doc()->setImage(noisePicture(QSize(80, 60)), false);
    app()->flatten();
    // Answer 2 overwrites the file.
    WindowAnswers questions(boxes(), {2});

    app()->saveFile();

    QCOMPARE(questions.shown, 1);
    // JPEG quantisation tables are scaled from the quality setting alone, so a reference encoded
    // from another picture at SaveDialog::DefaultQuality must carry the same tables.
    const QList<QByteArray> tables = TestPictureFiles::jpegQuantisationTables(contents(path));
    QVERIFY(!tables.isEmpty());
    QCOMPARE(tables, TestPictureFiles::jpegQuantisationTables(
                             TestPictureFiles::jpeg(patternPicture(), SaveDialog::DefaultQuality)));
}

void TestFileCommands::openRefusesWhatItCannotRead_data()
{
    // Each maker places an unreadable or odd entry in the folder and returns its path; the flag
    // says whether opening it must succeed.
    QTest::addColumn<FileMaker>("file");
    QTest::addColumn<bool>("opens");

    // Copies a named file from the test data into the case's folder under the same name.
    const auto copyOf = [](const QString &fixture) {
        return FileMaker([fixture](const QString &folder) {
            const QString path = folder + QLatin1Char('/') + fixture;
            QFile::copy(TestEnvironment::dataPath(fixture), path);
            return path;
        });
    };
    QTest::newRow("empty") << copyOf(QStringLiteral("empty.png")) << false;
    QTest::newRow("truncated") << copyOf(QStringLiteral("truncated.png")) << false;
    QTest::newRow("not a picture") << copyOf(QStringLiteral("not-a-picture.png")) << false;
    QTest::newRow("huge declared size")
            << copyOf(QStringLiteral("huge-declared-size.png")) << false;
    QTest::newRow("a folder") << FileMaker([](const QString &folder) {
        QDir(folder).mkdir(QStringLiteral("folder.png"));
        return folder + QLatin1String("/folder.png");
    }) << false;
    QTest::newRow("a FIFO") << FileMaker([](const QString &folder) {
        const QString path = folder + QLatin1String("/fifo.png");
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        return path;
    }) << false;
    QTest::newRow("unreadable") << FileMaker([](const QString &folder) {
        const QString path = folder + QLatin1String("/locked.png");
        QFile::copy(TestEnvironment::dataPath(QStringLiteral("sample.png")), path);
        // Empty permissions clear every permission bit, so not even the owner may read the file.
        QFile::setPermissions(path, {});
        return path;
    }) << false;
    QTest::newRow("no such file") << FileMaker([](const QString &folder) {
        return folder + QLatin1String("/missing.png");
    }) << false;
    QTest::newRow("mislabelled but a picture")
            << copyOf(QStringLiteral("png-with-jpg-extension.jpg")) << true;
    QTest::newRow("name that is not UTF-8") << FileMaker([](const QString &folder) {
        // Named in raw bytes: the name decodes to no text that leads back to it.
        const QByteArray name = QFile::encodeName(folder) + "/bad-\xff\xfe.png";
        const QByteArray bytes = contents(TestEnvironment::dataPath(QStringLiteral("sample.png")));
        FILE *file = std::fopen(name.constData(), "wb");
        if (file) {
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
            std::fclose(file);
        }
        // The path handed back is the decoded text form of the raw bytes.
        return QFile::decodeName(name);
    }) << false;
}

void TestFileCommands::openRefusesWhatItCannotRead()
{
    QFETCH(FileMaker, file);
    QFETCH(bool, opens);

    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    // The picture before the attempt, to prove a refused open leaves it as it was.
    const QImage picture = rendered();
    const QString path = file(m_dir->path());
    // The unsaved new picture is given up ("No"); then the file is read.
    WindowAnswers answers(boxes(), {1});
    MessageCapture log;
    {
        // Only the open runs while asUser exists.
        NoAccessOverride asUser;
        app()->open(path);
    }

    if (opens) {
        // Only the unsaved-changes question was asked; the opened file replaced the new picture
        // and the given-up hidden file was removed.
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(doc()->filePath(), path);
        QVERIFY(!QFileInfo::exists(temporary));
        return;
    }
    // The first box is the unsaved-changes question, the second the failure.
    QCOMPARE(answers.texts.size(), 2);
    QCOMPARE(answers.texts.at(1), QStringLiteral("Failed to open the specified file: ") +
                                          QDir::toNativeSeparators(path));
    QVERIFY(log.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path));
    // The picture, its hidden file and its unsaved state stay.
    QCOMPARE(rendered(), picture);
    QCOMPARE(doc()->filePath(), temporary);
    QVERIFY(doc()->isTemporaryFile());
    QVERIFY(QFileInfo::exists(temporary));
}

void TestFileCommands::openingTheTemporaryFileKeepsIt()
{
    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    // "No" gives up the unsaved picture, yet its hidden file is the one being opened, so it must
    // not be deleted.
    WindowAnswers answers(boxes(), {1});

    app()->open(temporary);

    QCOMPARE(answers.texts, QStringList(QStringLiteral("There are unsaved changes. Save?")));
    QVERIFY(QFileInfo::exists(temporary));
    QCOMPARE(doc()->filePath(), temporary);
    // The picture shown is the one read from the hidden file.
    QCOMPARE(rendered(), readBack(temporary));
}

void TestFileCommands::damagedJpegIsReportedThenShown_data()
{
    // Supplies the fixture, damaged and quietLog columns fetched below.
    DamageFixtures::addRows();
}

void TestFileCommands::damagedJpegIsReportedThenShown()
{
    QFETCH(QString, fixture);
    QFETCH(bool, damaged);
    QFETCH(bool, quietLog);

    // A picture is already open, so opening the fixture replaces a document.
    QVERIFY(!openOwnPicture(QStringLiteral("before.png")).isEmpty());
    const QString path = m_dir->filePath(fixture);
    QVERIFY(QFile::copy(TestEnvironment::dataPath(fixture), path));
    // Answer 1 is given to any box that appears.
    WindowAnswers answers(boxes(), {1});
    // -1 until fileChanged fires; then it holds how many boxes had been shown by the time the
    // picture changed.
    int warnedBeforeShown = -1;
    const QMetaObject::Connection shown = connect(app(), &Application::fileChanged, this,
                                                  [&] { warnedBeforeShown = answers.shown; });
    MessageCapture log;
    const DamageFixtures::QuietLog quiet(quietLog);

    app()->open(path);
    // The lambda holds references to locals of this function, so the connection must end before
    // they go out of scope.
    disconnect(shown);

    if (damaged) {
        QCOMPARE(answers.texts,
                 QStringList(QStringLiteral("The file is damaged or incomplete. Only the part "
                                            "that could be read is shown: ") +
                             QDir::toNativeSeparators(path)));
        // 1 means the damage warning was shown before the picture was put on screen.
        QCOMPARE(warnedBeforeShown, 1);
        // With quietLog set, the row does not require the warning in the log.
        QVERIFY(quietLog || log.contains(QtWarningMsg, QStringLiteral("Damaged picture: ") + path));
    } else {
        QCOMPARE(answers.texts, QStringList());
    }
    // What could be read is shown, at the picture's full size.
    QCOMPARE(doc()->filePath(), path);
    // A damaged file still gives a picture of the full 640 x 427 size.
    QCOMPARE(rendered().size(), QSize(640, 427));
}

void TestFileCommands::unsavedChangesQuestionGuardsOpen_data()
{
    // Answer to the unsaved-changes question, whether the other file opens, and the number of save
    // dialogs.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("saveDialogs");

    QTest::newRow("closed") << 0 << false << 0;
    // "No" discards the unsaved picture and opens the other file.
    QTest::newRow("no") << 1 << true << 0;
    // The save dialog is closed without saving: nothing may be replaced.
    QTest::newRow("yes, not saved") << 2 << false << 1;
}

void TestFileCommands::unsavedChangesQuestionGuardsOpen()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(int, saveDialogs);

    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    const QString other = m_dir->filePath(QStringLiteral("other.png"));
    // A real picture to open, different from the new one.
    QVERIFY(noisePicture(QSize(20, 10)).save(other));
    WindowAnswers answers(boxes(), {answer});
    WindowAnswers dialog(saveDialog());

    app()->open(other);

    QCOMPARE(answers.texts, QStringList(QStringLiteral("There are unsaved changes. Save?")));
    QCOMPARE(doc()->filePath(), opens ? other : temporary);
    // The hidden file of the new picture goes only when the picture is given up for the other
    // file.
    QCOMPARE(QFileInfo::exists(temporary), !opens);
    Q_UNUSED(saveDialogs)
}

void TestFileCommands::cancelledOpenDialogChangesNothing()
{
    const QString own = openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!own.isEmpty());
    WindowAnswers answers(boxes());
    // open() shows its file chooser modally and does not return until it closes, so the timer
    // reaches it from inside that loop.
    QTimer cancel;
    bool asked = false;
    // Rejects the chooser only when a QFileDialog is the active modal widget; other ticks do
    // nothing.
    connect(&cancel, &QTimer::timeout, [&] {
        if (auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            asked = true;
            chooser->reject();
        }
    });
    cancel.start(10);

    app()->open();

    // Proves a chooser really appeared and was cancelled, not that open() returned without asking.
    QVERIFY(asked);
    // Cancelling shows no box and keeps the own file as the document's path.
    QCOMPARE(answers.shown, 0);
    QCOMPARE(doc()->filePath(), own);
}

void TestFileCommands::newPictureGoesToTheFolderForNewImages_data()
{
    // Builds the home path to use, whether the new picture must open, and text the log must
    // contain.
    QTest::addColumn<FileMaker>("folder");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("logged");

    QTest::newRow("missing folder is made")
            << FileMaker([](const QString &root) { return root + QLatin1String("/not/yet"); })
            << true << QStringLiteral("create dir");
    QTest::newRow("a file") << FileMaker([](const QString &root) {
        // A plain file where the folder should be.
        TestPictureFiles::writeFile(root + QLatin1String("/plain"), "not a folder");
        return root + QLatin1String("/plain");
    }) << false << QStringLiteral("Error creat dir:");
    QTest::newRow("unwritable") << FileMaker([](const QString &root) {
        QDir(root).mkdir(QStringLiteral("locked"));
        ::chmod(QFile::encodeName(root + QLatin1String("/locked")).constData(), 0555);
        return root + QLatin1String("/locked");
    }) << false << QStringLiteral("Save error:");
    // Not wherever the program happens to run: the default folder.
    QTest::newRow("relative") << FileMaker([](const QString &) {
        return QStringLiteral("relative/folder");
    }) << true << QStringLiteral("not absolute");
}

void TestFileCommands::newPictureGoesToTheFolderForNewImages()
{
    QFETCH(FileMaker, folder);
    QFETCH(bool, opens);
    QFETCH(QString, logged);

    const QString own = openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!own.isEmpty());
    const QString home = folder(m_dir->path());
    m_settings->setHomePath(home);
    // A relative home path falls back to the default pictures folder.
    const QString expectedFolder = QDir::isAbsolutePath(home) ? home : defaultPicturesFolder();
    WindowAnswers answers(boxes());
    MessageCapture log;
    {
        // Both the clipboard and the command run while asUser exists.
        NoAccessOverride asUser;
        setClipboardImage(patternPicture());
        app()->newFromClipboard();
    }

    // Prints the whole log when the expected text is missing.
    QVERIFY2(log.all().contains(logged), qPrintable(log.all()));
    QCOMPARE(answers.shown, 0);
    // A failed row keeps the own file, without any message box.
    if (!opens) {
        QCOMPARE(doc()->filePath(), own);
        return;
    }
    const QString path = expectedFolder + QLatin1Char('/') + todaysName() + QLatin1String(".png");
    QCOMPARE(doc()->filePath(), path);
    QVERIFY(doc()->isTemporaryFile());
    QVERIFY(hasHiddenAttribute(path));
    QCOMPARE(readBack(path), patternPicture().convertToFormat(QImage::Format_RGB32));
    // The "relative" row writes outside the case's folder, which is not removed with it, so the
    // file is deleted here; QVERIFY also proves it existed.
    QVERIFY(QFile::remove(path));
}

void TestFileCommands::newPictureNamesDoNotCollide()
{
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    const QString stem = home + QLatin1Char('/') + todaysName();
    // The plain name and the suffixes _1 to _199 are all taken, 200 files in all, so the first
    // free name is _200.
    QStringList taken{stem + QLatin1String(".png")};
    for (int n = 1; n < 200; ++n)
        taken << stem + QStringLiteral("_%1.png").arg(n);
    for (const QString &path : qAsConst(taken))
        QVERIFY(TestPictureFiles::writeFile(path, "taken"));

    const QString path = openNewPicture();

    QCOMPARE(path, stem + QLatin1String("_200.png"));
    // None of the 200 taken files was overwritten.
    for (const QString &earlier : qAsConst(taken))
        QCOMPARE(contents(earlier), QByteArray("taken"));
}

void TestFileCommands::newFileTakesTheNewImageDialogsPicture_data()
{
    // Answer to the new-image dialog: 2 create, 1 cancel, 0 closed.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");

    QTest::newRow("create") << 2 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("closed") << 0 << false;
}

void TestFileCommands::newFileTakesTheNewImageDialogsPicture()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);

    const QString own = openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!own.isEmpty());
    WindowAnswers dialog(QStringLiteral("NewImageDialog"), {answer});

    app()->newFile();

    // The dialog appears once in every row.
    QCOMPARE(dialog.shown, 1);
    if (!opens) {
        QCOMPARE(doc()->filePath(), own);
        return;
    }
    // The dialog starts on a transparent 1920 x 1080 picture.
    const QString path =
            m_dir->filePath(QStringLiteral("home/")) + todaysName() + QLatin1String(".png");
    QCOMPARE(doc()->filePath(), path);
    QVERIFY(doc()->isTemporaryFile());
    QCOMPARE(QImageReader(path).size(), QSize(1920, 1080));
}

void TestFileCommands::newFromClipboardTakesWhatIsThere_data()
{
    using Clip = std::function<QMimeData *(const QString &folder)>;
    QTest::addColumn<FileMaker>("clipboard");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("reported");

    // The clipboard is filled by the maker; the path it returns names the picture expected.
    const auto fill = [](Clip clip) {
        return FileMaker([clip](const QString &folder) {
            setClipboard(clip(folder));
            return folder + QLatin1String("/expected.png");
        });
    };
    // Mime data holding only text.
    const auto withText = [](const QString &text) {
        auto *data = new QMimeData;
        data->setText(text);
        return data;
    };
    // Writes the picture the document must show once the command succeeds.
    const auto writeExpected = [](const QString &folder, const QImage &picture) {
        picture.save(folder + QLatin1String("/expected.png"));
    };

    // Nothing on the clipboard: no new picture and no message.
    QTest::newRow("empty") << fill([](const QString &) { return new QMimeData; }) << false << false;
    QTest::newRow("a picture") << fill([writeExpected](const QString &folder) {
        writeExpected(folder, patternPicture());
        auto *data = new QMimeData;
        data->setImageData(patternPicture());
        return data;
    }) << true << false;
    QTest::newRow("a tall thin picture") << fill([writeExpected](const QString &folder) {
        // 1 x 10000 pixels, an extreme shape that must still open.
        const QImage thin = noisePicture(QSize(1, 10000));
        writeExpected(folder, thin);
        auto *data = new QMimeData;
        data->setImageData(thin);
        return data;
    }) << true << false;
    // The text names a 30 x 20 noise file while the image data holds another picture; the expected
    // file is the noise, so the named file is taken.
    QTest::newRow("a file named in the text wins") << fill([=](const QString &folder) {
        writeExpected(folder, noisePicture(QSize(30, 20)));
        QMimeData *data =
                withText(QLatin1String("file://") + folder + QLatin1String("/expected.png"));
        data->setImageData(patternPicture());
        return data;
    }) << true << false;
    QTest::newRow("an encoded picture from another program")
            << fill([writeExpected](const QString &folder) {
                   writeExpected(folder, patternPicture());
                   auto *data = new QMimeData;
                   data->setData(QStringLiteral("image/png"),
                                 contents(folder + QLatin1String("/expected.png")));
                   return data;
               })
            << true << false;
    // 4096 repeated bytes given as "image/png"; the row expects one message and no new picture.
    QTest::newRow("malformed encoded picture") << fill([](const QString &) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), QByteArray(4096, '\x89'));
        return data;
    }) << false << true;
    // A PNG whose header declares a huge size; it is refused with a message.
    QTest::newRow("huge declared size") << fill([](const QString &) {
        auto *data = new QMimeData;
        data->setData(
                QStringLiteral("image/png"),
                contents(TestEnvironment::dataPath(QStringLiteral("huge-declared-size.png"))));
        return data;
    }) << false << true;
    // A FIFO has no writer here; the row expects no picture and no message.
    QTest::newRow("text naming a FIFO") << fill([=](const QString &folder) {
        const QString fifo = folder + QLatin1String("/fifo.png");
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        return withText(QLatin1String("file://") + fifo);
    }) << false << false;
    QTest::newRow("text naming a folder") << fill([=](const QString &folder) {
        return withText(QLatin1String("file://") + folder);
    }) << false << false;
    // 8 * 1024 * 1024 characters: 8,388,608 characters of text that names no file.
    QTest::newRow("huge text") << fill([=](const QString &) {
        return withText(QString(8 * 1024 * 1024, QLatin1Char('x')));
    }) << false << false;
    // A file that exists but holds no picture is reported.
    QTest::newRow("text naming a broken picture") << fill([=](const QString &folder) {
        TestPictureFiles::writeFile(folder + QLatin1String("/broken.png"), "not a picture");
        return withText(QLatin1String("file://") + folder + QLatin1String("/broken.png"));
    }) << false << true;
}

void TestFileCommands::newFromClipboardTakesWhatIsThere()
{
    QFETCH(FileMaker, clipboard);
    QFETCH(bool, opens);
    QFETCH(bool, reported);

    const QString own = openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!own.isEmpty());
    // The maker fills the clipboard and returns the path of the expected picture.
    const QString expected = clipboard(m_dir->path());
    WindowAnswers answers(boxes());

    app()->newFromClipboard();

    // A reported row shows exactly one box; the other rows show none.
    QCOMPARE(answers.shown, reported ? 1 : 0);
    if (!opens) {
        QCOMPARE(doc()->filePath(), own);
        return;
    }
    QVERIFY(doc()->isTemporaryFile());
    // New pictures from the clipboard go to the home folder set in init.
    QVERIFY(doc()->filePath().startsWith(m_dir->filePath(QStringLiteral("home/"))));
    // The expected file, read back, is the reference the picture on screen must match.
    QCOMPARE(rendered(), readBack(expected));
}

void TestFileCommands::closeGuardKeepsUnsavedWork_data()
{
    // Whether something is unsaved, the answer to the quit question (-1 when none is expected) and
    // whether close goes ahead.
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("nothing unsaved") << false << -1 << true;
    QTest::newRow("question closed") << true << 0 << false;
    QTest::newRow("quit") << true << 1 << true;
    // "Save" opens the save dialog, which is closed without saving, so the close is refused.
    QTest::newRow("save, dialog closed") << true << 2 << false;
}

void TestFileCommands::closeGuardKeepsUnsavedWork()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    const QString path = unsaved ? openNewPicture() : openOwnPicture(QStringLiteral("own.png"));
    QVERIFY(!path.isEmpty());
    WindowAnswers answers(boxes(), {answer});
    WindowAnswers dialog(saveDialog());
    QCloseEvent event;
    // closeAccepted may already be set by an earlier case, so the check accepts that value or this
    // close.
    const bool acceptedBefore = app()->closeAccepted();

    app()->close(&event);

    QCOMPARE(event.isAccepted(), closes);
    // Start-up reads it to quit once its event loop runs.
    QCOMPARE(app()->closeAccepted(), acceptedBefore || closes);
    QCOMPARE(answers.texts,
             answer < 0 ? QStringList() : QStringList(QStringLiteral("Save image before exit?")));
    // A picture that is not saved keeps its hidden file until the program really quits.
    QCOMPARE(QFileInfo::exists(path), !(unsaved && closes));
}

void TestFileCommands::copyAndFlatten()
{
    QVERIFY(!openOwnPicture(QStringLiteral("own.png"), noisePicture(QSize(40, 30))).isEmpty());
    // Emptied so the check can only see what copyToClipboard puts there.
    QGuiApplication::clipboard()->clear();

    app()->copyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             rendered());

    QUndoStack *steps = doc()->undoHistory()->mainStack();
    const int before = steps->count();
    app()->flatten();
    // Flattening adds exactly one undo step and leaves the document modified.
    QCOMPARE(steps->count(), before + 1);
    QVERIFY(doc()->isModified());
}

// The photo's picture, which only the flattening's undo holds, cannot be read back: the undo
// changes nothing, and a redo after it must not give the flat collage the photo's file, or Save
// would write the collage over the photo.
void TestFileCommands::flattenedCollageKeepsItsFileAfterAFailedUndo()
{
    startWithoutCollage();
    const QString photo = openOwnPicture(QStringLiteral("photo.png"));
    QVERIFY(!photo.isEmpty());
    // Bytes of the photo file, which no later step may change.
    const QByteArray original = contents(photo);
    UndoHistory *history = doc()->undoHistory();
    QUndoStack *stack = history->mainStack();
    // An edit first: the picture under the collage is then the history's alone, and only such a
    // picture moves out to the spill file.
    history->pushRemoveArea(patternPicture().mirrored());
    GraphicsCollageLayer *layer = showCollage();
    const QString collage = m_dir->filePath(QStringLiteral("collage.png"));
    // Saved while the collage is shown, so the document's file becomes collage.png.
    QVERIFY(app()->saveFile(collage, nullptr, -1));
    // Applied as the collage tool applies it.
    app()->flatten();
    // Resets the layer to the default template once its collage has been flattened.
    layer->setSetting(defaultCollageTemplate());
    QCOMPARE(doc()->filePath(), collage);
    // The top applied step is the flatten, kept by the stack inside a CommandHandler.
    const auto *step = dynamic_cast<const CommandHandler *>(stack->command(stack->index() - 1));
    QVERIFY(step);
    // The inner command, run directly below.
    QUndoCommand *flatten = step->command();

    // A later edit leaves the picture under the collage the least recently used: it moves out
    // first, and the spill file is cut short behind the store's back.
    history->pushRemoveArea(patternPicture().transformed(QTransform().rotate(90)));
    PictureStore *pictures = history->pictures();
    // A budget of 0 makes trim move every picture it can out to the spill file.
    pictures->setBudget(0);
    pictures->trim();
    // The spill file must hold data before it is truncated, or the case would prove nothing.
    QVERIFY(QFileInfo(pictures->spillFilePath()).size() > 0);
    QVERIFY(QFile::resize(pictures->spillFilePath(), 0));
    // Undoes the later edit so the flatten is the top step again.
    stack->undo();
    QCOMPARE(stack->command(stack->index() - 1), static_cast<const QUndoCommand *>(step));

    WindowAnswers answers(boxes());
    MessageCapture messages;
    // Run on the step itself: the stack would drop it at once.
    flatten->undo();
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("could not be read back")));
    // Waits, processing events, until exactly one box has been shown.
    QTRY_COMPARE(answers.shown, 1);
    flatten->redo();

    QCOMPARE(doc()->filePath(), collage);
    QVERIFY(!doc()->isTemporaryFile());
    const QImage flat = rendered();
    // An empty path saves under the document's current file.
    QVERIFY(app()->saveFile(QString(), nullptr, -1));
    QCOMPARE(contents(photo), original);
    // The collage file holds the flat picture, and the photo file is untouched.
    QCOMPARE(readBack(collage), flat);
}

// The picture of the step above the saved one cannot be read back: its redo fails and the step is
// dropped. Undo and redo then pass the saved picture again, which needs no saving.
void TestFileCommands::savedPictureNeedsNoSaveAfterAFailedRedo()
{
    startWithoutCollage();
    QVERIFY(!openOwnPicture(QStringLiteral("photo.png")).isEmpty());
    UndoHistory *history = doc()->undoHistory();
    QUndoStack *stack = history->mainStack();
    // A first edit makes a picture that is the history's alone, as the opened one is not.
    history->pushRemoveArea(patternPicture().mirrored());
    history->pushRemoveArea(patternPicture().mirrored(false, true));
    QVERIFY(app()->saveFile(QString(), nullptr, -1));
    history->pushRemoveArea(patternPicture().transformed(QTransform().rotate(90)));
    // Back to the saved picture from below it: the last edit's picture is then the least recently
    // used of the history's own and moves out first.
    stack->undo();
    stack->undo();
    stack->redo();
    QVERIFY(!doc()->isModified());
    PictureStore *pictures = history->pictures();
    pictures->setBudget(0);
    // Budget 0 and trim move the pictures out; the third edit's picture is then the one that
    // cannot be read back.
    pictures->trim();
    QVERIFY(QFileInfo(pictures->spillFilePath()).size() > 0);
    QVERIFY(QFile::resize(pictures->spillFilePath(), 0));

    WindowAnswers answers(boxes());
    stack->redo();
    QTRY_COMPARE(answers.shown, 1);
    // The failed redo drops the third step, leaving the two edits before it.
    QCOMPARE(stack->count(), 2);
    QVERIFY(!doc()->isModified());
    stack->undo();
    // Below the saved step the picture differs from the saved file.
    QVERIFY(doc()->isModified());
    stack->redo();

    QVERIFY(!doc()->isModified());
    const Closing closing = closeProgram();
    QCOMPARE(closing.questions, QStringList());
    // Back on the saved step nothing is asked, and the program closes.
    QVERIFY(closing.closed);
}

void TestFileCommands::newPictureKeepsItsFileWhileTheCollageCanReturn_data()
{
    QTest::addColumn<bool>("programEnds");

    QTest::newRow("another picture opened") << false;
    QTest::newRow("program ends") << true;
}

// A collage saved under a name of its own leaves the new picture's hidden file in place: the
// picture returns to it when the collage leaves the canvas. The file goes with the picture.
void TestFileCommands::newPictureKeepsItsFileWhileTheCollageCanReturn()
{
    QFETCH(bool, programEnds);

    startWithoutCollage();
    const QString temporary = openNewPicture();
    QVERIFY(!temporary.isEmpty());
    showCollage();
    QVERIFY(app()->saveFile(m_dir->filePath(QStringLiteral("collage.png")), nullptr, -1));
    // The new picture's hidden file stays hidden and in place after the collage is saved
    // elsewhere.
    QVERIFY(QFileInfo::exists(temporary));
    QVERIFY(hasHiddenAttribute(temporary));

    // At the program's end its document goes.
    if (programEnds)
        app()->createDocument();
    else
        QVERIFY(!openOwnPicture(QStringLiteral("other.png")).isEmpty());
    // In both rows the hidden file goes with the document that held it.
    QVERIFY(!QFileInfo::exists(temporary));
}

void TestFileCommands::unsavedStateFollowsTheNamedFile_data()
{
    // u undo, r redo, s Save over the file named, e an edit.
    QTest::addColumn<QString>("steps");
    // Whether the document must end on the photo's file, and whether it must count as modified.
    QTest::addColumn<bool>("onPhoto");
    QTest::addColumn<bool>("modified");

    // Flattened and saved as the collage file, yet the flatten is an unsaved step there.
    QTest::newRow("collage left") << "" << false << true;
    QTest::newRow("undone") << "u" << true << false;
    QTest::newRow("undone, redone") << "ur" << false << true;
    // After saving over the collage file and undoing, the document is back on the unchanged photo.
    QTest::newRow("saved after the redo, undone") << "ursu" << true << false;
    QTest::newRow("saved after the redo, undone, redone") << "ursur" << false << false;
    // An edit on top of the photo makes it modified again, and undoing that edit clears it.
    QTest::newRow("saved after the redo, undone, edited") << "ursue" << true << true;
    QTest::newRow("saved after the redo, undone, edit undone") << "ursueu" << true << false;
}

// A photo goes into a collage saved under a name of its own, which is left with "Yes". Undo and
// redo pass between the two files: each is unchanged where it was opened or last saved, and only
// a change is asked about when closing, so Save never writes the photo again for nothing.
void TestFileCommands::unsavedStateFollowsTheNamedFile()
{
    QFETCH(QString, steps);
    QFETCH(bool, onPhoto);
    QFETCH(bool, modified);

    startWithoutCollage();
    // A JPEG: written again, its bytes would change.
    const QString photo = openOwnPicture(QStringLiteral("photo.jpg"), noisePicture(QSize(96, 64)));
    QVERIFY(!photo.isEmpty());
    const QByteArray original = contents(photo);
    GraphicsCollageLayer *layer = showCollage();
    const QString collage = m_dir->filePath(QStringLiteral("k.jpg"));
    // Saved as a JPEG at the dialog's default quality while the collage is shown.
    QVERIFY(app()->saveFile(collage, "jpg", SaveDialog::DefaultQuality));
    // Applied as the collage tool applies it, then another tool.
    app()->flatten();
    layer->setSetting(defaultCollageTemplate());
    doc()->setTool(Enums::Tool::Select);
    QUndoStack *stack = doc()->undoHistory()->mainStack();
    // What the Save button and the Save menu item follow.
    QSignalSpy cleanReports(doc()->undoHistory()->undoGroup(), &QUndoGroup::cleanChanged);

    // Letters other than u, r, s and e are skipped.
    for (const QChar step : steps) {
        if (step == QLatin1Char('u')) {
            stack->undo();
        } else if (step == QLatin1Char('r')) {
            stack->redo();
        } else if (step == QLatin1Char('s')) {
            // Answer 2 accepts the overwrite question that each Save over the named file asks.
            WindowAnswers overwrite(boxes(), {2});
            app()->saveFile();
            QCOMPARE(overwrite.shown, 1);
        } else if (step == QLatin1Char('e')) {
            doc()->undoHistory()->pushRemoveArea(patternPicture().mirrored());
        }
    }

    QCOMPARE(doc()->filePath(), onPhoto ? photo : collage);
    QCOMPARE(doc()->isModified(), modified);
    // If the clean state was reported at all, its last report must match the expected modified
    // state.
    if (!cleanReports.isEmpty())
        QCOMPARE(cleanReports.last().at(0).toBool(), !modified);
    // The question, if any, is closed: nothing is written.
    const Closing closing = closeProgram();
    QCOMPARE(closing.questions,
             modified ? QStringList(QStringLiteral("Save image before exit?")) : QStringList());
    // Questions are closed with 0, so the program closes only when nothing was modified.
    QCOMPARE(closing.closed, !modified);
    // In every row the photo's bytes stay as opened.
    QCOMPARE(contents(photo), original);
}

void TestFileCommands::savedWhileTheCollageEditorIsInUse_data()
{
    // Whether the photo gets an edit before the collage editor takes over.
    QTest::addColumn<bool>("edited");
    QTest::newRow("as opened") << false;
    QTest::newRow("edited") << true;
}

// Saved under another name with the collage editor in use and no collage laid out, the file holds
// the picture with its edits: nothing is left to save once the editor is left.
void TestFileCommands::savedWhileTheCollageEditorIsInUse()
{
    QFETCH(bool, edited);

    startWithoutCollage();
    QVERIFY(!openOwnPicture(QStringLiteral("photo.png")).isEmpty());
    UndoHistory *history = doc()->undoHistory();
    if (edited)
        history->pushRemoveArea(patternPicture().mirrored());
    // As the collage tool takes over undo and the clean state.
    doc()->setTool(Enums::Tool::CollageMaker);
    // The collage stack becomes active, as it is while the collage tool is in use.
    history->undoGroup()->setActiveStack(history->collageStack());
    const QString other = m_dir->filePath(QStringLiteral("other.png"));
    // The save happens while the collage stack is the active one.
    QVERIFY(app()->saveFile(other, nullptr, -1));
    // Back to the main stack and another tool, as when the editor is left.
    history->undoGroup()->setActiveStack(history->mainStack());
    doc()->setTool(Enums::Tool::Select);

    QCOMPARE(doc()->filePath(), other);
    // The save must also clear the main stack's unsaved state, or leaving the editor would bring
    // back a question on closing.
    QVERIFY(!doc()->isModified());
    const Closing closing = closeProgram();
    QCOMPARE(closing.questions, QStringList());
    QVERIFY(closing.closed);
}

LUMOGRAPH_TEST_MAIN_APP(TestFileCommands, Application)
#include "tst_filecommands.moc"

/*
 * Qt Test cases for MainFooter cover the zoom slider and label, the hotkeys it claims, stepping
 * through a folder's pictures, how the name is shown, deletion to the trash, and screenshots. Each
 * test gets a fresh temporary folder and a fresh shown footer from init, and cleanup destroys the
 * footer before the folder. Pictures are written as small PNGs into that folder, then openPicture
 * makes sure the application has a document, sets its temporary flag and hands the path to the
 * footer's setFile. Results are read from QSignalSpy on footer signals and from the enabled state
 * of its buttons. Dialogs are answered through answerWhenShown and ModalAnswer.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "animators/orbwidgetstateanimator.h"
#include "app/application.h"
#include "app/mainfooter.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "library/filecarouselhandler.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/applicationdocument.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"

namespace {

// Writes an 8x6 solid PNG; a failing QVERIFY2 inside this void helper only returns from the
// helper, so the calling test goes on and fails later on a missing file.
void writePicture(const QString &path, const QColor &color = Qt::darkCyan)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(color);
    QVERIFY2(picture.save(path, "PNG"), qPrintable(path));
}

// Restores an environment variable when the test case ends.
class EnvironmentOverride
{
public:
    // Records whether the variable was set and its old value before overwriting, so the destructor
    // can tell an unset variable from one set to an empty value.
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        // A variable that was set before gets its old value back; one that was not set is removed
        // rather than left empty.
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

} // namespace

class TestMainFooter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sliderMapsToScale_data();
    void sliderMapsToScale();
    void viewZoomMovesSliderSilently_data();
    void viewZoomMovesSliderSilently();

    void hotkeysPressTheirButtons_data();
    void hotkeysPressTheirButtons();
    void otherHotkeysAreNotTaken_data();
    void otherHotkeysAreNotTaken();
    void temporaryPictureKeepsFileButtonsIdle();

    void stepsThroughTheFolderInNameOrder();
    void steppingButtonsFollowThePositionFromTheStart_data();
    void steppingButtonsFollowThePositionFromTheStart();
    void showsTheNameAsText();
    void deleteMovesTheFileToTheTrash();
    void deleteAnsweredNoKeepsTheFile();
    void stepThatDoesNotOpenStaysOnThePicture_data();
    void stepThatDoesNotOpenStaysOnThePicture();

    void screenshots();

private:
    // Resolves a file name inside the per-test temporary folder, so it is valid only between init
    // and cleanup.
    QString picture(const QString &name) const { return m_folder->filePath(name); }
    // Opens the path as the application's picture and shows it in the footer.
    void openPicture(const QString &path, bool temporary = false);

    // Made once in initTestCase and kept until the test object is destroyed, while the folder and
    // footer are remade for each test.
    std::unique_ptr<DialogTestSetup> m_setup;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainFooter> m_footer;
};

void TestMainFooter::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
    QVERIFY(Ui::instance());
}

void TestMainFooter::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The fixed 1200x64 size and waiting for exposure make sure the footer is laid out and painted
    // before a test reads its labels or buttons.
    m_footer = std::make_unique<MainFooter>();
    m_footer->resize(1200, 64);
    m_footer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_footer.get()));
}

void TestMainFooter::cleanup()
{
    // The footer goes first, so it no longer refers to files when the temporary folder and its
    // pictures are removed.
    m_footer.reset();
    m_folder.reset();
}

void TestMainFooter::openPicture(const QString &path, bool temporary)
{
    Document *document = Application::instance()->document();
    // A document is created only if none exists, so later tests reuse the one left by earlier
    // tests; the temporary flag is therefore set on every call to avoid carrying state over.
    if (!document)
        document = Application::instance()->createDocument();
    // Set before setFile, because the file buttons follow this flag when setFile runs, as
    // temporaryPictureKeepsFileButtonsIdle shows by clearing it and calling setFile again.
    document->setTemporaryFile(temporary);
    m_footer->setFile(path);
}

void TestMainFooter::sliderMapsToScale_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("scale");

    // Expected scales are not round percentages: position 31 gives 1.011 and not 1.0, although
    // setZoom(1.0) puts the slider on 31, so the two directions differ by rounding.
    QTest::newRow("lowest") << 1 << 0.051;
    QTest::newRow("15 %") << 10 << 0.15;
    QTest::newRow("near 100 %") << 31 << 1.011;
    QTest::newRow("highest") << 100 << 10.05;
}

void TestMainFooter::sliderMapsToScale()
{
    QFETCH(int, position);
    QFETCH(double, scale);

    QSignalSpy zoom(m_footer.get(), &MainFooter::zoomChanged);
    // The slider is first moved to another value so that setting the target is a real change and
    // emits; for target 1 the first move uses 2, since 1 would already equal the target.
    m_footer->zoomSlider()->setValue(position == 1 ? 2 : 1);
    // Clearing drops the emission from the first move, so the count below sees only the move to
    // the target.
    zoom.clear();
    m_footer->zoomSlider()->setValue(position);
    QCOMPARE(zoom.count(), 1);
    // A tolerance of 1e-9 absorbs floating-point rounding in the computed scale.
    QVERIFY(qAbs(zoom.at(0).at(0).toDouble() - scale) < 1e-9);
}

void TestMainFooter::viewZoomMovesSliderSilently_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Scales outside the slider range clamp the slider to 1 or 100, while the label still shows
    // the real percentage, for example 25.0 gives slider 100 and "2500%", and -2.0 gives slider 1
    // and "-200%".
    QTest::newRow("15 %") << 0.15 << 10 << "15%";
    QTest::newRow("100 %") << 1.0 << 31 << "100%";
    QTest::newRow("view minimum") << 0.05 << 1 << "5%";
    QTest::newRow("fit below the range") << 0.03 << 1 << "3%";
    QTest::newRow("one percent") << 0.01 << 1 << "1%";
    QTest::newRow("zero") << 0.0 << 1 << "0%";
    QTest::newRow("negative") << -2.0 << 1 << "-200%";
    QTest::newRow("view maximum") << 10.0 << 100 << "1000%";
    QTest::newRow("fit above the range") << 25.0 << 100 << "2500%";
    // What the view cannot mean leaves the previous zoom (50 %) shown.
    QTest::newRow("not a number") << nan << 21 << "50%";
    QTest::newRow("infinity") << infinity << 21 << "50%";
    QTest::newRow("minus infinity") << -infinity << 21 << "50%";
}

void TestMainFooter::viewZoomMovesSliderSilently()
{
    QFETCH(double, scale);
    QFETCH(int, position);
    QFETCH(QString, label);

    // Sets a known earlier state (slider 21, label "50%") that the not-a-number and infinity rows
    // expect to survive; the spy is made after it, so this call is not counted.
    m_footer->setZoom(0.5);
    QSignalSpy zoom(m_footer.get(), &MainFooter::zoomChanged);
    m_footer->setZoom(scale);
    QCOMPARE(m_footer->zoomSlider()->value(), position);
    QCOMPARE(m_footer->zoomLabel()->text(), label);
    // A zoom set from the view never emits zoomChanged, so the view is not told back about its own
    // change.
    QCOMPARE(zoom.count(), 0);
}

void TestMainFooter::hotkeysPressTheirButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");

    // The row holds the signal's normalized signature from QMetaMethod, so the spy below can be
    // built from a string.
    const QByteArray zoomStep = QMetaMethod::fromSignal(&MainFooter::zoomStep).methodSignature();
    // Zoom in and out both emit zoomStep, with a step of +0.1 or -0.1 and a second argument of
    // true.
    QTest::newRow("zoom in") << int(HotKey::KI_Zoom_In) << zoomStep << QVariantList{0.1, true};
    QTest::newRow("zoom out") << int(HotKey::KI_Zoom_Out) << zoomStep << QVariantList{-0.1, true};
    QTest::newRow("fit") << int(HotKey::KI_Fit_To_Screen)
                         << QMetaMethod::fromSignal(&MainFooter::currentFitScreen).methodSignature()
                         << QVariantList{};
    QTest::newRow("original size")
            << int(HotKey::KI_Fit_To_Original_Size)
            << QMetaMethod::fromSignal(&MainFooter::zoomChanged).methodSignature()
            << QVariantList{1.0};
    QTest::newRow("library")
            << int(HotKey::KI_Gallery)
            << QMetaMethod::fromSignal(&MainFooter::libraryChanged).methodSignature()
            << QVariantList{};
}

void TestMainFooter::hotkeysPressTheirButtons()
{
    QFETCH(int, id);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);

    // A picture is opened first so the footer has a current file when the key reaches it.
    writePicture(picture(QStringLiteral("a.png")));
    openPicture(picture(QStringLiteral("a.png")));
    // The "2" prefix is the code Qt's SIGNAL() macro puts before a signal signature, which the
    // string-based QSignalSpy constructor expects.
    QSignalSpy spy(m_footer.get(), QByteArray("2" + signal).constData());
    // onHotkeyPressed returns true when the footer claims the key.
    QVERIFY(m_footer->onHotkeyPressed(id));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), arguments);
}

void TestMainFooter::otherHotkeysAreNotTaken_data()
{
    QTest::addColumn<int>("id");

    // Zero, hotkeys that belong to other parts such as save and rotate, and the out-of-range id
    // 999 all return false, so the key can pass on.
    QTest::newRow("none") << 0;
    QTest::newRow("save") << int(HotKey::KI_Save);
    QTest::newRow("rotate") << int(HotKey::KI_RotateRight);
    QTest::newRow("unknown") << 999;
}

void TestMainFooter::otherHotkeysAreNotTaken()
{
    QFETCH(int, id);

    QVERIFY(!m_footer->onHotkeyPressed(id));
}

void TestMainFooter::temporaryPictureKeepsFileButtonsIdle()
{
    // Named and marked hidden like the temporary pictures that folder stepping skips, and opened
    // with the temporary flag set.
    const QString path = picture(QStringLiteral("New_image_1.png"));
    writePicture(path);
    writePicture(picture(QStringLiteral("other.png")));
    setHiddenAttribute(path);
    openPicture(path, true);

    // While the picture is temporary, each of these five file buttons is disabled.
    for (const MainFooter::Button button :
         {MainFooter::Delete, MainFooter::Library, MainFooter::Previous, MainFooter::Next,
          MainFooter::Info})
        QVERIFY(!m_footer->button(button)->isEnabled());
    QSignalSpy files(m_footer.get(), &MainFooter::fileChanged);
    QSignalSpy library(m_footer.get(), &MainFooter::libraryChanged);
    // Claimed, so that no later station acts on them, but nothing happens.
    for (const int id : {HotKey::KI_Delete, HotKey::KI_NextImage, HotKey::KI_PreviewImage,
                         HotKey::KI_Gallery, HotKey::KI_InfoImage})
        QVERIFY(m_footer->onHotkeyPressed(id));
    // The file still exists, so the claimed delete key did nothing.
    QVERIFY(QFile::exists(path));
    QCOMPARE(files.count(), 0);
    QCOMPARE(library.count(), 0);
    // The same picture saved under a name of its own: the file buttons work again.
    Application::instance()->document()->setTemporaryFile(false);
    m_footer->setFile(picture(QStringLiteral("other.png")));
    // After the flag is cleared and setFile is called again, the same footer enables its file
    // buttons and the library key emits once.
    QVERIFY(m_footer->button(MainFooter::Delete)->isEnabled());
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_Gallery));
    QCOMPARE(library.count(), 1);
}

void TestMainFooter::stepsThroughTheFolderInNameOrder()
{
    // Case-insensitive name order and name filters; our temporary pictures, dot files and other
    // files are not stepped through.
    for (const char *name :
         {"c.JPG", "a.png", "B.png", "notes.txt", ".hidden.png", "New_image_2.png"})
        writePicture(picture(QString::fromLatin1(name)));
    // The hidden attribute keeps New_image_2.png out; ".hidden.png" and notes.txt are left out by
    // name, so three pictures remain: a.png, B.png, c.JPG, compared without case (a case-sensitive
    // order would put "B.png" before "a.png").
    setHiddenAttribute(picture(QStringLiteral("New_image_2.png")));
    openPicture(picture(QStringLiteral("a.png")));
    QCOMPARE(m_footer->carousel()->files(),
             QStringList(
                     {QStringLiteral("a.png"), QStringLiteral("B.png"), QStringLiteral("c.JPG")}));
    // On the first file, only Next is enabled.
    QVERIFY(!m_footer->button(MainFooter::Previous)->isEnabled());
    QVERIFY(m_footer->button(MainFooter::Next)->isEnabled());

    QSignalSpy files(m_footer.get(), &MainFooter::fileChanged);
    // Each step is a hotkey and the file name it should emit, with nullptr meaning no emission.
    // From a.png: Previous goes nowhere, Next gives B, then c, Next at the end gives nothing, and
    // Previous returns to B, so the position moves on each emission even though nothing here opens
    // the file.
    const struct
    {
        int id;
        const char *expected;
    } steps[] = {{HotKey::KI_PreviewImage, nullptr},
                 {HotKey::KI_NextImage, "B.png"},
                 {HotKey::KI_NextImage, "c.JPG"},
                 {HotKey::KI_NextImage, nullptr},
                 {HotKey::KI_PreviewImage, "B.png"}};
    for (const auto &step : steps) {
        // Cleared on each step so every check counts only that key's emission.
        files.clear();
        QVERIFY(m_footer->onHotkeyPressed(step.id));
        if (step.expected) {
            QCOMPARE(files.count(), 1);
            QCOMPARE(files.at(0).at(0).toString(), picture(QString::fromLatin1(step.expected)));
        } else {
            QCOMPARE(files.count(), 0);
        }
    }
}

void TestMainFooter::steppingButtonsFollowThePositionFromTheStart_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("previousEnabled");
    QTest::addColumn<bool>("nextEnabled");

    const QStringList three{QStringLiteral("a.png"), QStringLiteral("b.png"),
                            QStringLiteral("c.png")};
    // Previous is enabled unless the opened file is first, Next unless it is last; a single file
    // disables both.
    QTest::newRow("first") << three << "a.png" << false << true;
    QTest::newRow("middle") << three << "b.png" << true << true;
    QTest::newRow("last") << three << "c.png" << true << false;
    QTest::newRow("alone") << QStringList{QStringLiteral("a.png")} << "a.png" << false << false;
}

void TestMainFooter::steppingButtonsFollowThePositionFromTheStart()
{
    QFETCH(QStringList, names);
    QFETCH(QString, opened);
    QFETCH(bool, previousEnabled);
    QFETCH(bool, nextEnabled);
    for (const QString &name : qAsConst(names))
        writePicture(picture(name));

    openPicture(picture(opened));

    OrbButton *previous = m_footer->button(MainFooter::Previous);
    OrbButton *next = m_footer->button(MainFooter::Next);
    QCOMPARE(previous->isEnabled(), previousEnabled);
    QCOMPARE(next->isEnabled(), nextEnabled);
    // A direction with nowhere to go stays closed when its key is pressed.
    QSignalSpy files(m_footer.get(), &MainFooter::fileChanged);
    // Only the closed directions are pressed; the key is still claimed (returns true) but emits
    // nothing and leaves both buttons as they were.
    if (!previousEnabled)
        QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_PreviewImage));
    if (!nextEnabled)
        QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_NextImage));
    QCOMPARE(files.count(), 0);
    QCOMPARE(previous->isEnabled(), previousEnabled);
    QCOMPARE(next->isEnabled(), nextEnabled);
}

void TestMainFooter::showsTheNameAsText()
{
    // Markup, an ampersand and several dots: the label drops only the last extension, keeping
    // ".final", and uses plain text, so the tags show literally instead of being rendered.
    const QString name = QStringLiteral("<b>two<i> & dots.final.png");
    writePicture(picture(name));
    openPicture(picture(name));
    m_footer->setImageSize(QSize(1920, 1080));
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("<b>two<i> & dots.final"));
    QCOMPARE(m_footer->nameLabel()->textFormat(), Qt::PlainText);
    // The tooltip holds the full path in native separators, read through shownText.
    QCOMPARE(shownText(m_footer->nameLabel()->toolTip()), QDir::toNativeSeparators(picture(name)));
    QCOMPARE(m_footer->sizeLabel()->text(), QStringLiteral("1920x1080"));
}

void TestMainFooter::deleteMovesTheFileToTheTrash()
{
    // A fresh home without its data folder yet.
    const QString dataFolder = picture(QStringLiteral("home/.local/share"));
    // XDG_DATA_HOME points at a folder that does not exist yet, so the trash under it (Trash/files
    // and Trash/info in the freedesktop.org trash layout) has to be created by the delete; the
    // override is undone when the function returns.
    EnvironmentOverride dataHome("XDG_DATA_HOME", QFile::encodeName(dataFolder));
    const QString working = picture(QStringLiteral("working"));
    // The working directory is moved into an empty folder so the check below can prove the delete
    // leaves no stray files in the current directory.
    QVERIFY(QDir().mkpath(working));
    const QString previousWorking = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    for (const char *name : {"a.png", "b.png", "c.png"})
        writePicture(picture(QString::fromLatin1(name)));
    openPicture(picture(QStringLiteral("b.png")));

    QSignalSpy files(m_footer.get(), &MainFooter::fileChanged);
    bool asked = false;
    // The confirmation box is answered with 2, and asked records that it appeared.
    answerWhenShown(QStringLiteral("OrbMessageBox"), 2, [&](OrbDialog *) { asked = true; });
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_Delete));
    // Restored right after the key press, before the checks that could end the test early.
    QDir::setCurrent(previousWorking);

    QVERIFY(asked);
    QVERIFY(!QFile::exists(picture(QStringLiteral("b.png"))));
    QVERIFY(QFile::exists(dataFolder + QStringLiteral("/Trash/files/b.png")));
    QVERIFY(QFile::exists(dataFolder + QStringLiteral("/Trash/info/b.png.trashinfo")));
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // The neighbour takes the deleted picture's place.
    QCOMPARE(files.count(), 1);
    // The following neighbour c.png is emitted, not the earlier a.png.
    QCOMPARE(files.at(0).at(0).toString(), picture(QStringLiteral("c.png")));
}

void TestMainFooter::deleteAnsweredNoKeepsTheFile()
{
    const QString dataFolder = picture(QStringLiteral("share"));
    EnvironmentOverride dataHome("XDG_DATA_HOME", QFile::encodeName(dataFolder));
    writePicture(picture(QStringLiteral("a.png")));
    writePicture(picture(QStringLiteral("b.png")));
    openPicture(picture(QStringLiteral("a.png")));

    QSignalSpy files(m_footer.get(), &MainFooter::fileChanged);
    // The box is answered with 1: a.png stays in place and no file change is emitted.
    answerWhenShown(QStringLiteral("OrbMessageBox"), 1);
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_Delete));
    QVERIFY(QFile::exists(picture(QStringLiteral("a.png"))));
    QCOMPARE(files.count(), 0);

    // Gone behind the editor's back: the not-found message, nothing moved.
    QVERIFY(QFile::remove(picture(QStringLiteral("a.png"))));
    bool reported = false;
    answerWhenShown(QStringLiteral("OrbMessageBox"), 1, [&](OrbDialog *) { reported = true; });
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_Delete));
    QVERIFY(reported);
    QVERIFY(QFile::exists(picture(QStringLiteral("b.png"))));
    // No Trash folder is created when the file was already gone.
    QVERIFY(!QFile::exists(dataFolder + QStringLiteral("/Trash")));
    QCOMPARE(files.count(), 0);
}

void TestMainFooter::stepThatDoesNotOpenStaysOnThePicture_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QByteArray>("next");

    // The buffer lives only in this block, which it fills with PNG bytes; the pixels are never
    // set, since only that the bytes decode matters.
    QByteArray png;
    {
        QBuffer buffer(&png);
        QImage(8, 6, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // The unsaved-changes question is closed: the open is refused.
    QTest::newRow("open refused") << true << png;
    // Bytes that do not decode make opening b.png fail.
    QTest::newRow("open failed") << false << QByteArray("not a picture");
}

void TestMainFooter::stepThatDoesNotOpenStaysOnThePicture()
{
    QFETCH(bool, unsaved);
    QFETCH(QByteArray, next);

    const QString shown = picture(QStringLiteral("a.png"));
    writePicture(shown);
    QFile nextFile(picture(QStringLiteral("b.png")));
    QVERIFY(nextFile.open(QIODevice::WriteOnly) && nextFile.write(next) == next.size());
    nextFile.close();
    // Routed as the editor routes them: a step asks the application to open, a new project is
    // shown in the footer.
    ApplicationDocument editor;
    Application *app = Application::instance();
    // These three connections close the loop: a step asks the application to open, a created
    // project goes back to setFile, and a failed open goes to passOver.
    connect(m_footer.get(), &MainFooter::fileChanged, app, &Application::open);
    connect(app, &Application::projectCreated, m_footer.get(), &MainFooter::setFile);
    connect(app, &Application::openFailed, m_footer.get(), &MainFooter::passOver);
    app->openFile(shown, false);
    QCOMPARE(editor.document()->filePath(), shown);
    if (unsaved)
        editor.history()->mainStack()->push(new QUndoCommand(QStringLiteral("edit")));

    {
        // The question or the error message, closed.
        ModalAnswer closed(0);
        QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_NextImage));
        // In both rows exactly one modal box is shown: the question when unsaved, the error
        // message when the file is not a picture.
        QCOMPARE(closed.asked(), 1);
    }
    // The document, the carousel and the name label all stay on a.png after the refused or failed
    // step.
    QCOMPARE(editor.document()->filePath(), shown);
    QCOMPARE(m_footer->carousel()->currentFilePath(), shown);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("a"));
    {
        // A refused file is offered again; past the failed one, the last, there is none.
        QSignalSpy steps(m_footer.get(), &MainFooter::fileChanged);
        ModalAnswer closed(0);
        QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_NextImage));
        // When refused, b.png is offered again, so the question and the step happen once more;
        // when it failed, b.png, the last file, is passed over, so Next is disabled and nothing is
        // emitted.
        QCOMPARE(closed.asked(), unsaved ? 1 : 0);
        QCOMPARE(steps.count(), unsaved ? 1 : 0);
        QCOMPARE(m_footer->button(MainFooter::Next)->isEnabled(), unsaved);
    }
    QCOMPARE(m_footer->carousel()->currentFilePath(), shown);

    QString asked;
    // The delete question's text is turned from HTML to plain text, so its ending can be compared
    // with the shown file's native path.
    answerWhenShown(QStringLiteral("OrbMessageBox"), 1, [&](OrbDialog *dialog) {
        auto *box = qobject_cast<OrbMessageBox *>(dialog);
        asked = QTextDocumentFragment::fromHtml(box->messageLabel()->text())
                        .toPlainText()
                        .trimmed();
    });
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_Delete));
    QVERIFY2(asked.endsWith(QDir::toNativeSeparators(shown)), qPrintable(asked));
    // Answered with 1, the question leaves a.png on disk.
    QVERIFY(QFile::exists(shown));

    QStringList described;
    // Collects every label text in the info dialog, which must describe a.png and never b.png.
    answerWhenShown(QStringLiteral("FileInfoDialog"), 0, [&](OrbDialog *dialog) {
        for (const OrbLabel *label : dialog->findChildren<OrbLabel *>())
            described << label->text();
    });
    QVERIFY(m_footer->onHotkeyPressed(HotKey::KI_InfoImage));
    QVERIFY2(described.contains(QStringLiteral("a.png")), qPrintable(described.join('|')));
    QVERIFY(!described.contains(QStringLiteral("b.png")));
}

void TestMainFooter::screenshots()
{
    const QString name = QStringLiteral("Holiday at the lake, evening light.png");
    writePicture(picture(name));
    writePicture(picture(QStringLiteral("another.png")));
    writePicture(picture(QStringLiteral("zebra.png")));
    // On the window's background, as under the editor's canvas.
    QWidget page;
    // The page fills its background with the style's window base colour so the screenshot shows
    // the footer on the editor's background.
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, currentStyle()->color(OrbStyle::CL_Window_Base));
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The per-test footer is destroyed so only the one inside the page is on screen; the new
    // footer is owned by the page through the layout.
    m_footer.reset();
    auto *footer = new MainFooter;
    layout->addWidget(footer);
    page.resize(1200, 64);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Creates a document only if none is left, and clears the temporary flag so the file buttons
    // are enabled in the picture.
    if (!Application::instance()->document())
        Application::instance()->createDocument();
    Application::instance()->document()->setTemporaryFile(false);
    footer->setFile(picture(name));
    footer->setImageSize(QSize(4032, 3024));
    footer->setZoom(0.27);
    // The stepping buttons fade in from their disabled look.
    QTRY_COMPARE(footer->button(MainFooter::Next)->stateAnimator()->disabledProgress(), 0.0);
    saveScreenshot(page.grab().toImage(), QStringLiteral("footer"));

    // The narrow grab waits until the footer itself has taken the 800 width and pending events are
    // processed, so the layout has caught up.
    page.resize(800, 64);
    QTRY_COMPARE(footer->width(), 800);
    QCoreApplication::processEvents();
    saveScreenshot(page.grab().toImage(), QStringLiteral("footer-narrow"));
}

LUMOGRAPH_TEST_MAIN_APP(TestMainFooter, Application)
#include "tst_mainfooter.moc"

/*
 * Checks the message boxes the Ui controller shows: the HTML that Ui::messageHtml builds, the
 * yes/no questions with their results and flags, the error boxes, the remembered save-overwrite
 * answer, open-file error reporting and how paths that cannot be read are shortened. UiApplication
 * makes a Ui as its UI hub, so ui() reaches that controller. Most boxes are answered through
 * answerBox, which registers with answerWhenShown an answer index and a callback that copies the
 * box's text, caption, footer buttons, icon, frame geometry and a picture into a SeenBox; the case
 * compares that record once the call that showed the box is done. Questions and errors are
 * data-driven rows, each holding a std::function that calls one Ui method. cleanup waits until no
 * box or notification still shows, so the next case starts with none open.
 */
#include <QScreen>
#include <QTextDocument>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/launchfile.h"
#include "app/metatypes.h"
#include "app/shownpath.h"
#include "app/ui.h"
#include "core/openfileerror.h"
#include "core/settingsprovider.h"
#include "painting/orbiconsprovider.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/animatedicons.h"
#include "theme/darkstyle.h"
#include "widgets/notificationwidget.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconwidget.h"
#include "widgets/orblabel.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"

using UiQuestion = std::function<bool(Ui *, bool *)>;
using UiError = std::function<void(Ui *)>;
// Declared as metatypes so QTest::addColumn and QFETCH can carry these std::function rows.
Q_DECLARE_METATYPE(UiQuestion)
Q_DECLARE_METATYPE(UiError)

namespace {

// The application whose UI hub is the controller, as the program's is.
class UiApplication : public OrbApplication
{
    Q_OBJECT

public:
    using OrbApplication::OrbApplication;
    // The controller is made with the application as its parent.
    OrbUi *createUi() override { return new Ui(this); }
};

Ui *ui()
{
    return Ui::instance();
}

// What a box showed, recorded before it was answered.
struct SeenBox
{
    // Set only by the callback, so it stays false if no box showed.
    bool shown = false;
    QString html;
    QString caption;
    QStringList buttons;
    QString iconName;
    QRect geometry;
    QImage picture;
};

void answerBox(int answer, SeenBox *seen)
{
    answerWhenShown(QStringLiteral("OrbMessageBox"), answer, [seen](OrbDialog *dialog) {
        auto *box = static_cast<OrbMessageBox *>(dialog);
        seen->shown = true;
        seen->html = box->messageLabel()->text();
        seen->caption = box->titleBar()->titleLabel()->text();
        // Footer indexes 1 to 3 are tried in order and missing buttons skipped, so the list holds
        // the buttons left to right as the indexes run.
        for (int index = 1; index <= 3; ++index) {
            if (OrbButton *button = footerButton(box, index))
                seen->buttons << button->text();
        }
        // The icon is told apart by comparing it with the provider's icon for each name; a hidden
        // icon or any other icon leaves iconName empty.
        auto *icon = box->findChild<OrbIconWidget *>(QStringLiteral("OrbIcon"));
        const QStringList names = {QStringLiteral(":/svg/messagebox-question.svg"),
                                   QStringLiteral(":/svg/messagebox-error.svg")};
        for (const QString &name : names) {
            if (!icon->isHidden() && icon->icon() == iconsProvider()->icon(name))
                seen->iconName = name;
        }
        // frameGeometry includes the window frame, so the screen checks cover the whole box; both
        // it and the picture are taken before the answer closes the box.
        seen->geometry = box->frameGeometry();
        seen->picture = box->grab().toImage();
    });
}

const QString questionIcon = QStringLiteral(":/svg/messagebox-question.svg");
const QString errorIcon = QStringLiteral(":/svg/messagebox-error.svg");

} // namespace

class TestUiMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void messageHtml_data();
    void messageHtml();
    void questions_data();
    void questions();
    void errors_data();
    void errors();
    void saveOverwriteRemembersPerKey();
    void reportOpenFileErrorShowsAndLogs();
    void unreadablePathShowsShortened_data();
    void unreadablePathShowsShortened();

private:
    DarkStyle m_style;
    SettingsProvider *m_settings = nullptr;
};

void TestUiMessages::initTestCase()
{
    registerMetaTypes();
    QVERIFY(ui());
    // The member style is registered and made current; setCurrentStyle returning false fails the
    // whole run.
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
    // The remember check box draws the application's check box icon.
    AnimatedIcons::registerIcons();
    // The settings file lives in the home folder and is parented to qApp;
    // saveOverwriteRemembersPerKey clears it before use.
    m_settings = new SettingsProvider(QDir::home().filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
}

void TestUiMessages::cleanup()
{
    // Waits until neither kind of window still shows, so a leftover box cannot meet the next
    // case's callback.
    QTRY_VERIFY(!shownWindow(QStringLiteral("OrbMessageBox")));
    QTRY_VERIFY(!shownWindow(QStringLiteral("NotificationWidget")));
}

void TestUiMessages::messageHtml_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("complaint");

    // bigGap separates a title from the body, smallGap ends every non-empty result, and bold wraps
    // the first line.
    const QString bigGap = QStringLiteral("<span style='font-size:9px;'><br>&nbsp;<br></span>");
    const QString smallGap = QStringLiteral("<span style='font-size:5px;'><br>&nbsp;</span>");
    const auto bold = [](const char *text) {
        return QStringLiteral("<span style='font-size:16px; font-weight:600;'>%1</span>")
                .arg(QLatin1String(text));
    };
    // Title "Title" with message "Body" gives bold("Title"), then bigGap, "Body" and smallGap;
    // without a title the body itself becomes the bold line.
    QTest::newRow("title and message")
            << "Body"
            << "Title" << bold("Title") + bigGap + "Body" + smallGap << false;
    QTest::newRow("message alone is the bold line")
            << "Body" << QString() << bold("Body") + smallGap << false;
    QTest::newRow("a blank title is no title") << "Body"
                                               << " " << bold("Body") + smallGap << false;
    QTest::newRow("title alone") << QString() << "Title" << bold("Title") + smallGap << false;
    // Each line break becomes "<br>", in the title and in the message.
    QTest::newRow("line breaks everywhere")
            << "a\nb"
            << "t\nu" << bold("t<br>u") + bigGap + "a<br>b" + smallGap << false;
    // With nothing to show the result is empty and a critical message is logged; a title of one
    // blank counts as none.
    QTest::newRow("both empty") << QString() << QString() << QString() << true;
    QTest::newRow("blank title, no message") << QString() << " " << QString() << true;
}

void TestUiMessages::messageHtml()
{
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, html);
    QFETCH(bool, complaint);
    // The capture starts before the call, so the complaint logged inside it is caught.
    MessageCapture messages;
    QCOMPARE(Ui::messageHtml(message, title), html);
    QCOMPARE(messages.contains(QtCriticalMsg,
                               QStringLiteral("Invalid params! Message and title both are empty.")),
             complaint);
}

void TestUiMessages::questions_data()
{
    QTest::addColumn<UiQuestion>("ask");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    // -1: the question has no flag.
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");

    const UiQuestion collage = [](Ui *ui, bool *flag) {
        return ui->askFlattenCollage(flag);
    };
    const QString collageText =
            QStringLiteral("Do you want to apply collagetool changes and flatten image?");
    const QStringList noYes = {QStringLiteral("No"), QStringLiteral("Yes")};
    // Answer 2 is the second button, 1 the first and 0 closes the box; for the collage question a
    // closed box gives flag 1 and a button gives flag 0.
    QTest::newRow("flatten collage: yes")
            << collage << 2 << true << 0 << QString() << collageText << noYes;
    QTest::newRow("flatten collage: no")
            << collage << 1 << false << 0 << QString() << collageText << noYes;
    QTest::newRow("flatten collage: closed")
            << collage << 0 << false << 1 << QString() << collageText << noYes;

    const UiQuestion newImage = [](Ui *ui, bool *flag) {
        return ui->askSaveOnNewImage(flag);
    };
    const QString newImageText = QStringLiteral("There are unsaved changes. Save?");
    QTest::newRow("save on new image: closed")
            << newImage << 0 << false << 1 << QString() << newImageText << noYes;
    QTest::newRow("save on new image: no")
            << newImage << 1 << false << 0 << QString() << newImageText << noYes;
    QTest::newRow("save on new image: yes")
            << newImage << 2 << true << 0 << QString() << newImageText << noYes;

    // The flag of the quit question says a button was chosen, the other way round.
    const UiQuestion quit = [](Ui *ui, bool *flag) {
        return ui->askSaveOnQuit(flag);
    };
    const QString quitText = QStringLiteral("Save image before exit?");
    const QStringList quitSave = {QStringLiteral("Quit"), QStringLiteral("Save")};
    // For the quit question the numbers swap: closing gives flag 0, Quit or Save give flag 1.
    QTest::newRow("save on quit: closed")
            << quit << 0 << false << 0 << QString() << quitText << quitSave;
    QTest::newRow("save on quit: quit")
            << quit << 1 << false << 1 << QString() << quitText << quitSave;
    QTest::newRow("save on quit: save")
            << quit << 2 << true << 1 << QString() << quitText << quitSave;

    const UiQuestion blur = [](Ui *ui, bool *flag) {
        return ui->askFlattenBlur(flag);
    };
    const QString blurTitle =
            QStringLiteral("There are objects (texts, stickers, etc) that are not flatten.");
    const QString blurMessage = QStringLiteral(
            "If you want to blur image containing all the objects then it\nis recommended to "
            "flatten image. Otherwise, you will be able to blur background ONLY.");
    const QStringList blurButtons = {QStringLiteral("BLUR BACKGROUND ONLY"),
                                     QStringLiteral("FLATTEN IMAGE")};
    QTest::newRow("flatten blur: flatten")
            << blur << 2 << true << 0 << blurTitle << blurMessage << blurButtons;
    QTest::newRow("flatten blur: background only")
            << blur << 1 << false << 0 << blurTitle << blurMessage << blurButtons;
    QTest::newRow("flatten blur: closed")
            << blur << 0 << false << 1 << blurTitle << blurMessage << blurButtons;

    // These questions take no flag, so the lambda ignores the pointer and the row gives -1.
    const UiQuestion resetAll = [](Ui *ui, bool *) {
        return ui->askResetAll();
    };
    QTest::newRow("reset all: yes")
            << resetAll << 2 << true << -1 << QString()
            << QStringLiteral("All changes will be cancelled. Proceed?") << noYes;
    QTest::newRow("reset all: closed")
            << resetAll << 0 << false << -1 << QString()
            << QStringLiteral("All changes will be cancelled. Proceed?") << noYes;

    const UiQuestion resetCollage = [](Ui *ui, bool *) {
        return ui->askResetCollage();
    };
    // The message starts with a blank, and the comparison keeps it.
    QTest::newRow("reset collage: yes")
            << resetCollage << 2 << true << -1 << QStringLiteral("Reset settings?")
            << QStringLiteral(" Unsaved changes will be lost.") << noYes;

    // Outside text is shown as typed, never read as markup or a placeholder.
    const QString path = QStringLiteral("/tmp/a<b> & %1.png");
    // The same path escaped: "<", ">" and "&" become entities while "%1" stays as it is, which
    // shows the path was not put through arg().
    const QString escaped = QStringLiteral("/tmp/a&lt;b&gt; &amp; %1.png");
    const UiQuestion remove = [path](Ui *ui, bool *) {
        return ui->askRemoveFile(path);
    };
    const QString removeTitle = QStringLiteral("The file will be deleted from disk.");
    // The escaped path follows a line break after the fixed sentence.
    const QString removeMessage = QStringLiteral(" Are you sure you want to continue?\n") + escaped;
    QTest::newRow("remove file: yes")
            << remove << 2 << true << -1 << removeTitle << removeMessage << noYes;
    QTest::newRow("remove file: no")
            << remove << 1 << false << -1 << removeTitle << removeMessage << noYes;

    const UiQuestion overwrite = [path](Ui *ui, bool *) {
        return ui->askOverwriteFile(path);
    };
    const QStringList noOverwrite = {QStringLiteral("No"), QStringLiteral("Overwrite")};
    QTest::newRow("overwrite: overwrite")
            << overwrite << 2 << true << -1 << QStringLiteral("Overwrite existing file?") << escaped
            << noOverwrite;
    QTest::newRow("overwrite: closed")
            << overwrite << 0 << false << -1 << QStringLiteral("Overwrite existing file?")
            << escaped << noOverwrite;

    const UiQuestion rotateDamaged = [path](Ui *ui, bool *) {
        return ui->askRotateDamagedFile(path);
    };
    const QString rotateTitle =
            QStringLiteral("The file is damaged or incomplete. Rotate it anyway?");
    const QString rotateMessage =
            QStringLiteral("Only the part that could be read is kept:\n") + escaped;
    const QStringList noRotate = {QStringLiteral("No"), QStringLiteral("Rotate")};
    QTest::newRow("rotate damaged file: rotate")
            << rotateDamaged << 2 << true << -1 << rotateTitle << rotateMessage << noRotate;
    QTest::newRow("rotate damaged file: no")
            << rotateDamaged << 1 << false << -1 << rotateTitle << rotateMessage << noRotate;
    QTest::newRow("rotate damaged file: closed")
            << rotateDamaged << 0 << false << -1 << rotateTitle << rotateMessage << noRotate;
}

void TestUiMessages::questions()
{
    QFETCH(UiQuestion, ask);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(int, flag);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);

    SeenBox seen;
    answerBox(answer, &seen);
    // Starts opposite to what is expected, so the question must write it.
    bool flagValue = flag == 0;
    // For "flatten collage: closed" the flag is 1, so flagValue starts false and must come back
    // true.
    QCOMPARE(ask(ui(), &flagValue), result);
    QVERIFY(seen.shown);
    if (flag >= 0)
        QCOMPARE(flagValue, flag == 1);
    // The expected HTML is built by messageHtml from the row's title and message, so this compares
    // the layout as well as the text.
    QCOMPARE(seen.html, Ui::messageHtml(message, title));
    // Every question in the rows shows a single blank as its caption.
    QCOMPARE(seen.caption, QStringLiteral(" "));
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.iconName, questionIcon);
    // Only one row saves a picture, to keep one view of a question box.
    if (QByteArray(QTest::currentDataTag()) == "remove file: yes")
        saveScreenshot(seen.picture, QStringLiteral("ui-ask-remove-file"));
}

void TestUiMessages::errors_data()
{
    QTest::addColumn<UiError>("show");
    QTest::addColumn<QString>("title");
    // As the person reads it.
    QTest::addColumn<QString>("readMessage");

    // The path carries a blank and a tag, so escaping shows in what is read back.
    const QString path = QStringLiteral("/tmp/new folder/a<b>.png");
    QTest::newRow("create directory")
            << UiError([path](Ui *ui) { ui->showCreateDirectoryError(path); })
            << QStringLiteral("Can't create directory:") << path;
    QTest::newRow("delete file") << UiError([](Ui *ui) {
        ui->showDeleteFileError(QStringLiteral("Access <denied>"));
    }) << QStringLiteral("Failed to delete the specified file. Error:")
                                 << QStringLiteral("Access <denied>");
    QTest::newRow("file not found")
            << UiError([path](Ui *ui) { ui->showFileNotFoundError(path); })
            << QStringLiteral("The specified file could not be found:") << path;
    QTest::newRow("open file") << UiError([path](Ui *ui) { ui->showOpenFileError(path); })
                               << QStringLiteral("Failed to open the specified file:") << path;
    QTest::newRow("damaged file")
            << UiError([path](Ui *ui) { ui->showDamagedFileWarning(path); })
            << QStringLiteral("The file is damaged or incomplete. Only the part that could be read "
                              "is shown:")
            << path;
    // Pasted pictures have no path: the words name the clipboard.
    QTest::newRow("pasted picture")
            << UiError([](Ui *ui) { ui->showPastedPictureError(); })
            << QStringLiteral("Failed to open the picture on the clipboard.") << QString();
    QTest::newRow("damaged pasted picture")
            << UiError([](Ui *ui) { ui->showDamagedPastedPictureWarning(); })
            << QStringLiteral("The picture on the clipboard is damaged or incomplete.")
            << QStringLiteral("Only the part that could be read is shown.");
    QTest::newRow("rotate file") << UiError([path](Ui *ui) {
        ui->showRotateFileError(path, QStringLiteral("Existing file <b> is not writable"));
    }) << QStringLiteral("Failed to rotate the specified file. It is left unchanged:")
                                 << path + QStringLiteral("\nExisting file <b> is not writable");
    QTest::newRow("save file: placeholder and ampersand kept")
            << UiError([](Ui *ui) { ui->showSaveFileError(QStringLiteral("%1 & <b>x</b>")); })
            << QStringLiteral("File save error:") << QStringLiteral("%1 & <b>x</b>");
    QTest::newRow("save file: line break")
            << UiError([](Ui *ui) { ui->showSaveFileError(QStringLiteral("first\nsecond")); })
            << QStringLiteral("File save error:") << QStringLiteral("first\nsecond");
    // A 10000-character text checks that a very long error still fits within the screen width.
    const QString longText(10000, QLatin1Char('x'));
    QTest::newRow("save file: 10000 characters")
            << UiError([longText](Ui *ui) { ui->showSaveFileError(longText); })
            << QStringLiteral("File save error:") << longText;
    QTest::newRow("OpenGL not supported")
            << UiError([](Ui *ui) { ui->showOpenGLNotSupportedError(); })
            // Both lines bold; the blank that starts the second line does not show.
            << QStringLiteral("OpenGL version 1.2 is not supported.\nSome features will not be "
                              "available")
            << QString();
    QTest::newRow("undo steps removed")
            << UiError([](Ui *ui) { ui->showUndoStepDroppedError(); })
            << QStringLiteral("Undo steps removed")
            << QStringLiteral("A picture kept for undo could not be read back from the cache "
                              "folder. The steps that needed it were removed from the history; "
                              "the picture stays as it is.");
}

void TestUiMessages::errors()
{
    QFETCH(UiError, show);
    QFETCH(QString, title);
    QFETCH(QString, readMessage);

    SeenBox seen;
    // Answer 1 presses the single Ok button each error box has.
    answerBox(1, &seen);
    show(ui());
    QVERIFY(seen.shown);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("Ok")});
    QCOMPARE(seen.iconName, errorIcon);
    QCOMPARE(seen.caption, QStringLiteral(" "));
    // What a person reads: the title line, then below it the further text as typed.
    QTextDocument document;
    // Rendering the HTML back to plain text turns entities into the characters typed, so "<b>"
    // must read as "<b>" and a line break as a line break.
    document.setHtml(seen.html);
    const QString read = document.toPlainText();
    // "File save error:" with "first\nsecond" must read as the title, a line break, then the text;
    // when readMessage is empty only the title is required, as any text contains the empty string.
    QVERIFY2(read.startsWith(title + (readMessage.isEmpty() ? QString() : QStringLiteral("\n"))),
             qPrintable(read));
    QVERIFY2(read.contains(readMessage), qPrintable(read));
    // However long the text, the box stays on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the width is held to the screen here.
    QVERIFY(seen.geometry.width() <= screen.width());
    if (QByteArray(QTest::currentDataTag()) == "open file")
        saveScreenshot(seen.picture, QStringLiteral("ui-open-file-error"));
    if (QByteArray(QTest::currentDataTag()) == "damaged file")
        saveScreenshot(seen.picture, QStringLiteral("ui-damaged-file-warning"));
    if (QByteArray(QTest::currentDataTag()) == "pasted picture")
        saveScreenshot(seen.picture, QStringLiteral("ui-pasted-picture-error"));
    if (QByteArray(QTest::currentDataTag()) == "damaged pasted picture")
        saveScreenshot(seen.picture, QStringLiteral("ui-damaged-pasted-picture-warning"));
    if (QByteArray(QTest::currentDataTag()) == "undo steps removed")
        saveScreenshot(seen.picture, QStringLiteral("ui-undo-steps-removed"));
    if (QByteArray(QTest::currentDataTag()) == "rotate file")
        saveScreenshot(seen.picture, QStringLiteral("ui-rotate-file-error"));
}

void TestUiMessages::saveOverwriteRemembersPerKey()
{
    // Two keys show that a remembered answer belongs to its own key.
    const QLatin1String key("showDialogSaveFile");
    const QLatin1String otherKey("showDialogSaveOriginalFile");
    m_settings->clear();
    // Registers an answer for the next NotificationWidget; the callback reads the message, all
    // three footer buttons and the check box text, then sets the tick before the answer is given.
    // All three buttons are used without a null check, so the widget must have them.
    const auto answer = [](int index, bool tick, QStringList *texts) {
        answerWhenShown(QStringLiteral("NotificationWidget"), index, [=](OrbDialog *dialog) {
            auto *question = static_cast<NotificationWidget *>(dialog);
            *texts << question->messageLabel()->text();
            for (int button = 1; button <= 3; ++button)
                *texts << footerButton(question, button)->text();
            *texts << question->checkBox()->text();
            question->checkBox()->setChecked(tick);
            if (tick)
                saveScreenshot(question->grab().toImage(), QStringLiteral("ui-save-overwrite"));
        });
    };

    // Cancel is never remembered, ticked or not.
    QStringList texts;
    // Cancel is index 1, answered with the box ticked.
    answer(1, true, &texts);
    QCOMPARE(ui()->askSaveOverwrite(key), 1);
    QCOMPARE(texts, (QStringList{QStringLiteral("Changes will be saved to the original file.\nIf "
                                                "you want to save to another file choose Save as "
                                                "option"),
                                 QStringLiteral("Cancel"), QStringLiteral("Save as..."),
                                 QStringLiteral("Save to original file"),
                                 QStringLiteral("Don't show again")}));

    texts.clear();
    // Index 3 is "Save to original file", ticked this time.
    answer(3, true, &texts);
    QCOMPARE(ui()->askSaveOverwrite(key), 3);
    QVERIFY(!texts.isEmpty());
    // Remembered: answered at once, nothing shown.
    QCOMPARE(ui()->askSaveOverwrite(key), 3);
    QVERIFY(!shownWindow(QStringLiteral("NotificationWidget")));

    // The other key asks on its own.
    texts.clear();
    // The other key shows its box even though the first key has a remembered answer; this time
    // nothing is ticked.
    answer(2, false, &texts);
    QCOMPARE(ui()->askSaveOverwrite(otherKey), 2);
    QVERIFY(!texts.isEmpty());
}

void TestUiMessages::reportOpenFileErrorShowsAndLogs()
{
    const QString path = QStringLiteral("/pics/a<b>.png");
    MessageCapture messages;
    SeenBox seen;
    answerBox(0, &seen);
    // The box shows the path escaped while both warnings log it as given, tag included.
    reportOpenFileError(path, QStringLiteral("Unsupported image format"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.html, Ui::messageHtml(QStringLiteral("/pics/a&lt;b&gt;.png"),
                                        QStringLiteral("Failed to open the specified file:")));
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path));
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Error Unsupported image format")));
}

void TestUiMessages::unreadablePathShowsShortened_data()
{
    QTest::addColumn<QString>("path");
    // What a person reads of it: its start and its end, the same for a path shown whole.
    QTest::addColumn<QString>("readStart");
    QTest::addColumn<QString>("readEnd");

    const QString normal = QStringLiteral("/home/ann/Pictures/Sea 2023/-a \"b\" <c>.jpg");
    // A short path is shown whole, so start and end are the whole path.
    QTest::newRow("normal path") << normal << normal << normal;
    // Folders named with a character written as two code units, where either cut falls inside
    // one.
    QString deep = QStringLiteral("/picture");
    // Each step adds four code units: a slash, a character of one unit and one of two units; the
    // loop runs until the path is at least three times the longest shown length.
    while (deep.size() < 3 * ShownPath::maxLength)
        deep += QStringLiteral("/\u00C5\U0001F5BC");
    // A path exactly at the longest shown length must be shown whole.
    const QString longest = deep.left(ShownPath::maxLength);
    QTest::newRow("at the longest shown whole") << longest << longest << longest;
    deep += QStringLiteral("/a.png");
    // For a longer path the first 100 and last 100 code units must both be read.
    QTest::newRow("deep folders") << deep << deep.left(100) << deep.right(100);
    // Control characters are shown as visible signs, one sign for each: tab, line break and delete
    // each get a different one.
    QTest::newRow("tab and line break") << QStringLiteral("/pictures/a\tb\nc\x7f.png")
                                        << QStringLiteral("/pictures/a\u2192b\u21B5c\uFFFD.png")
                                        << QStringLiteral("/pictures/a\u2192b\u21B5c\uFFFD.png");
    // 4000 line breaks become signs; only three at the start and three before the file name are
    // required, as the middle is cut.
    QTest::newRow("4000 line breaks")
            << QStringLiteral("/pictures/") + QString(4000, QLatin1Char('\n')) +
                       QStringLiteral("holiday.png")
            << QStringLiteral("/pictures/\u21B5\u21B5\u21B5")
            << QStringLiteral("\u21B5\u21B5\u21B5holiday.png");
    QString words = QStringLiteral("/pictures/");
    // The 16-character phrase repeats until the text reaches at least 100000 characters, before
    // the file name is added.
    while (words.size() < 100000)
        words += QStringLiteral("Harbour at dawn ");
    QTest::newRow("100 000 characters")
            << words + QStringLiteral("holiday.png") << QStringLiteral("/pictures/Harbour at dawn")
            << QStringLiteral("at dawn holiday.png");
}

void TestUiMessages::unreadablePathShowsShortened()
{
    // A path named at a start or by a second start that no picture can be read from: the box
    // names it within the screen, however long or however many lines it is.
    QFETCH(QString, path);
    QFETCH(QString, readStart);
    QFETCH(QString, readEnd);

    // The log names the whole path.
    MessageCapture messages;
    SeenBox seen;
    answerBox(1, &seen);
    // The box comes up later through the event loop rather than inside this call, so the case
    // waits for it with QTRY_VERIFY.
    LaunchFile::reportWhenShown(nullptr, path);
    QTRY_VERIFY(seen.shown);
    QTextDocument document;
    document.setHtml(seen.html);
    const QString read = document.toPlainText();
    const QString title = QStringLiteral("Failed to open the specified file:");
    QVERIFY2(read.startsWith(title + QLatin1Char('\n')), qPrintable(read));
    // readStart must appear after the title, and readEnd at or after that point, so the start
    // comes before the end.
    const int shownAt = read.indexOf(readStart);
    QVERIFY2(shownAt > title.size(), qPrintable(read.left(500)));
    QVERIFY2(read.indexOf(readEnd, shownAt) >= shownAt, qPrintable(read.right(500)));
    // The whole text read stays under the title plus the longest shown path plus 20 characters.
    QVERIFY2(read.size() < title.size() + ShownPath::maxLength + 20,
             qPrintable(QString::number(read.size())));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Here the whole frame must lie inside the available screen area, not just its width.
    QVERIFY2(screen.contains(seen.geometry), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(seen.geometry.x())
                                                                .arg(seen.geometry.y())
                                                                .arg(seen.geometry.width())
                                                                .arg(seen.geometry.height())));
    // The log holds the path as given, uncut.
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("Error open file: ") + path));
    // The data tag names the picture with blanks turned into dashes: "deep folders" gives
    // "ui-unreadable-path-deep-folders".
    saveScreenshot(seen.picture,
                   QStringLiteral("ui-unreadable-path-%1")
                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
}

LUMOGRAPH_TEST_MAIN_APP(TestUiMessages, UiApplication)

#include "tst_uimessages.moc"

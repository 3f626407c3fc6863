/*
 * Implements the application's UI controller. It registers the light and dark themes, builds the
 * main window and the modal dialogs over it, and turns each question or error into an HTML message
 * box. Every box text is built by messageHtml, which puts a bold title line above the message.
 * Paths and error texts from outside are HTML-escaped before they go in, and paths also pass
 * through ShownPath first. Most questions return true only for answer 2, the second button; answer
 * 0 means the box was closed without a button.
 */
#include "app/ui.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/printroutine.h"
#include "app/shownpath.h"
#include "dialogs/fileinfodialog.h"
#include "dialogs/newimagedialog.h"
#include "dialogs/savedialog.h"
#include "dialogs/settingsdialog.h"
#include "document/document.h"
#include "service/servicemodewindow.h"
#include "styles/orbstylemanager.h"
#include "theme/animatedicons.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"
#include "toolpanels/findsidebar.h"
#include "tracelogger.h"
#include "widgets/colorselector.h"
#include "widgets/notificationwidget.h"

Ui::Ui(QObject *parent)
    : OrbUi(parent)
{}

Ui *Ui::instance()
{
    return qobject_cast<Ui *>(OrbUi::instance());
}

Ui::~Ui()
{
    TraceLogger trace("Ui::~Ui", QStringLiteral("Delete UI controller"));
}

void Ui::init()
{
    TraceLogger trace("Ui::init", QStringLiteral("Init UI controller"));
    registerThemes(styleManager());
    ColorSelector::setSideBarFinder(&findSideBar);
}

bool Ui::registerThemes(OrbStyleManager *manager)
{
    // The registration order is the order of the theme buttons in the settings.
    manager->registerStyle(new LightStyle(manager));
    // The dark style is kept in a variable so that its id can serve as the restore fallback below.
    auto *dark = new DarkStyle(manager);
    manager->registerStyle(dark);
    const bool restored = manager->restoreSavedStyle(dark->id());
    // The indicator icons take their first colours from the theme just made current.
    AnimatedIcons::registerIcons();
    return restored;
}

void Ui::showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                              const QString &downloadUrl)
{
    // The version and the addresses come from outside: they must show as text, never as markup.
    QString featuresTarget = featuresUrl.toHtmlEscaped();
    // toHtmlEscaped leaves single quotes alone. They are escaped here too, so the address stays
    // inside an attribute even if makeLink quotes it with single quotes.
    featuresTarget.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    const QString message =
            QCoreApplication::translate("Dialog_Update",
                                        "New version of the program is available: <b>%1</b>.")
                    .arg(newVersion.toHtmlEscaped()) +
            QLatin1String("<br>") + QCoreApplication::translate("Dialog_Update", "Read about") +
            QLatin1Char(' ') +
            makeLink(featuresTarget, QCoreApplication::translate("Dialog_Update", "new features"));
    const int answer =
            messageBox(message, QCoreApplication::translate("Dialog_Update", "Update available!"),
                       0, QCoreApplication::translate("Dialog_Update", "Cancel"),
                       QCoreApplication::translate("Dialog_Update", "Download"));
    // Answer 2 is the second button, Download. Cancel or closing the box does nothing.
    if (answer != 2)
        return;
    // downloadUrl is not escaped: it goes to openLinkInSuitableApp, not into the box's text.
    openLinkInSuitableApp(downloadUrl);
    qInfo().noquote() << "#upd";
}

OrbWindow *Ui::createMainWindow()
{
    TraceLogger trace("Ui::createMainWindow", QStringLiteral("Create main window"));
    return new MainWindow();
}

QString Ui::getOpenImageFileName()
{
    return getOpenFileName(QCoreApplication::translate("Dialog_OpenImage", "Open image..."),
                           openImageFilter(), QString());
}

void Ui::showServiceMode()
{
    // m_serviceModeWindow is a QPointer, so it reads null again once the window is destroyed, and
    // the next call builds a new one.
    if (!m_serviceModeWindow)
        m_serviceModeWindow = new ServiceModeWindow(mainWindow());
    m_serviceModeWindow->show();
}

int Ui::showSettings()
{
    // The dialog deletes itself when it closes.
    auto *dialog = new SettingsDialog(mainWindow());
    // translateUi runs before exec, so the texts are set in the current language before the dialog
    // appears.
    dialog->translateUi();
    return dialog->exec(OrbWindow::CenteredOnParent);
}

void Ui::showFileInfo(const QString &path)
{
    // A path that no longer exists opens no dialog and shows no error.
    if (!QFile::exists(path))
        return;
    // Unlike the other dialogs here, this one lives on the stack and is destroyed when the method
    // returns.
    FileInfoDialog dialog(mainWindow());
    dialog.setFile(path);
    dialog.exec(OrbWindow::CenteredOnParent);
}

int Ui::showNewImageDialog(QImage *result)
{
    auto *dialog = new NewImageDialog(result, mainWindow());
    dialog->translateUi();
    // The caller reads the new picture from result only after exec has returned.
    return dialog->exec(OrbWindow::CenteredOnParent);
}

int Ui::showSaveDialog()
{
    auto *dialog = new SaveDialog(mainWindow());
    dialog->translateUi();
    return dialog->exec(OrbWindow::CenteredOnParent);
}

// Questions and errors

namespace {

// An empty caption would get the application's name: the boxes show a blank one.
const char *const uiBoxCaption = " ";
constexpr int uiErrorIcon = 5;
constexpr int uiQuestionIcon = 7;

// Paths and error texts come from outside: a file named "a<b>.png" must not become markup.
QString uiOutsideText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString uiNativePath(const QString &path)
{
    // The order matters. Separators become native first. ShownPath then marks control characters
    // and cuts the middle, counting visible characters. Escaping comes last, so a cut can never
    // split an entity such as "&amp;".
    return uiOutsideText(ShownPath::of(QDir::toNativeSeparators(path)));
}

// The first line of a text written over several lines is the title line, the rest the message.
struct UiTitledText
{
    QString title;
    QString message;
};

UiTitledText uiSplitAtFirstLine(QStringList parts)
{
    // takeFirst needs at least one element, and a split always gives one, even for an empty
    // string. Example: "Reset settings?\n Unsaved changes will be lost." gives the title "Reset
    // settings?" and the message " Unsaved changes will be lost.".
    const QString title = parts.takeFirst();
    return {title, parts.join(QLatin1Char('\n'))};
}

// The error texts name their argument with "%1"; the argument goes below the title line
// instead, so the placeholder is dropped.
QString uiWithoutPlaceholder(QString text)
{
    // Example: "Can't create directory: %1" loses "%1" and then its trailing space, leaving "Can't
    // create directory:".
    return text.remove(QLatin1String("%1")).trimmed();
}

QString uiSpacer(int pixelSize, const char *content)
{
    // The pixel size sets the height of the blank lines the spacer carries: 9 px after a title
    // line, 5 px at the end.
    return QStringLiteral("<span style='font-size:%1px;'>%2</span>")
            .arg(pixelSize)
            .arg(QLatin1String(content));
}

int uiShowBox(OrbUi *ui, const QString &html, int iconType, const QString &button1Text,
              const QString &button2Text = QString())
{
    return ui->messageBox(html, QLatin1String(uiBoxCaption), iconType, button1Text, button2Text);
}

void uiShowError(OrbUi *ui, const QString &title, const QString &message)
{
    // An empty title makes the message itself the bold line, as in the OpenGL error. An empty
    // message shows the title alone, as in the pasted-picture error.
    uiShowBox(ui, Ui::messageHtml(message, title), uiErrorIcon,
              QCoreApplication::translate("Errors", "Ok"));
}

// A question about one file: the text's first line is the title, its other lines and the file's
// path the message. True for the second button.
bool uiAskAboutFile(OrbUi *ui, const QString &text, const QString &path, const QString &no,
                    const QString &yes)
{
    QStringList parts = text.split(QLatin1Char('\n'));
    // The path becomes the last line, so it always lands in the message. For askRemoveFile the
    // title is "The file will be deleted from disk." and the message is " Are you sure you want to
    // continue?", a line break, then the path.
    parts.append(uiNativePath(path));
    const UiTitledText titled = uiSplitAtFirstLine(parts);
    return uiShowBox(ui, Ui::messageHtml(titled.message, titled.title), uiQuestionIcon, no, yes) ==
           2;
}

// Sets the flag, when asked for, to whether the box was closed without a button.
bool uiAnswerOrClosed(int answer, bool *closed)
{
    if (closed)
        *closed = answer == 0;
    return answer == 2;
}

} // namespace

QString Ui::titleSpan(const QString &text)
{
    // Fixed at 16 px and weight 600. The text goes in unescaped, so anything from outside must be
    // escaped before it reaches here.
    return QStringLiteral("<span style='font-size:%1px; font-weight:%2;'>%3</span>")
            .arg(16)
            .arg(600)
            .arg(text);
}

QString Ui::messageHtml(const QString &message, const QString &title)
{
    const bool hasTitle = !title.isEmpty() && title != QLatin1String(" ");
    QString html;
    // Example: title "Undo steps removed" plus a message gives the bold title, a 9 px spacer with
    // two line breaks, the message, and a 5 px closing spacer.
    if (!message.isEmpty() && hasTitle) {
        html = titleSpan(title) + uiSpacer(9, "<br>&nbsp;<br>") + message +
               uiSpacer(5, "<br>&nbsp;");
    } else if (!message.isEmpty()) {
        html = titleSpan(message) + uiSpacer(5, "<br>&nbsp;");
    } else if (hasTitle) {
        html = titleSpan(title) + uiSpacer(5, "<br>&nbsp;");
    } else {
        qCritical() << "Invalid params! Message and title both are empty.";
        return QString();
    }
    // The replacement runs over the finished HTML, so a "\n" in the title, the message or an error
    // text becomes "<br>". The spacers contain no "\n" and stay unchanged.
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

bool Ui::askFlattenCollage(bool *closed)
{
    const QString text = QCoreApplication::translate(
            "Dialog_Flatten_Collage",
            "Do you want to apply collagetool changes and flatten image?");
    // The text has no line break, so it goes in whole as the message and shows as the bold line.
    const int answer = uiShowBox(this, messageHtml(text, QString()), uiQuestionIcon,
                                 QCoreApplication::translate("Dialog_Flatten_Collage", "No"),
                                 QCoreApplication::translate("Dialog_Flatten_Collage", "Yes"));
    return uiAnswerOrClosed(answer, closed);
}

bool Ui::askRemoveFile(const QString &path)
{
    return uiAskAboutFile(this,
                          QCoreApplication::translate("Dialog_RemoveFile",
                                                      "The file will be deleted from disk.\n Are "
                                                      "you sure you want to continue?"),
                          path, QCoreApplication::translate("Dialog_RemoveFile", "No"),
                          QCoreApplication::translate("Dialog_RemoveFile", "Yes"));
}

bool Ui::askFlattenBlur(bool *closed)
{
    // The first line becomes the title; the two lines after it are joined back with "\n" as the
    // message.
    const UiTitledText text = uiSplitAtFirstLine(
            QCoreApplication::translate(
                    "Dialog_Flatten_Blur",
                    "There are objects (texts, stickers, etc) that are not flatten.\nIf you want "
                    "to blur image containing all the objects then it\nis recommended to flatten "
                    "image. Otherwise, you will be able to blur background ONLY.")
                    .split(QLatin1Char('\n')));
    const int answer =
            uiShowBox(this, messageHtml(text.message, text.title), uiQuestionIcon,
                      QCoreApplication::translate("Dialog_Flatten_Blur", "BLUR BACKGROUND ONLY"),
                      QCoreApplication::translate("Dialog_Flatten_Blur", "FLATTEN IMAGE"));
    return uiAnswerOrClosed(answer, closed);
}

bool Ui::askOverwriteFile(const QString &path)
{
    const QString title =
            QCoreApplication::translate("Dialog_SaveImage_Overwrite", "Overwrite existing file?");
    // The shortened, escaped path alone is the message, shown below the title line.
    return uiShowBox(this, messageHtml(uiNativePath(path), title), uiQuestionIcon,
                     QCoreApplication::translate("Dialog_SaveImage_Overwrite", "No"),
                     QCoreApplication::translate("Dialog_SaveImage_Overwrite", "Overwrite")) == 2;
}

bool Ui::askRotateDamagedFile(const QString &path)
{
    // The path that uiAskAboutFile appends goes on its own line after the second line's colon.
    return uiAskAboutFile(this,
                          QCoreApplication::translate("Dialog_RotateDamagedFile",
                                                      "The file is damaged or incomplete. Rotate "
                                                      "it anyway?\nOnly the part that could be "
                                                      "read is kept:"),
                          path, QCoreApplication::translate("Dialog_RotateDamagedFile", "No"),
                          QCoreApplication::translate("Dialog_RotateDamagedFile", "Rotate"));
}

bool Ui::askResetAll()
{
    const QString text = QCoreApplication::translate("Dialog_Reset_All",
                                                     "All changes will be cancelled. Proceed?");
    return uiShowBox(this, messageHtml(text, QString()), uiQuestionIcon,
                     QCoreApplication::translate("Dialog_Reset_All", "No"),
                     QCoreApplication::translate("Dialog_Reset_All", "Yes")) == 2;
}

bool Ui::askResetCollage()
{
    const UiTitledText text = uiSplitAtFirstLine(
            QCoreApplication::translate("Dialog_Reset_Collage",
                                        "Reset settings?\n Unsaved changes will be lost.")
                    .split(QLatin1Char('\n')));
    return uiShowBox(this, messageHtml(text.message, text.title), uiQuestionIcon,
                     QCoreApplication::translate("Dialog_Reset_Collage", "No"),
                     QCoreApplication::translate("Dialog_Reset_Collage", "Yes")) == 2;
}

bool Ui::askSaveOnNewImage(bool *closed)
{
    const QString text = QCoreApplication::translate("Dialog_MaybeSave_OnNewImage",
                                                     "There are unsaved changes. Save?");
    const int answer = uiShowBox(this, messageHtml(text, QString()), uiQuestionIcon,
                                 QCoreApplication::translate("Dialog_MaybeSave_OnNewImage", "No"),
                                 QCoreApplication::translate("Dialog_MaybeSave_OnNewImage", "Yes"));
    return uiAnswerOrClosed(answer, closed);
}

bool Ui::askSaveOnQuit(bool *answered)
{
    const QString text =
            QCoreApplication::translate("Dialog_MaybeSave_OnQuit", "Save image before exit?");
    const int answer = uiShowBox(this, messageHtml(text, QString()), uiQuestionIcon,
                                 QCoreApplication::translate("Dialog_MaybeSave_OnQuit", "Quit"),
                                 QCoreApplication::translate("Dialog_MaybeSave_OnQuit", "Save"));
    // Unlike the closed flags elsewhere, answered is true for either button, Quit or Save, and
    // false only when the box was closed.
    if (answered)
        *answered = answer != 0;
    return answer == 2;
}

int Ui::askSaveOverwrite(QLatin1String settingsKey)
{
    // The result is NotificationWidget's own answer for three buttons. settingsKey is passed on
    // together with the "Don't show again" text.
    return NotificationWidget::execRemembered(
            mainWindow(),
            QCoreApplication::translate("Dialog_Save_Overwrite",
                                        "Changes will be saved to the original file.\nIf you "
                                        "want to save to another file choose Save as option"),
            QCoreApplication::translate("Dialog_Save_Overwrite", "Cancel"),
            QCoreApplication::translate("Dialog_Save_Overwrite", "Save as..."),
            QCoreApplication::translate("Dialog_Save_Overwrite", "Save to original file"),
            settingsKey, QCoreApplication::translate("Dialog_Save_Overwrite", "Don't show again"));
}

void Ui::showCreateDirectoryError(const QString &path)
{
    uiShowError(this,
                uiWithoutPlaceholder(
                        QCoreApplication::translate("Errors", "Can't create directory: %1")),
                uiNativePath(path));
}

void Ui::showDeleteFileError(const QString &error)
{
    // The error text is only escaped, not passed through ShownPath, so it is never shortened. Its
    // line breaks still become "<br>".
    uiShowError(this,
                uiWithoutPlaceholder(QCoreApplication::translate(
                        "Errors", "Failed to delete the specified file. Error: %1")),
                uiOutsideText(error));
}

void Ui::showFileNotFoundError(const QString &path)
{
    uiShowError(this,
                uiWithoutPlaceholder(QCoreApplication::translate(
                        "Errors", "The specified file could not be found: %1")),
                uiNativePath(path));
}

void Ui::showOpenFileError(const QString &path)
{
    uiShowError(this, QCoreApplication::translate("Errors", "Failed to open the specified file:"),
                uiNativePath(path));
}

void Ui::showDamagedFileWarning(const QString &path)
{
    uiShowError(this,
                QCoreApplication::translate("Errors", "The file is damaged or incomplete. Only the "
                                                      "part that could be read is shown:"),
                uiNativePath(path));
}

void Ui::showPastedPictureError()
{
    uiShowError(
            this,
            QCoreApplication::translate("Errors", "Failed to open the picture on the clipboard."),
            QString());
}

void Ui::showDamagedPastedPictureWarning()
{
    uiShowError(
            this,
            QCoreApplication::translate("Errors",
                                        "The picture on the clipboard is damaged or incomplete."),
            QCoreApplication::translate("Errors", "Only the part that could be read is shown."));
}

void Ui::showSaveFileError(const QString &error)
{
    // Example: "File save error:  %1" becomes "File save error:"; trimmed removes both spaces
    // before the placeholder.
    uiShowError(this,
                uiWithoutPlaceholder(QCoreApplication::translate("Errors", "File save error:  %1")),
                uiOutsideText(error));
}

void Ui::showRotateFileError(const QString &path, const QString &error)
{
    // The path and the error text go on separate lines of the message.
    uiShowError(this,
                QCoreApplication::translate("Errors", "Failed to rotate the specified file. It "
                                                      "is left unchanged:"),
                uiNativePath(path) + QLatin1Char('\n') + uiOutsideText(error));
}

void Ui::showOpenGLNotSupportedError()
{
    uiShowError(
            this, QString(),
            QCoreApplication::translate(
                    "Errors",
                    "OpenGL version 1.2 is not supported.\n Some features will not be available"));
}

void Ui::showUndoStepDroppedError()
{
    uiShowError(this, QCoreApplication::translate("Errors", "Undo steps removed"),
                QCoreApplication::translate(
                        "Errors", "A picture kept for undo could not be read back from the cache "
                                  "folder. The steps that needed it were removed from the "
                                  "history; the picture stays as it is."));
}

// Printing

void Ui::printFile(const QString &path)
{
    // The path is joined to the "Print Preview" text with nothing between them.
    PrintRoutine::ofFile(path).exec(
            mainWindow(), QCoreApplication::translate("Dialog_Print", "Print Preview") + path);
}

void Ui::printDocument()
{
    const Application *application = Application::instance();
    const Document *document = application ? application->document() : nullptr;
    // Returns with no message when there is no Application instance or no document.
    if (!document)
        return;
    PrintRoutine::ofCurrentDocument().exec(
            mainWindow(),
            QCoreApplication::translate("Dialog_Print", "Print Preview") + document->filePath());
}

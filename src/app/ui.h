// The application's UI controller: the framework's UI hub specialised for the picture editor.
// Registers the themes, creates the main window, and offers the open-image dialog, the update
// prompt and the service-mode window. Reached through OrbUi::instance.
#pragma once

#include <QLatin1String>
#include <QPointer>
#include <QString>

#include "orbui.h"

class OrbStyleManager;
class QImage;
class ServiceModeWindow;

class Ui : public OrbUi
{
    Q_OBJECT

public:
    explicit Ui(QObject *parent = nullptr);
    ~Ui() override;

    // The application's controller; null while the hub is the framework's own or absent.
    static Ui *instance();

    // Registers the light and the dark theme, restores the saved one (else the dark one) and
    // registers the animated indicator icons.
    void init() override;
    // The light and the dark theme, the saved one restored (else the dark one), and the animated
    // indicator icons; false when no saved theme was restored. Also for tests without init.
    static bool registerThemes(OrbStyleManager *manager);
    void showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                              const QString &downloadUrl) override;
    OrbWindow *createMainWindow() override;

    // The one filter of every dialog that picks a picture to read: every format the image reader
    // knows.
    static QString openImageFilter();
    // The modal open-image dialog with that filter; empty when the user cancels. Callable from any
    // thread.
    QString getOpenImageFileName();
    // Created over the main window on the first call, shown again afterwards.
    void showServiceMode();

    // Modal dialogs over the main window; each returns its dialog's result.
    int showSettings();
    // Nothing for a path that no longer exists.
    void showFileInfo(const QString &path);
    // The dialog fills the caller's image with the new picture.
    int showNewImageDialog(QImage *result);
    // 2 or more: the picture was saved; 0 or 1: cancelled.
    int showSaveDialog();

    // Questions and errors: modal boxes over the active or main window. Paths and error texts
    // are shown as typed, never as markup. A question is true only for its positive answer; a
    // box closed without a button answers false.
    // closed: set when the box was closed without a button, cleared otherwise.
    bool askFlattenCollage(bool *closed = nullptr);
    bool askRemoveFile(const QString &path);
    // closed: as for askFlattenCollage.
    bool askFlattenBlur(bool *closed = nullptr);
    bool askOverwriteFile(const QString &path);
    bool askResetAll();
    bool askResetCollage();
    // closed: as for askFlattenCollage.
    bool askSaveOnNewImage(bool *closed = nullptr);
    // answered: set when either button was chosen, cleared when the box was closed.
    bool askSaveOnQuit(bool *answered = nullptr);
    // 0 or 1: cancel; 2: save under another name; 3: save to the original file. A ticked
    // "Don't show again" keeps 2 or 3 under the key and answers with it from then on.
    int askSaveOverwrite(QLatin1String settingsKey);

    void showCreateDirectoryError(const QString &path);
    void showDeleteFileError(const QString &error);
    void showFileNotFoundError(const QString &path);
    void showOpenFileError(const QString &path);
    // The picture opens, but its data is damaged or incomplete: only part of it could be read.
    void showDamagedFileWarning(const QString &path);
    void showSaveFileError(const QString &error);
    void showOpenGLNotSupportedError();
    // Undo steps whose picture could not be read back were left out of the history.
    void showUndoStepDroppedError();

    // The rich text of a box: the title line bold and large with the message below it; a
    // message without a title line is itself the bold line. Line breaks become "<br>". Both
    // empty (a single blank counts as no title line) is an error and gives an empty text.
    static QString messageHtml(const QString &message, const QString &title);
    static QString titleSpan(const QString &text);

    // Printing: Qt's print preview of one landscape page with the picture as large as the page
    // allows, centred. The file is read again at each paint request; an unreadable one leaves
    // the page blank.
    void printFile(const QString &path);
    // The current picture rendered flat; nothing happens without an open picture.
    void printDocument();

private:
    QPointer<ServiceModeWindow> m_serviceModeWindow;
};

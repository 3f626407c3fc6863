// The application's UI controller: the framework's UI hub specialised for the picture editor.
// Registers the themes, creates the main window, and offers the open-image dialog, the update
// prompt and the service-mode window. Reached through OrbUi::instance.
#pragma once

#include <QLatin1String>
#include <QPointer>
#include <QString>

#include "core/uidialogs.h"
#include "orbui.h"

class OrbStyleManager;
class QImage;
class ServiceModeWindow;

class Ui : public OrbUi, public UiDialogs
{
    Q_OBJECT
    Q_INTERFACES(UiDialogs)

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

    QString getOpenImageFileName() override;
    // Created over the main window on the first call, shown again afterwards.
    void showServiceMode();

    // Modal dialogs over the main window; each returns its dialog's result.
    int showSettings();
    void showFileInfo(const QString &path) override;
    // The dialog fills the caller's image with the new picture.
    int showNewImageDialog(QImage *result);
    // 2 or more: the picture was saved; 0 or 1: cancelled.
    int showSaveDialog();

    // The questions and error messages.
    bool askFlattenCollage(bool *closed = nullptr) override;
    bool askRemoveFile(const QString &path) override;
    bool askFlattenBlur(bool *closed = nullptr) override;
    bool askOverwriteFile(const QString &path) override;
    bool askRotateDamagedFile(const QString &path) override;
    bool askResetAll() override;
    bool askResetCollage() override;
    bool askSaveOnNewImage(bool *closed = nullptr) override;
    bool askSaveOnQuit(bool *answered = nullptr) override;
    int askSaveOverwrite(QLatin1String settingsKey) override;
    void showCreateDirectoryError(const QString &path) override;
    void showDeleteFileError(const QString &error) override;
    void showFileNotFoundError(const QString &path) override;
    void showOpenFileError(const QString &path) override;
    void showDamagedFileWarning(const QString &path) override;
    void showPastedPictureError() override;
    void showDamagedPastedPictureWarning() override;
    void showSaveFileError(const QString &error) override;
    void showRotateFileError(const QString &path, const QString &error) override;
    void showOpenGLNotSupportedError() override;
    void showUndoStepDroppedError() override;

    // The rich text of a box: the title line bold and large with the message below it; a
    // message without a title line is itself the bold line. Line breaks become "<br>". Both
    // empty (a single blank counts as no title line) is an error and gives an empty text.
    static QString messageHtml(const QString &message, const QString &title);
    static QString titleSpan(const QString &text);

    void printFile(const QString &path) override;
    // The current picture rendered flat in the same print preview; nothing happens without an
    // open picture.
    void printDocument();

private:
    QPointer<ServiceModeWindow> m_serviceModeWindow;
};

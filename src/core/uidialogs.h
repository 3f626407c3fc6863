// The questions, messages and dialogs of the application's UI controller, as the floors below
// the application ask for them. The controller implements it; reached through the framework's
// UI hub.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QtPlugin>

class UiDialogs
{
public:
    // The running UI hub when it offers these dialogs; null while the hub is the framework's own
    // or absent.
    static UiDialogs *instance();

    // The one filter of every dialog that picks a picture to read: every format the image reader
    // knows.
    static QString openImageFilter();
    // The modal open-image dialog with that filter; empty when the user cancels. Callable from any
    // thread.
    virtual QString getOpenImageFileName() = 0;
    // Nothing for a path that no longer exists.
    virtual void showFileInfo(const QString &path) = 0;
    // Qt's print preview of one landscape page with the picture as large as the page allows,
    // centred. The file is read again at each paint request; an unreadable one leaves the page
    // blank.
    virtual void printFile(const QString &path) = 0;

    // Questions and errors: modal boxes over the active or main window. Paths and error texts
    // are shown as typed, never as markup. A question is true only for its positive answer; a
    // box closed without a button answers false.
    // closed: set when the box was closed without a button, cleared otherwise.
    virtual bool askFlattenCollage(bool *closed = nullptr) = 0;
    virtual bool askRemoveFile(const QString &path) = 0;
    // closed: as for askFlattenCollage.
    virtual bool askFlattenBlur(bool *closed = nullptr) = 0;
    virtual bool askOverwriteFile(const QString &path) = 0;
    // Before a file whose data is damaged or incomplete is rewritten turned, keeping only the
    // part that could be read.
    virtual bool askRotateDamagedFile(const QString &path) = 0;
    virtual bool askResetAll() = 0;
    virtual bool askResetCollage() = 0;
    // closed: as for askFlattenCollage.
    virtual bool askSaveOnNewImage(bool *closed = nullptr) = 0;
    // answered: set when either button was chosen, cleared when the box was closed.
    virtual bool askSaveOnQuit(bool *answered = nullptr) = 0;
    // 0 or 1: cancel; 2: save under another name; 3: save to the original file. A ticked
    // "Don't show again" keeps 2 or 3 under the key and answers with it from then on.
    virtual int askSaveOverwrite(QLatin1String settingsKey) = 0;

    virtual void showCreateDirectoryError(const QString &path) = 0;
    virtual void showDeleteFileError(const QString &error) = 0;
    virtual void showFileNotFoundError(const QString &path) = 0;
    virtual void showOpenFileError(const QString &path) = 0;
    // The picture opens, but its data is damaged or incomplete: only part of it could be read.
    virtual void showDamagedFileWarning(const QString &path) = 0;
    // The same two for a picture that came as data from the clipboard, which has no file to name.
    virtual void showPastedPictureError() = 0;
    virtual void showDamagedPastedPictureWarning() = 0;
    virtual void showSaveFileError(const QString &error) = 0;
    // A picture file could not be turned in place and stays as it was.
    virtual void showRotateFileError(const QString &path, const QString &error) = 0;
    virtual void showOpenGLNotSupportedError() = 0;
    // Undo steps whose picture could not be read back were left out of the history.
    virtual void showUndoStepDroppedError() = 0;

protected:
    ~UiDialogs() = default;
};

#define UiDialogs_iid "com.marlow.lumograph.UiDialogs"
Q_DECLARE_INTERFACE(UiDialogs, UiDialogs_iid)

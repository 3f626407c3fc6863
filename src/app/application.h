// The picture editor's application object: owns the current document, the offscreen effect
// engine, the recent-files model and the image name cache, creates the UI controller and wires
// the update check, the diagnostics report and the start-up usage events.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/services.h"
#include "orbapplication.h"

class AbstractTool;
class Document;
class ImageCash;
class QCloseEvent;
class OpenGLContext;
class RecentsModel;

class Application : public OrbApplication, public Services
{
    Q_OBJECT

public:
    // Builds the effect engine; may throw. Tests put in one that fails.
    using OpenGLContextFactory = std::function<std::unique_ptr<OpenGLContext>()>;

    Application(int &argc, char **argv);
    ~Application() override;

    // The running application object; null while none of this type exists (tests that use a
    // plain QApplication).
    static Application *instance();

    // False only when the effect engine cannot be built; the event loop must not run then.
    bool init() override;
    OrbUi *createUi() override;

    // The effect-engine step of init, also for tools and tests that run without init: builds
    // the engine through the factory, replacing one that exists. On failure logs, shows the
    // native error box and returns false.
    bool createOpenGLContext();
    // An empty factory restores the real one.
    static void setOpenGLContextFactory(OpenGLContextFactory factory);

    Document *createDocument();
    Document *document() const override;
    // Null before the engine step ran and when it failed.
    OpenGLContext *openGLContext() const override;
    RecentsModel *recentsModel() const override;
    // Created with the application as parent on the first call.
    ImageCash *imageCash() override;

    void setProductId(const QString &productId);
    void setMachineId(const QString &machineId);
    QString machineId() const;
    QString downloadUrl() const;

    // The absolute path of the first argument that is an existing regular file an image reader
    // can read; empty when there is none.
    static QString commandLineFile();

    // Creates the updater and runs its first check 5 s later when the check is enabled.
    void setupUpdater(const QString &productId, const QString &checkUrl,
                      const QString &newFeaturesUrl, const QString &downloadUrl);
    // Logs the first-run or language events and schedules the executable fingerprint.
    void sendStartupMetrics();
    // Logs the MD5 digest of the executable as the "ha" usage event.
    static void sendExecutableHash();

    // File commands on the one picture and the guards that keep unsaved work.
    // Open: an empty path asks for one.
    void open(const QString &path = QString()) override;
    void openFile(const QString &path, bool temporary);
    void newFile();
    void newFromClipboard();
    // Save: the overwrite question, or the save dialog for a picture that has no file yet.
    void saveFile();
    // True only when the file was written.
    bool saveFile(const QString &path, const char *format, int quality) override;
    void saveAs();
    bool saveProject(const QString &path, const char *format, int quality);
    void copyToClipboard();
    void flatten();
    // The main window's close: leaves the event accepted when closing may go on.
    void close(QCloseEvent *event);
    // Whether a close went on: one accepted before the event loop runs asked Qt to quit too
    // early to be heard.
    bool closeAccepted() const;
    // True when the caller may go on.
    bool maybeSave();
    // True when the user closed the question without an answer.
    bool maybeApplyCollage();
    // False refuses the switch to the panel.
    bool changeTool(AbstractTool *panel);

    // A path sent by a second start of the program. Only an absolute path of a readable image
    // opens; an existing file or folder no picture can be read from is reported in the window,
    // anything else only logged.
    void handleInstanceMessage(const QString &message);
    // Hand-overs that arrive from hold until release wait, in their order: a start holds them
    // while it has no window to show them in yet.
    void holdHandOvers();
    void releaseHandOvers();

    void processSplashEvents() override;

signals:
    void updateAvailable();
    void fileChanged(QString path);
    void projectCreated(QString path);
    void projectSaved(QString path);
    // The picture now edits another file (Document::filePathChanged).
    void filePathChanged(QString path);
    // The file could not be read; the picture on screen stays.
    void openFailed(QString path);
    void openGallery(QString path);

private:
    class Private;
    Private *d;
};

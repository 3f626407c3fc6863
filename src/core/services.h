// The application as the floors below it reach it: the open document, the effect engine, the
// image name cache, the recent files, the file commands that pages and dialogs start and the
// start-up splash. The application object installs itself while it lives; a test may install
// objects of its own.
#pragma once

#include <QString>
#include <QStringList>

class Document;
class ImageCash;
class OpenGLContext;
class RecentsModel;

class Services
{
public:
    // The installed services; null while none are (tests on a plain application).
    static Services *instance();
    // Null removes them; the caller keeps ownership.
    static void install(Services *services);

    // The one open document; null until the first is created.
    virtual Document *document() const = 0;
    // Null before the engine was built and when that failed.
    virtual OpenGLContext *openGLContext() const = 0;
    virtual RecentsModel *recentsModel() const = 0;
    // Created on the first call.
    virtual ImageCash *imageCash() = 0;

    // Open: an empty path asks for one.
    virtual void open(const QString &path = QString()) = 0;
    // True only when the file was written.
    virtual bool saveFile(const QString &path, const char *format, int quality) = 0;

    // Lets the splash animate between long steps of start-up work; at most about 30 passes a
    // second, and nothing once the splash is gone.
    virtual void processSplashEvents() = 0;

    // The suffixes of every format the image reader knows, and the same as name filters ("*.png").
    static QStringList supportedImageSuffixes();
    static QStringList imageNameFilters();

protected:
    ~Services() = default;
};

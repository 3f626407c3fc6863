// Placeholder until the application object lands: only what the image cache, the canvas, the
// layers and the collage cells need.
#pragma once

#include <QStringList>
#include <memory>

#include "orbapplication.h"

class Document;
class ImageCash;
class OpenGLContext;
class Ui;

class Application : public OrbApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // The running application object; null while none of this type exists (tests that use a
    // plain QApplication).
    static Application *instance();

    // Every format the image reader knows, as suffixes ("png") and as name filters ("*.png").
    static QStringList supportedImageSuffixes();
    static QStringList imageNameFilters();

    // Created with the application as parent on the first call.
    ImageCash *imageCash();
    // The one offscreen effect engine; created on the first call until start-up creates it.
    OpenGLContext *openGLContext();

    // The UI controller; created with the application as parent on the first call.
    Ui *ui();

    // The one open document; null until the first is created. A new one replaces the old.
    Document *document() const;
    Document *createDocument();

private:
    ImageCash *m_imageCash = nullptr;
    Ui *m_ui = nullptr;
    std::unique_ptr<Document> m_document;
    // Declared last: at exit the effect engine goes first, then the document.
    std::unique_ptr<OpenGLContext> m_openGLContext;
};

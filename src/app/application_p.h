// The application object's private record, shared by the files that implement Application.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "app/application.h"
#include "app/modalwait.h"

class AbstractTool;
class Document;
class ImageCash;
class OpenGLContext;
class OrbSettings;
class RecentsModel;
class Updater;

class Application::Private
{
public:
    explicit Private(Application *q);
    ~Private();

    void connectDocument(Document *doc);
    void checkForUpdate();
    void onUpdaterEnabledChanged(bool enabled);
    void onNewVersion(const QString &version, const QString &featuresUrl,
                      const QString &downloadPage);

    Application *q;
    RecentsModel *recentsModel = nullptr;
    // The Collage Maker's panel while it is the selected tool; its pending collage is applied
    // or dropped before work that would lose it.
    QPointer<AbstractTool> pendingTool;
    bool closeAccepted = false;
    ImageCash *imageCash = nullptr;
    QString productId;
    QString machineId;
    QString newFeaturesUrl;
    QString downloadUrl;
    QPointer<Updater> updater;
    QPointer<OrbSettings> updaterSettings;
    bool checkedInThisRun = false;
    std::unique_ptr<Document> document;
    std::unique_ptr<OpenGLContext> openGLContext;
    // Hand-overs from a second start wait while a question or dialog is up.
    ModalWait handOvers;
    // Counts the pictures handed over: of those that waited, only the last shows.
    quint64 pictureHandOvers = 0;
};

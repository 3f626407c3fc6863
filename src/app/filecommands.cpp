// The file commands on the one open picture and the guards that keep unsaved work.
#include "app/application.h"
#include "app/application_p.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMimeData>

#include "app/busycursor.h"
#include "app/imagefilewriter.h"
#include "app/ui.h"
#include "canvas/renderengine.h"
#include "core/mimeformats.h"
#include "core/openfileerror.h"
#include "core/pastedpicture.h"
#include "core/picturefileintake.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "dialogs/savedialog.h"
#include "document/document.h"
#include "document/flatpicture.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "toolpanels/collagetool.h"
#include "tracelogger.h"

namespace {

// Compared as the files they name, so that another spelling of the same path counts; a path that
// names nothing is the same as no other.
bool commandsSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool commandsSameTemplate(const Collage::Setting &a, const Collage::Setting &b)
{
    return a.preview == b.preview;
}

// Creates the folder with its parents when missing; false when it cannot be made.
bool commandsMakeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    qInfo() << "create dir" << folder;
    return QDir().mkpath(folder);
}

// A relative folder would follow whatever the working folder happens to be.
QString commandsNewPictureFolder()
{
    const SettingsProvider *settings = SettingsProvider::instance();
    const QString folder = settings ? settings->homePath() : defaultPicturesFolder();
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
        return folder;
    qWarning() << "Folder for new images is not absolute, using the default:" << folder;
    return defaultPicturesFolder();
}

// Writes a new picture as the hidden file a new document starts from; empty when it cannot.
QString commandsWriteNewPicture(const QImage &image)
{
    const QString folder = commandsNewPictureFolder();
    if (!commandsMakeFolder(folder)) {
        qWarning().noquote() << QLatin1String("Error creat dir:\t") +
                                        QFileInfo(folder).absoluteFilePath();
        return QString();
    }
    const QString path = uniqueFileName(
            folder + QLatin1String("/New_image_") +
            QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QLatin1String(".png"));
    QString error;
    if (!writeImageFile(path, image, nullptr, -1, &error)) {
        qWarning() << "Save error:" << error << "in path:" << path;
        return QString();
    }
    setHiddenAttribute(path);
    return path;
}

// A picture file named in the clipboard's text wins over a picture on it. Null when there is
// neither; a refused or damaged one is reported.
QImage commandsClipboardPicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return QImage();
    const QString path = data->hasText() ? localFileFromText(data->text()) : QString();
    if (!path.isEmpty()) {
        QString error;
        const QImage picture = PictureFileIntake::read(path, &error);
        if (!picture.isNull())
            return picture;
        reportOpenFileError(path, error);
        return QImage();
    }
    const PastedPicture pasted(data);
    pasted.report();
    return pasted.image();
}

// Whether the current picture may be replaced: unchanged, or its changes saved or given up.
bool commandsMayReplace(Application *app)
{
    const Document *doc = app->document();
    return !doc || !doc->isModified() || app->maybeSave();
}

// A JPEG written over its file keeps the quality the save dialog starts at. PNG would read the
// number as a weaker compression and only grow; the others have no quality.
int commandsOverwriteQuality(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    return jpeg ? SaveDialog::DefaultQuality : -1;
}

bool commandsHasMainStack(Document *doc)
{
    return doc && doc->undoHistory() && doc->undoHistory()->mainStack();
}

} // namespace

void Application::open(const QString &path)
{
    if (!commandsMayReplace(this))
        return;
    QString chosen = path;
    if (chosen.isEmpty()) {
        Ui *ui = Ui::instance();
        chosen = ui ? ui->getOpenImageFileName() : QString();
        if (chosen.isEmpty())
            return;
    }
    openFile(chosen, false);
}

void Application::openFile(const QString &path, bool temporary)
{
    TraceLogger trace("Application::openFile", QLatin1String("Open document: ") + path);
    qInfo() << "crate new project:" << path;
    // A large photo takes a moment to read while the old picture stays on screen.
    BusyCursor busy;
    // Read first: a file that cannot be read leaves the current picture and its file as they are.
    // Saving what could be read of a damaged one would make the damage permanent: the user hears
    // of it before it shows.
    QString error;
    const QImage image = PictureFileIntake::read(path, &error);
    if (image.isNull()) {
        reportOpenFileError(path, error);
        emit openFailed(path);
        return;
    }
    Document *doc = document();
    if (!doc)
        doc = createDocument();
    // Opened as a picture of its own, the hidden file stays; any other goes with the project that
    // could return to it.
    else if (commandsSameFile(doc->filePath(), path))
        doc->setTemporaryFile(false);
    emit fileChanged(path);
    doc->createProject(path, image, temporary);
    if (const QGraphicsScene *scene = doc->renderEngine()) {
        const QList<QGraphicsView *> views = scene->views();
        if (!views.isEmpty())
            busy.keepUntilPainted(views.constFirst()->viewport());
    }
}

void Application::newFile()
{
    TraceLogger trace("Application::newFile", QStringLiteral("New document"));
    if (!commandsMayReplace(this))
        return;
    Ui *ui = Ui::instance();
    if (!ui)
        return;
    QImage image;
    ui->showNewImageDialog(&image);
    if (image.isNull())
        return;
    const QString path = commandsWriteNewPicture(image);
    if (!path.isEmpty())
        openFile(path, true);
}

void Application::newFromClipboard()
{
    TraceLogger trace("Application::newFromClipboard", QStringLiteral("New document"));
    if (!commandsMayReplace(this))
        return;
    const QImage image = commandsClipboardPicture();
    if (image.isNull())
        return;
    const QString path = commandsWriteNewPicture(image);
    if (!path.isEmpty())
        openFile(path, true);
}

void Application::saveFile()
{
    TraceLogger trace("Application::saveFile", QStringLiteral("Save document"));
    Document *doc = document();
    Ui *ui = Ui::instance();
    if (!doc || !ui)
        return;
    // A new picture has no file of its own to overwrite.
    if (doc->isTemporaryFile()) {
        ui->showSaveDialog();
        return;
    }
    if (ui->askOverwriteFile(doc->filePath()))
        saveProject(QString(), nullptr, commandsOverwriteQuality(doc->filePath()));
}

bool Application::saveFile(const QString &path, const char *format, int quality)
{
    TraceLogger trace("Application::saveFile", QStringLiteral("Save document"));
    return saveProject(path, format, quality);
}

void Application::saveAs()
{
    if (Ui *ui = Ui::instance())
        ui->showSaveDialog();
}

bool Application::saveProject(const QString &path, const char *format, int quality)
{
    qInfo() << "Save Project:" << path;
    Document *doc = document();
    if (!doc)
        return false;
    const QImage picture = FlatPicture::of(*doc);
    if (picture.isNull()) {
        qWarning() << "Pixmap is NULL";
        return false;
    }
    const QString target = path.isEmpty() ? doc->filePath() : path;
    Ui *ui = Ui::instance();
    const QString folder = QFileInfo(target).absolutePath();
    if (!commandsMakeFolder(folder)) {
        if (ui)
            ui->showCreateDirectoryError(folder);
        return false;
    }
    QString error;
    if (!writeImageFile(target, picture, format, quality, &error)) {
        if (ui)
            ui->showSaveFileError(error);
        qWarning() << "Save error!" << error;
        return false;
    }
    clearHiddenAttribute(target);
    qInfo() << "Save" << QFileInfo(target).fileName();
    // Only now that the target holds the picture may its temporary file go, and only once nothing
    // can return to it (the collage's other side, a flattening's undo); the target itself stays
    // as the user's file.
    if (commandsSameFile(doc->filePath(), target))
        doc->setTemporaryFile(false);
    // Clean for the file just written, which the document names from now on.
    doc->setFilePath(target);
    doc->undoHistory()->setSaved();
    emit projectSaved(target);
    return true;
}

void Application::copyToClipboard()
{
    TraceLogger trace("Application::copyToClipboard", QStringLiteral("Save document"));
    const Document *doc = document();
    if (!doc)
        return;
    const QPixmap pixmap = doc->renderToPixmap(QRectF());
    if (!pixmap.isNull())
        QGuiApplication::clipboard()->setPixmap(pixmap, QClipboard::Clipboard);
}

void Application::flatten()
{
    TraceLogger trace("Application::flatten", QStringLiteral("Save document"));
    if (Document *doc = document())
        doc->undoHistory()->pushFlatten();
}

void Application::close(QCloseEvent *event)
{
    TraceLogger trace("Application::close", QStringLiteral("Close application"));
    Document *doc = document();
    if (doc && doc->isModified()) {
        Ui *ui = Ui::instance();
        bool answered = false;
        const bool save = ui && ui->askSaveOnQuit(&answered);
        // Quitting goes on only once the picture is really written.
        if (!answered || (save && ui->showSaveDialog() < 2)) {
            event->ignore();
            return;
        }
    }
    // A second start that raced the close is the user's later request: its picture shows and
    // the window stays. Otherwise no hand-over is taken from here on, so none is acknowledged
    // and then lost as the program ends.
    if (d->handOvers.hasWaiting() || !stopTakingMessages()) {
        qInfo() << "Close turned down: a second start came meanwhile";
        event->ignore();
        return;
    }
    if (doc)
        doc->deleteTemporaryFile();
    d->closeAccepted = true;
}

bool Application::closeAccepted() const
{
    return d->closeAccepted;
}

bool Application::maybeSave()
{
    Ui *ui = Ui::instance();
    if (!ui)
        return false;
    bool closed = false;
    const bool save = ui->askSaveOnNewImage(&closed);
    if (closed)
        return false;
    if (!save)
        return true;
    if (maybeApplyCollage())
        return false;
    return ui->showSaveDialog() >= 2;
}

bool Application::maybeApplyCollage()
{
    Document *doc = document();
    if (!d->pendingTool || !commandsHasMainStack(doc))
        return false;
    auto *collage = qobject_cast<CollageTool *>(d->pendingTool.data());
    if (!collage || commandsSameTemplate(collage->currentSetting(), defaultCollageTemplate()))
        return false;
    Ui *ui = Ui::instance();
    if (!ui)
        return false;
    bool closed = false;
    const bool apply = ui->askFlattenCollage(&closed);
    if (closed)
        return true;
    if (apply) {
        collage->applyCollage();
    } else {
        collage->resetCollage();
        doc->showRootImage();
    }
    return false;
}

bool Application::changeTool(AbstractTool *panel)
{
    Document *doc = document();
    if (!commandsHasMainStack(doc))
        return true;
    auto *collage = qobject_cast<CollageTool *>(d->pendingTool.data());
    Ui *ui = Ui::instance();
    if (collage && ui &&
        !commandsSameTemplate(collage->currentSetting(), defaultCollageTemplate())) {
        bool closed = false;
        const bool apply = ui->askFlattenCollage(&closed);
        if (closed)
            return false;
        if (apply)
            collage->applyCollage();
        else
            doc->showRootImage();
    } else if (maybeApplyCollage()) {
        return false;
    }
    const bool collageMaker = panel && panel->type() == int(Enums::Tool::CollageMaker);
    d->pendingTool = collageMaker ? panel : nullptr;
    return true;
}

/*
 * Prints a picture fetched anew from a source function at each paint request, so the preview shows
 * the picture as it is at that moment. exec runs the preview dialog and routes its paint requests
 * to paint, which scales the picture into the page.
 */
#include "app/printroutine.h"

#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/application.h"
#include "core/imageacceptance.h"
#include "document/document.h"
#include "document/flatpicture.h"

PrintRoutine::PrintRoutine(PictureSource source)
    : m_source(std::move(source))
{}

PrintRoutine PrintRoutine::ofFile(const QString &path)
{
    // The path is captured by value, so the routine outlives the caller's string.
    return PrintRoutine([path] { return ImageAcceptance::readFile(path); });
}

PrintRoutine PrintRoutine::ofCurrentDocument()
{
    return PrintRoutine([] {
        const Application *application = Application::instance();
        const Document *document = application ? application->document() : nullptr;
        return document ? FlatPicture::of(*document) : QImage();
    });
}

void PrintRoutine::exec(QWidget *parent, const QString &title) const
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // Guarded: the parent window may go while the dialog runs, and takes the dialog with it.
    QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setWindowTitle(title);
    dialog->resize(800, 600);
    // The lambda uses this only while exec is blocked inside dialog->exec().
    QObject::connect(dialog.data(), &QPrintPreviewDialog::paintRequested, dialog.data(),
                     [this](QPrinter *target) { paint(target); });
    dialog->exec();
    delete dialog;
}

void PrintRoutine::paint(QPaintDevice *device) const
{
    paintPicture(device, m_source());
}

// Example: 4000 x 3000 on a 1100 x 850 page scales to 1100 x 825 and sits 12 pixels from the top.
// A null picture leaves the begun page blank.
void PrintRoutine::paintPicture(QPaintDevice *device, const QImage &picture)
{
    QPainter painter;
    if (!painter.begin(device))
        return;
    if (picture.isNull())
        return;
    const QRect page(0, 0, device->width(), device->height());
    // A sliver such as 1 x 10000 would scale to no width at all and vanish from the page.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    QRect target(QPoint(0, 0), size);
    target.moveCenter(page.center());
    painter.drawImage(target, picture);
}

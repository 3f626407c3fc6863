// Rows of the objects list: pictures added through the document against a plain scaled read of
// the same files, and shape rows against plain Qt rows of the same make-up.
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "app/metatypes.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicsrectitem.h"
#include "residentmemory.h"
#include "styles/orbstylemanager.h"
#include "theme/darkstyle.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"

namespace {

// Identical files: only one JPEG is encoded, the rest are copies.
constexpr int pictureCount = 20;
// 6000 x 4000 is 24 million pixels; at 4 bytes each, a decoded RGB32 picture is 96,000,000 bytes.
constexpr QSize pictureSize(6000, 4000);
constexpr int shapeCount = 500;
// The last rows are timed as a mean: one row alone is at the mercy of the scheduler.
constexpr int lastRows = 10;

// Encodes one picture and copies it pictureCount - 1 times, returning all paths with the encoded
// one first.
QStringList makePictures(const QString &folder)
{
    QImage picture(pictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, pictureSize.width(), pictureSize.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 190, 60));
    painter.fillRect(picture.rect(), gradient);
    // Squares stay inside the picture: the largest x is 5799 and 5799 + 200 = 5999, below the 6000
    // width.
    for (int i = 0; i < 200; ++i)
        painter.fillRect((i * 397) % 5800, (i * 211) % 3800, 200, 200,
                         QColor::fromHsv(i % 360, 160, 200));
    // The painter must end before the image is saved, so every fill is in the saved file.
    painter.end();
    QStringList paths;
    const QString first = folder + QStringLiteral("/picture-0.jpg");
    picture.save(first, "JPG", 85);
    paths << first;
    for (int i = 1; i < pictureCount; ++i) {
        const QString path = folder + QStringLiteral("/picture-%1.jpg").arg(i);
        QFile::copy(first, path);
        paths << path;
    }
    return paths;
}

void benchPictures(const QStringList &paths)
{
    // Reference: the same files read at 32 x 32.
    QList<QImage> small;
    // Memory per file is the growth of the resident size between two readings, averaged over the
    // files.
    qint64 before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths) {
        QImageReader reader(path);
        reader.setScaledSize(QSize(32, 32));
        // The small images are kept in the list so their memory is still resident at the second
        // reading.
        small << reader.read();
    }
    const double readMs = timer.nsecsElapsed() / 1e6 / paths.size();
    const double readKb = (residentBytes() - before) / 1024.0 / paths.size();

    WorkplaceView view;
    Document document;
    // The list is attached before the engine and project exist, so it sees the rows the added
    // pictures create.
    LayerWidget::instance()->attachDocument(&document);
    document.createRenderEngine(&view);
    QImage blank(640, 480, QImage::Format_RGB32);
    blank.fill(Qt::white);
    document.createProject(QStringLiteral("/tmp/bench.png"), blank, false);
    // Decoded picture bytes are summed from the rows and subtracted, so rowKb counts only the
    // memory a row adds beyond its picture.
    qint64 pictureBytes = 0;
    before = residentBytes();
    timer.restart();
    for (const QString &path : paths)
        document.addImageFile(path);
    const double rowMs = timer.nsecsElapsed() / 1e6 / paths.size();
    LayerWidget *list = LayerWidget::instance();
    for (int i = 0; i < list->count(); ++i) {
        GraphicsItem *item = list->rowAt(i)->item();
        if (item && item->object())
            pictureBytes += item->object()->value(PropertyKey::Image).value<QImage>().sizeInBytes();
    }
    const double rowKb = (residentBytes() - before - pictureBytes) / 1024.0 / paths.size();
    std::printf("%d pictures of %dx%d (rows %d)\n", paths.size(), pictureSize.width(),
                pictureSize.height(), LayerWidget::instance()->count());
    std::printf("%-34s %10s %14s\n", "", "ms/file", "KiB/file");
    std::printf("%-34s %10.1f %14.1f\n", "scaled QImageReader 32x32", readMs, readKb);
    std::printf("%-34s %10.1f %14.1f\n", "addImageFile, beyond the picture", rowMs, rowKb);
    // qMax keeps the divisor at least 1 KiB, so a read that grew resident memory by nothing or
    // less does not divide by zero or a negative.
    std::printf("%-34s %10.2f %14.2f\n", "ratio", rowMs / readMs, rowKb / qMax(1.0, readKb));
    // The list is cleared before document and view go out of scope.
    LayerWidget::instance()->clear();
}

void benchShapes()
{
    // Objects and items are built before timing starts, so the measured span covers only addItem.
    QList<GraphicsItem *> items;
    for (int i = 0; i < shapeCount; ++i) {
        auto *object =
                new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rectangle %1").arg(i));
        object->setValue(PropertyKey::DrawingType,
                         QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
        items << new GraphicsRectItem(object, nullptr);
    }
    LayerWidget *list = LayerWidget::instance();
    QElapsedTimer timer;
    double lastOurs = 0;
    timer.start();
    double oursMs = 0;
    for (int i = 0; i < shapeCount; ++i) {
        // The event loop runs between two additions, as it does while the user draws.
        QCoreApplication::processEvents();
        const qint64 start = timer.nsecsElapsed();
        list->addItem(items[i]);
        oursMs += (timer.nsecsElapsed() - start) / 1e6;
        // With 500 shapes this holds for i from 490 to 499, the rows numbered 491 to 500 in the
        // header.
        if (i >= shapeCount - lastRows)
            lastOurs += (timer.nsecsElapsed() - start) / 1e6 / lastRows;
    }
    // Setting every ZIndex to 0 gives updateZIndexes all 500 objects to renumber.
    for (GraphicsItem *item : items)
        item->object()->setValue(PropertyKey::ZIndex, 0);
    timer.restart();
    list->updateZIndexes();
    const double renumberMs = timer.nsecsElapsed() / 1e6;

    // Reference row: four 32 x 32 tool buttons with a label after the third, the new row inserted
    // at the top of the column.
    QWidget plain;
    auto *column = new QVBoxLayout(&plain);
    double lastPlain = 0;
    timer.restart();
    double plainMs = 0;
    for (int i = 0; i < shapeCount; ++i) {
        QCoreApplication::processEvents();
        const qint64 start = timer.nsecsElapsed();
        auto *row = new QWidget(&plain);
        auto *layout = new QHBoxLayout(row);
        for (int b = 0; b < 4; ++b) {
            auto *button = new QToolButton(row);
            button->setFixedSize(32, 32);
            layout->addWidget(button, 0);
            if (b == 2)
                layout->addWidget(new QLabel(QStringLiteral("Rectangle %1").arg(i), row));
        }
        column->insertWidget(0, row);
        plainMs += (timer.nsecsElapsed() - start) / 1e6;
        if (i >= shapeCount - lastRows)
            lastPlain += (timer.nsecsElapsed() - start) / 1e6 / lastRows;
    }
    std::printf("\n%d shape rows\n%-34s %10s %14s\n", shapeCount, "", "total ms",
                "rows 491-500 ms");
    std::printf("%-34s %10.1f %14.3f\n", "plain Qt rows", plainMs, lastPlain);
    std::printf("%-34s %10.1f %14.3f\n", "LayerWidget::addItem", oursMs, lastOurs);
    // Above 1 means the list's rows cost more than the plain Qt rows.
    std::printf("%-34s %10.2f %14.2f\n", "ratio", oursMs / plainMs, lastOurs / lastPlain);
    std::printf("renumbering all %d objects alone: %.3f ms\n", shapeCount, renumberMs);

    // Rows are cleared before the items they show are deleted.
    list->clear();
    qDeleteAll(items);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // As in a normal run: debug lines are off unless logging rules ask for them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Registration comes before any bench stores custom types, such as the drawing type, in a
    // QVariant.
    registerMetaTypes();
    // The style lives on main's stack, so it stays registered through both benches.
    DarkStyle style;
    styleManager()->registerStyle(&style);
    styleManager()->setCurrentStyle(style.id());
    QTemporaryDir folder;
    // Shapes run first and always; pictures run only without the "shapes" argument.
    benchShapes();
    // "shapes" alone skips the pictures, for profiling the rows.
    if (app.arguments().value(1) != QLatin1String("shapes"))
        benchPictures(makePictures(folder.path()));
    return 0;
}

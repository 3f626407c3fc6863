// Memory an undo step costs: move, property and add steps, after 1, 20 and 200 of them, and
// filter steps on a 24-megapixel picture after 1, 5 and 20 of them, next to the raw size of what
// each step has to keep. Then the history's bound: the resident memory of 30 filter steps on that
// picture next to the budget plus the picture on screen, and an undo whose picture comes back
// from the spill file next to a plain read of as many bytes from that file.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestore.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/openglcontext.h"
#include "medianms.h"
#include "residentmemory.h"
#include "toolpanels/layerwidget.h"

namespace {

QImage plainPicture()
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    return picture;
}

// A photo-like 6000 x 4000 picture: gradients with some detail, so a filter changes every pixel.
QImage photoPicture()
{
    QImage picture(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x * 255 / 6000, y * 255 / 4000, ((x / 7) ^ (y / 5)) & 0xff);
    }
    return picture;
}

struct MemoryUse
{
    qint64 resident;
    qint64 heap;
};

MemoryUse memoryUse()
{
    const struct mallinfo2 info = mallinfo2();
    return {residentBytes(), qint64(info.uordblks + info.hblkhd)};
}

class BenchDocument
{
public:
    explicit BenchDocument(const QImage &picture = plainPicture())
    {
        // Steps that add items add their rows too, as in the program.
        LayerWidget::instance()->attachDocument(m_document.get());
        m_document->createRenderEngine(&m_view);
        m_document->createProject(QStringLiteral("/tmp/bench_undo.png"), picture, false);
    }
    ~BenchDocument() { m_document.reset(); }

    Document *document() const { return m_document.get(); }
    UndoHistory *history() const { return m_document->undoHistory(); }

    GraphicsItem *newItem(int index) const
    {
        auto *object =
                new GraphicsObject(GraphicsObject::Item, QStringLiteral("Rectangle %1").arg(index));
        object->setValue(PropertyKey::DrawingType,
                         QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
        object->setValue(PropertyKey::FillColor, QColor(Qt::red));
        object->setValue(PropertyKey::Opacity, 100);
        auto *item = new GraphicsRectItem(object, nullptr);
        item->setRect(QRectF(index % 600, index % 400, 30, 20));
        return item;
    }

private:
    WorkplaceView m_view;
    std::unique_ptr<Document> m_document = std::make_unique<Document>();
};

// Runs `steps` steps of one kind on a fresh document and reports the growth per step.
void measure(const char *kind, int steps, qint64 rawPerStep, qint64 referencePerStep,
             const std::function<void(BenchDocument &, int)> &step)
{
    BenchDocument bench;
    step(bench, 0); // first-use allocations are not a step's cost
    malloc_trim(0);
    const MemoryUse before = memoryUse();
    for (int i = 1; i <= steps; ++i)
        step(bench, i);
    const MemoryUse after = memoryUse();
    const double resident = double(after.resident - before.resident) / steps;
    const double heap = double(after.heap - before.heap) / steps;
    const qint64 reference = rawPerStep + referencePerStep;
    std::printf("%-9s %4d steps   resident %9.0f B/step   heap %8.0f B/step   raw %6lld B/step"
                "   heap/raw %6.2fx\n",
                kind, steps, resident, heap, static_cast<long long>(reference),
                reference > 0 ? heap / reference : 0.0);
}

// The heap an item costs without any undo step: what an add step must keep beyond itself.
qint64 itemHeapCost()
{
    BenchDocument bench;
    constexpr int count = 200;
    std::vector<std::unique_ptr<GraphicsItem>> items;
    items.reserve(count + 1);
    items.emplace_back(bench.newItem(0));
    const MemoryUse before = memoryUse();
    for (int i = 1; i <= count; ++i) {
        items.emplace_back(bench.newItem(i));
        bench.document()->renderEngine()->addGraphicsItem(items.back().get());
    }
    const MemoryUse after = memoryUse();
    for (auto &item : items)
        bench.document()->renderEngine()->removeItem(item.get());
    return (after.heap - before.heap) / count;
}

GraphicsObject *benchFilter(Document *document, int index)
{
    const QList<GraphicsObject *> filters = document->filters();
    // Colour filters in turn: each step really changes the picture.
    return filters.at(index % 5);
}

// Filter steps keep the picture they replace as a full copy: a step's floor is the picture's raw
// size, and every step above that is overhead.
void measureFilterSteps(const QImage &picture, int steps)
{
    BenchDocument bench(picture);
    bench.history()->pushAddFilter(benchFilter(bench.document(), 0)); // effect engine set-up
    malloc_trim(0);
    const MemoryUse before = memoryUse();
    for (int i = 1; i <= steps; ++i)
        bench.history()->pushAddFilter(benchFilter(bench.document(), i));
    malloc_trim(0);
    const MemoryUse after = memoryUse();
    constexpr double mb = 1024.0 * 1024.0;
    const double raw = double(picture.sizeInBytes()) / mb;
    const double resident = double(after.resident - before.resident) / steps / mb;
    std::printf("filter    %4d steps   resident %7.1f MB/step   raw picture %5.1f MB   "
                "resident/raw %5.2fx   (%d steps on the stack)\n",
                steps, resident, raw, resident / raw, bench.history()->mainStack()->count());
}

constexpr double bytesPerMB = 1024.0 * 1024.0;

// The history holds at most its budget of pictures of its own; the picture on screen comes on
// top of that.
void measureBoundedHistory(const QImage &picture)
{
    constexpr int steps = 30;
    BenchDocument bench(picture);
    PictureStore *store = bench.history()->pictures();
    bench.history()->pushAddFilter(benchFilter(bench.document(), 0)); // effect engine set-up
    bench.history()->clear();
    malloc_trim(0);
    const qint64 before = memoryUse().resident;
    for (int i = 1; i <= steps; ++i)
        bench.history()->pushAddFilter(benchFilter(bench.document(), i));
    malloc_trim(0);
    const qint64 grown = memoryUse().resident - before;
    const qint64 goal = store->budget() + picture.sizeInBytes();
    std::printf(
            "\n%d filter steps at %dx%d   resident %7.1f MB   history %7.1f MB   budget %7.1f MB "
            "+ picture %5.1f MB = goal %7.1f MB   resident/goal %4.2f  (goal <= 1.00, %d "
            "steps on the stack)\n",
            steps, picture.width(), picture.height(), grown / bytesPerMB,
            store->residentBytes() / bytesPerMB, store->budget() / bytesPerMB,
            picture.sizeInBytes() / bytesPerMB, goal / bytesPerMB, double(grown) / goal,
            bench.history()->mainStack()->count());

    // The newest steps keep their pictures in memory: they are undone first, untimed. Each
    // undo after them reads its picture back from the file.
    QUndoStack *stack = bench.history()->mainStack();
    const qint64 bytes = picture.sizeInBytes();
    // Undone filters give their room back and the file goes with the last: it is read first.
    QFile file(store->spillFilePath());
    const double readMs = medianMs(5, [&] {
        QByteArray data(int(bytes), Qt::Uninitialized);
        const bool read = file.open(QIODevice::ReadOnly) && file.read(data.data(), bytes) == bytes;
        file.close();
        return read;
    });
    for (qint64 inMemory = store->residentBytes() / bytes; inMemory > 0; --inMemory)
        stack->undo();
    const int fromFile = stack->index();
    if (fromFile == 0) {
        std::printf("undo of a spilled step: no step kept its picture in the file\n");
        return;
    }
    const double undoMs = medianMs(fromFile, [&] {
        stack->undo();
        return true;
    });
    std::printf("undo of a spilled step   %7.1f ms   plain read of %5.1f MB from the spill file "
                "%7.1f ms   ratio %4.2f  (goal <= 1.50; median of the %d undos that read the "
                "file)\n",
                undoMs, bytes / bytesPerMB, readMs, undoMs / readMs, fromFile);
}

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // Every step logs its text; the log is not what is measured.
    qInstallMessageHandler(discardMessages);
    // The document's filters run on the effect engine, as in the program.
    app.createOpenGLContext();
    if (!app.openGLContext()->isValid()) {
        std::fprintf(stderr, "No OpenGL context\n");
        return 1;
    }

    // What a step has to keep: a move its two rects and angles, a property change its old and
    // new value (a QVariant holding a QColor each), an add step its item pointer and mode.
    constexpr qint64 moveRaw = 2 * sizeof(QRectF) + 2 * sizeof(double);
    constexpr qint64 propertyRaw = 2 * (sizeof(QVariant) + sizeof(QColor));
    constexpr qint64 addRaw = sizeof(void *) + sizeof(int);
    const qint64 itemCost = itemHeapCost();
    std::printf("reference: a rectangle item with its object costs %lld B of heap without undo\n",
                static_cast<long long>(itemCost));

    for (int steps : {1, 20, 200}) {
        measure("move", steps, moveRaw, 0,
                [item = static_cast<GraphicsItem *>(nullptr)](BenchDocument &bench, int i) mutable {
                    if (i == 0) {
                        item = bench.newItem(0);
                        bench.history()->pushAddItem(item);
                        return;
                    }
                    const QRectF before = item->rect();
                    item->setRect(before.translated(i % 2 ? 1 : -1, 1));
                    bench.history()->pushChangeItem(item, item->rotation(), before);
                });
        measure("property", steps, propertyRaw, 0,
                [item = static_cast<GraphicsItem *>(nullptr)](BenchDocument &bench, int i) mutable {
                    if (i == 0) {
                        item = bench.newItem(0);
                        bench.history()->pushAddItem(item);
                        return;
                    }
                    // Alternating keys, so no two changes merge.
                    bench.history()->pushPropertyChange(item->object(),
                                                        i % 2 ? PropertyKey::FillColor
                                                              : PropertyKey::OutlineColor,
                                                        QColor::fromRgb(i * 997));
                });
        measure("add", steps, addRaw, itemCost, [](BenchDocument &bench, int i) {
            bench.history()->pushAddItem(bench.newItem(i));
        });
    }
    std::printf("raw of an add step includes the item it adds (%lld B) plus %lld B of its own\n",
                static_cast<long long>(itemCost), static_cast<long long>(addRaw));

    const QImage photo = photoPicture();
    for (int steps : {1, 5, 20})
        measureFilterSteps(photo, steps);
    measureBoundedHistory(photo);
    return 0;
}

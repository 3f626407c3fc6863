// Framework windows against plain Qt: opening a dialog of 20 labels and three footer buttons until
// its first paint, OrbDialog::open (centred on its parent, with the size hint's throw-away grab)
// next to QDialog::open; and building the custom shadow's picture for one resize step next to a
// plain qt_blurImage of the same size, the floor. Needs an X server (xvfb-run -a); no compositor.
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "firstpaint.h"
#include "orbapplication.h"
#include "painting/orbpainting.h"
#include "platform/orbcustomshadow.h"
#include "widgets/orbbutton.h"
#include "windows/orbdialog.h"
#include "windows/orbwindowframe.h"

namespace {

// Runs two comparisons one after the other. First, under a shown parent window, each dialog kind
// is built, timed from its open call to its first paint, and deleted, and the median is taken.
// Then the parent's frame gets fixed shadow settings, and the shadow picture is timed next to a
// plain blur of the same pixel size at each size and device pixel ratio.
constexpr int labelCount = 20;
constexpr int dialogRuns = 15;
constexpr int shadowRuns = 7;

void fillContent(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    for (int i = 0; i < labelCount; ++i)
        layout->addWidget(new QLabel(QStringLiteral("Line %1 of the dialog's message").arg(i)));
}

double orbDialogOpening(QWidget *parent)
{
    std::vector<double> times;
    for (int run = 0; run < dialogRuns; ++run) {
        auto *dialog = new OrbDialog(1, OrbWindow::WindowParams(), parent);
        fillContent(dialog->contentWidget());
        for (int index = 1; index <= 3; ++index) {
            auto *button = new OrbButton(11);
            button->setText(QStringLiteral("Button %1").arg(index));
            dialog->addButton(index, button, index == 1);
        }
        // Building the dialog and its buttons stays outside the timing, which covers only open()
        // and the wait for the first Paint event. A dialog that never paints reports about the
        // 5000 ms limit.
        times.push_back(
                timeToFirstPaint(dialog, [dialog] { dialog->open(OrbWindow::CenteredOnParent); }));
        // Each run gets a fresh dialog, so no run opens a widget that an earlier run already
        // showed and painted.
        delete dialog;
    }
    // With 15 runs the median is the eighth value after sorting, index 7.
    return median(times);
}

double qDialogOpening(QWidget *parent)
{
    std::vector<double> times;
    for (int run = 0; run < dialogRuns; ++run) {
        auto *dialog = new QDialog(parent);
        auto *layout = new QVBoxLayout(dialog);
        auto *content = new QWidget(dialog);
        fillContent(content);
        layout->addWidget(content);
        auto *buttons = new QDialogButtonBox(dialog);
        for (int index = 1; index <= 3; ++index)
            buttons->addButton(QStringLiteral("Button %1").arg(index),
                               QDialogButtonBox::ActionRole);
        layout->addWidget(buttons);
        // QDialog::open is given no placement, so Qt places the dialog itself.
        times.push_back(timeToFirstPaint(dialog, [dialog] { dialog->open(); }));
        delete dialog;
    }
    return median(times);
}

// Wall time of each call in milliseconds, taken from nanoseconds for sub-millisecond precision.
// With 7 runs the median is index 3.
double shadowMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < shadowRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    OrbApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 1000, 700);
    parent.show();
    // Spins the loop for 300 ms, waiting at most 10 ms per call, so the parent is mapped and
    // painted before any timing starts.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // One of each first, so that fonts, styles and the back end are warm for both.
    orbDialogOpening(&parent);
    qDialogOpening(&parent);
    const double orb = orbDialogOpening(&parent);
    const double qt = qDialogOpening(&parent);
    std::printf("Dialog opening to first paint (median of %d)\n", dialogRuns);
    std::printf("  OrbDialog::open %8.2f ms   QDialog::open %8.2f ms   ratio %.2fx (goal <= 2x)\n",
                orb, qt, orb / qt);

    OrbWindowFrame *frame = OrbWindow::windowFrame(&parent);
    // makeShadowImage is given this frame, so these settings go into every shadow image below.
    frame->setShadowColor(QColor(0, 0, 0, 120));
    frame->setShadowSize(16);
    frame->setShadowOffset(4);
    std::printf("\nShadow picture for one resize step (median of %d), shadow 16 px\n", shadowRuns);
    std::printf("  %-10s %4s %12s %14s %7s\n", "size", "dpr", "shadow ms", "blur floor ms",
                "ratio");
    const QSize sizes[] = {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)};
    for (const QSize &logical : sizes) {
        for (double dpr : {1.0, 2.0}) {
            // Pixel size of the picture: the logical size plus 32 px, both scaled by dpr. For
            // example, 800x600 at dpr 2 gives 1600x1200 + 64x64 = 1664x1264.
            const QSize size = logical * dpr + QSize(32, 32) * dpr;
            const double shadow = shadowMs([&] {
                const QImage image = OrbCustomShadow::makeShadowImage(size, frame, dpr);
                if (image.isNull())
                    std::printf("  no shadow image\n");
            });
            // The floor counts allocating and clearing both images as well as the blur, with a
            // radius that grows with dpr (16 px at 1, 32 px at 2).
            const double floor = shadowMs([&] {
                QImage source(size, QImage::Format_ARGB32_Premultiplied);
                source.fill(Qt::transparent);
                QImage target(size, QImage::Format_ARGB32_Premultiplied);
                target.fill(Qt::transparent);
                QPainter painter(&target);
                OrbPainting::blurImage(&painter, source, 16 * dpr, false, true);
            });
            std::printf("  %4dx%-5d %4.0f %12.2f %14.2f %6.2fx\n", logical.width(),
                        logical.height(), dpr, shadow, floor, shadow / floor);
        }
    }
    return 0;
}

// Framework labels and sliders beside Qt's own in the same run:
// - paint time of 200 eliding OrbLabels against 200 QLabels with the same texts (the QLabels
//   clip, the OrbLabels elide);
// - milliseconds per mouse move of a handle drag on an OrbSlider against a QSlider under the same
//   style, each move followed by a repaint.
//
//   bench_labelslider
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <cstdio>

#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

template <class Label>
double paintLabels(bool elide)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setSpacing(0);
    for (int i = 0; i < 200; ++i) {
        auto *label = new Label;
        label->setText(
                QStringLiteral("Label %1 with a caption far too long to fit in its width").arg(i));
        if constexpr (std::is_same<Label, OrbLabel>::value) {
            if (elide)
                label->setElideMode(Qt::ElideRight);
        }
        layout->addWidget(label);
    }
    window.setFixedWidth(160);
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    constexpr int rounds = 50;
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r) {
        // A new width each round makes the OrbLabels elide again.
        window.setFixedWidth(160 + (r % 2));
        window.layout()->activate();
        window.render(&image);
    }
    return timer.nsecsElapsed() / 1e6 / rounds;
}

double dragSlider(QAbstractSlider *slider, QWidget *grip)
{
    slider->setRange(0, 1000);
    slider->setValue(500);
    slider->resize(400, 24);
    slider->show();
    QCoreApplication::processEvents();
    const QPoint start = grip->mapTo(slider, grip->rect().center());
    const auto send = [](QWidget *target, QEvent::Type type, const QPoint &global,
                         Qt::MouseButtons buttons) {
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    send(grip, QEvent::MouseButtonPress, slider->mapToGlobal(start), Qt::LeftButton);
    constexpr int moves = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < moves; ++i) {
        const QPoint p = slider->mapToGlobal(QPoint(10 + (i * 7) % 380, 12));
        send(grip, QEvent::MouseMove, p, Qt::LeftButton);
        slider->repaint();
    }
    const double ms = timer.nsecsElapsed() / 1e6 / moves;
    send(grip, QEvent::MouseButtonRelease, slider->mapToGlobal(start), Qt::NoButton);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    const double orbLabels = paintLabels<OrbLabel>(true);
    const double qtLabels = paintLabels<QLabel>(false);
    std::printf(
            "200 labels, paint:      OrbLabel (eliding) %.2f ms   QLabel %.2f ms   ratio %.2f\n",
            orbLabels, qtLabels, orbLabels / qtLabels);

    OrbSlider orbSlider(-1, Qt::Horizontal);
    orbSlider.positionHandle()->setFixedSize(8, 24);
    orbSlider.setGrooveColors(Qt::gray, Qt::blue);
    QSlider qtSlider(Qt::Horizontal);
    qtSlider.setStyle(orbSlider.style());
    const double orbMove = dragSlider(&orbSlider, orbSlider.positionHandle());
    // QSlider takes the drag itself: the press lands on its handle, in the middle at 500.
    const double qtMove = dragSlider(&qtSlider, &qtSlider);
    std::printf("slider drag, per move:  OrbSlider %.3f ms   QSlider %.3f ms   ratio %.2f\n",
                orbMove, qtMove, orbMove / qtMove);
    return 0;
}

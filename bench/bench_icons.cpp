// Icon painting and drop shadows of the framework's look, against what Qt alone does: QIcon's
// cached SVG engine for the same icon, and QGraphicsDropShadowEffect on the same widget. Runs at
// display scale 1.5, as the icons are drawn on such screens.
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QLoggingCategory>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbgraphicsdropshadoweffect.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpixmapcache.h"
#include "painting/orbpmcache.h"
#include "widgets/orbbutton.h"

namespace {

const QString iconPath = QStringLiteral(":/orbui/checkbox-checked.svg");
constexpr QSize iconSize(24, 24);
constexpr int iconCalls = 20000;
constexpr int missCalls = 3000;
constexpr int shadowRepaints = 200;
constexpr int rounds = 7;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds per call, median over rounds, after a warm-up as long as the rounds: caches are
// full and their memory is reused, as in a program that has run for a while.
double microsecondsPerCall(int calls, const std::function<void(int)> &call)
{
    std::vector<double> times;
    int next = 0;
    for (int i = 0; i < calls * rounds; ++i)
        call(next++);
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            call(next++);
        times.push_back(timer.nsecsElapsed() / 1e3 / calls);
    }
    return median(times);
}

OrbPMCache *iconStore()
{
    return iconsProvider()->pixmapCache()->findChild<OrbPMCache *>();
}

// Grey at rest, lighter while hovered.
const OrbStateColors hoverTints(QColor(170, 170, 170), QColor(255, 255, 255, 160),
                                QColor(0, 0, 0, 60), QColor());

// A button showing the tinted icon, its tint moving from grey to white while hovered.
OrbButton *hoverButton(QWidget *parent)
{
    auto *button = new OrbButton(-1, iconPath, parent);
    button->setIconSize(iconSize);
    button->setFixedSize(40, 40);
    button->setIconColors(hoverTints);
    return button;
}

QWidget *shadowStage(const std::function<void(QWidget *)> &decorate)
{
    auto *stage = new QWidget;
    stage->resize(260, 110);
    auto *button = new OrbButton(-1, stage);
    button->setGeometry(30, 30, 200, 48);
    button->setText(QStringLiteral("Apply"));
    button->setBackgroundColors(OrbStateColors(QColor(119, 193, 45)));
    button->setCornerRadii(OrbMargins(4));
    decorate(button);
    return stage;
}

// Milliseconds per repaint of the stage into a pixmap at the display's ratio.
double millisecondsPerRepaint(QWidget *stage)
{
    const double ratio = qApp->devicePixelRatio();
    QPixmap target(stage->size() * ratio);
    target.setDevicePixelRatio(ratio);
    stage->render(&target);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < shadowRepaints; ++i) {
            target.fill(Qt::white);
            stage->render(&target);
        }
        times.push_back(timer.nsecsElapsed() / 1e6 / shadowRepaints);
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const double ratio = app.devicePixelRatio();

    QPixmap target(QSize(48, 48) * ratio);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    const QRect rect(0, 0, 48, 48);

    OrbIcon *icon = iconsProvider()->icon(iconPath);
    const QColor tint(60, 120, 200);
    const double hit = microsecondsPerCall(iconCalls, [&](int) {
        icon->paint(&painter, rect, Qt::AlignCenter, iconSize, tint, OrbPainting::Normal);
    });
    // A new tint on every call, as while a hover animation runs.
    const double miss = microsecondsPerCall(missCalls, [&](int i) {
        icon->paint(&painter, rect, Qt::AlignCenter, iconSize,
                    QColor(i % 251, (i / 251) % 251, 200), OrbPainting::Normal);
    });
    const QIcon qtIcon(iconPath);
    const double qtCached = microsecondsPerCall(
            iconCalls, [&](int) { painter.drawPixmap(rect.topLeft(), qtIcon.pixmap(iconSize)); });
    const double qtFresh = microsecondsPerCall(missCalls, [&](int) {
        painter.drawPixmap(rect.topLeft(), QIcon(iconPath).pixmap(iconSize));
    });
    painter.end();

    std::printf("Tinted SVG icon %dx%d at dpr %.1f, microseconds per paint\n", iconSize.width(),
                iconSize.height(), ratio);
    std::printf("OrbIcon::paint, cache hit       %8.2f\n", hit);
    std::printf("OrbIcon::paint, new tint (miss) %8.2f\n", miss);
    std::printf("QIcon::pixmap, cached engine    %8.2f   hit / QIcon %5.2fx\n", qtCached,
                hit / qtCached);
    std::printf("QIcon(path).pixmap, new engine  %8.2f   miss / QIcon(path) %5.2fx\n", qtFresh,
                miss / qtFresh);

    // One hover of a tinted icon: every frame of the animation has a tint of its own.
    QWidget window;
    window.resize(60, 60);
    OrbButton *button = hoverButton(&window);
    window.show();
    QCoreApplication::processEvents();
    // Each paint of a tint not painted before renders the icon once.
    struct PaintCounter : QObject
    {
        OrbButton *button;
        int paints = 0;
        QSet<QRgb> tints;
        explicit PaintCounter(OrbButton *button)
            : button(button)
        {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints;
                tints.insert(colorForState(hoverTints, *button->stateAnimator()).rgba());
            }
            return false;
        }
    } counter(button);
    button->installEventFilter(&counter);
    button->repaint();
    // An empty cache, so that every insert shows.
    iconsProvider()->pixmapCache()->setCacheLimit(0);
    iconsProvider()->pixmapCache()->setCacheLimit(50);
    OrbPMCache *store = iconStore();
    const int entriesBefore = store->count();
    const int costBefore = store->totalCost();
    counter.paints = 0;
    counter.tints.clear();
    QElapsedTimer hover;
    hover.start();
    button->stateAnimator()->setHovered(true, true);
    while (button->stateAnimator()->hoveredProgress() < 1.0 && hover.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    std::printf("\nOne hover (%lld ms) of a tinted %dx%d icon: %d paints, %d renders, %d cache "
                "inserts (%d KB)\n",
                hover.elapsed(), iconSize.width(), iconSize.height(), counter.paints,
                counter.tints.size(), store->count() - entriesBefore,
                store->totalCost() - costBefore);

    std::printf("\nDrop shadow under a 200x48 button (blur 8, offset 0,3), ms per repaint\n");
    const auto ourShadow = [](bool opaque) {
        return [opaque](QWidget *widget) {
            widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
            auto *shadow = new OrbGraphicsDropShadowEffect(widget);
            shadow->setBlurRadius(8);
            shadow->setOffset(QPointF(0, 3));
            shadow->setColor(QColor(0, 0, 0, 64));
        };
    };
    std::unique_ptr<QWidget> cached(shadowStage(ourShadow(true)));
    std::unique_ptr<QWidget> blurred(shadowStage(ourShadow(false)));
    std::unique_ptr<QWidget> qt(shadowStage([](QWidget *widget) {
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 64));
        widget->setGraphicsEffect(shadow);
    }));
    const double cachedTime = millisecondsPerRepaint(cached.get());
    const double blurredTime = millisecondsPerRepaint(blurred.get());
    const double qtTime = millisecondsPerRepaint(qt.get());
    std::printf("OrbGraphicsDropShadowEffect, opaque (cached) %7.3f   / Qt %5.2fx\n", cachedTime,
                cachedTime / qtTime);
    std::printf("OrbGraphicsDropShadowEffect, blurred each    %7.3f   / Qt %5.2fx\n", blurredTime,
                blurredTime / qtTime);
    std::printf("QGraphicsDropShadowEffect                    %7.3f\n", qtTime);
    return 0;
}

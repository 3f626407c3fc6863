// Theme switch and frame painting of the framework's look, against what Qt alone costs: a
// palette switch over a tree of plain widgets, and plain QPainter::drawRoundedRect with a fixed
// colour.
#include <QApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "platform/fontsubstitutes.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"
#include "styles/orbstylemanager.h"

namespace {

constexpr int treeWidgets = 500;
constexpr int treeColumns = 25;
constexpr int paintedFrames = 1000;
constexpr int switchRounds = 20;
constexpr int paintRounds = 15;
constexpr QSize benchFrameSize(40, 24);

// Two themes that differ in every value the frames read.
class BenchTheme : public OrbStyle
{
public:
    // Both themes are owned by a parent QObject passed in, so main frees them together when that
    // object goes out of scope.
    BenchTheme(bool dark, QObject *parent)
        : OrbStyle(parent)
        , m_dark(dark)
    {}

    // These ids must match the strings main passes to setCurrentStyle, "Light" and "Dark", or the
    // switch has no theme to select.
    QString id() const override
    {
        return m_dark ? QStringLiteral("Dark") : QStringLiteral("Light");
    }
    bool isDarkTheme() const override { return m_dark; }
    // Only the three input and font metrics differ between the themes; every other id falls back
    // to OrbStyle, so both themes agree on it.
    int metric(int id) const override
    {
        switch (id) {
        case MT_Input_Radius:
            return m_dark ? 6 : 4;
        case MT_Input_BorderWidth:
            return m_dark ? 2 : 1;
        case MT_App_FontSize:
            return m_dark ? 14 : 13;
        default:
            return OrbStyle::metric(id);
        }
    }
    // Base and border colours differ by theme, while the hover and pressed overlays come from
    // OrbStyle and are the same in both.
    OrbStateColors stateColors(int id) const override
    {
        if (id == SC_Input_Background)
            return OrbStateColors(m_dark ? QColor(40, 40, 44) : QColor(250, 250, 250),
                                  hoverOverlay(), pressedOverlay(), QColor());
        if (id == SC_Input_Border)
            return OrbStateColors(m_dark ? QColor(90, 90, 96) : QColor(200, 200, 200),
                                  hoverOverlay(), pressedOverlay(), QColor());
        return OrbStyle::stateColors(id);
    }
    // Starts from the base parameters so that only the forward duration and easing change with the
    // theme.
    OrbAnimationParams animationParams(int id) const override
    {
        OrbAnimationParams params = OrbStyle::animationParams(id);
        params.forwardDuration = m_dark ? 250 : 150;
        params.forwardEasing = m_dark ? QEasingCurve::OutQuad : QEasingCurve::OutCubic;
        return params;
    }

private:
    bool m_dark;
};

// A state-mixed rounded frame as the framework's framed widgets paint it.
struct FrameLook
{
    OrbStateColors background;
    OrbStateColors border;
    int radius = 0;
    int borderWidth = 0;

    // Copies the four values once per style change, so painting reads no style at all; a switch
    // pays for these lookups in every widget.
    void take(const OrbStyle *style)
    {
        background = style->stateColors(OrbStyle::SC_Input_Background);
        border = style->stateColors(OrbStyle::SC_Input_Border);
        radius = style->metric(OrbStyle::MT_Input_Radius);
        borderWidth = style->metric(OrbStyle::MT_Input_BorderWidth);
    }

    // The pen and brush colours depend on the animator's state through colorForState, so a hovered
    // or pressed frame mixes in its overlays.
    void paint(OrbPaintContext &context, const OrbWidgetStateAnimator &animator) const
    {
        QPainter *painter = context.painter();
        painter->setPen(QPen(colorForState(border, animator), borderWidth, Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(colorForState(background, animator));
        OrbPainting::drawRoundedRect(painter, context.rect(), radius, OrbPainting::Overlapping);
    }
};

class StyledFrame : public QWidget, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit StyledFrame(QWidget *parent)
        : QWidget(parent)
        , OrbStyleable(OrbStyle::WT_Input_Default)
        , m_animator(new OrbWidgetStateAnimator(1, this))
    {
        m_animator->setWidget(this);
        setFixedSize(benchFrameSize);
        // Called here as well so that the first paint already has a look before any theme switch.
        applyStyle();
    }

    void applyStyle() override
    {
        m_look.take(currentStyle());
        // Only schedules a repaint; switchTime forces it with grab.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        OrbPaintContext context(this);
        m_look.paint(context, *m_animator);
    }

private:
    OrbWidgetStateAnimator *m_animator;
    FrameLook m_look;
};

class PlainFrame : public QWidget
{
public:
    explicit PlainFrame(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(benchFrameSize);
    }

protected:
    // Reads the palette at paint time, so a palette switch costs this frame nothing but its
    // repaint.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Base));
        // The half-pixel inset puts the one-pixel pen on pixel centres; radius 4 is the light
        // theme's radius.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

template <typename Frame>
QWidget *makeTree()
{
    auto *tree = new QWidget;
    auto *grid = new QGridLayout(tree);
    grid->setSpacing(2);
    // 500 frames at 25 per row fill rows 0 to 19.
    for (int i = 0; i < treeWidgets; ++i)
        grid->addWidget(new Frame(tree), i / treeColumns, i % treeColumns);
    // Showing the tree and draining events lays it out and paints it once, so that first-show work
    // is not counted as a switch.
    tree->show();
    QCoreApplication::processEvents();
    return tree;
}

// Takes the vector by value, so sorting leaves the caller's copy alone; with 20 values it returns
// the upper middle one, at index 10.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds per switch, with one repaint of the whole tree after each.
double switchTime(QWidget *tree, const std::function<void(int)> &switchTo)
{
    std::vector<double> times;
    for (int round = 0; round < switchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Alternates light and dark by round, so the 20 rounds give 10 switches each way.
        switchTo(round % 2);
        // grab renders the whole tree at once, running every child's paintEvent inside the timed
        // span.
        tree->grab();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // Pending events are drained outside the timer, so that work does not land in the next
        // round.
        QCoreApplication::processEvents();
    }
    return median(times);
}

using FramePainter = std::function<void(QImage &)>;

struct PaintTimes
{
    double ours;
    double floor;
};

// Milliseconds for 1000 frames, each painted as a widget paints itself: a painter of its own on
// a frame-sized device at the ratio. Ours and the floor take turns, round by round, so that both
// see the same machine.
PaintTimes paintTimes(double ratio, const FramePainter &ours, const FramePainter &floor)
{
    // At ratio 1.5 the image is 60x36 device pixels, while painters still draw in the 40x24
    // logical units set by the device pixel ratio.
    QImage frame(benchFrameSize * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::white);
    const auto time = [&frame](const FramePainter &paintFrame) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < paintedFrames; ++i)
            paintFrame(frame);
        return timer.nsecsElapsed() / 1e6;
    };
    std::vector<double> oursTimes;
    std::vector<double> floorTimes;
    // Rounds alternate between the two sides and each side's median is kept, so a passing change
    // in load hits both alike.
    for (int round = 0; round < paintRounds; ++round) {
        oursTimes.push_back(time(ours));
        floorTimes.push_back(time(floor));
    }
    return {median(oursTimes), median(floorTimes)};
}

} // namespace

int main(int argc, char *argv[])
{
    // The font substitutes are installed before the application object exists.
    OrbPlatform::installFontSubstitutes();
    QApplication app(argc, argv);
    // Debug and info output is silenced so logging is not part of the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    OrbStyleManager *manager = styleManager();
    // Owns both themes; the manager is handed raw pointers whose lifetime ends with this object.
    QObject themes;
    manager->registerStyle(new BenchTheme(false, &themes));
    manager->registerStyle(new BenchTheme(true, &themes));
    manager->setCurrentStyle(QStringLiteral("Light"));

    std::printf("Theme switch over %d widgets, ms per switch with one repaint of the tree\n",
                treeWidgets);
    QWidget *styledTree = makeTree<StyledFrame>();
    const double styled = switchTime(styledTree, [manager](int dark) {
        manager->setCurrentStyle(dark ? QStringLiteral("Dark") : QStringLiteral("Light"));
    });
    delete styledTree;

    // Only Base and Mid are set, the two roles PlainFrame reads, using the same colours as
    // BenchTheme's background and border.
    QPalette light = QApplication::palette();
    light.setColor(QPalette::Base, QColor(250, 250, 250));
    light.setColor(QPalette::Mid, QColor(200, 200, 200));
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(40, 40, 44));
    dark.setColor(QPalette::Mid, QColor(90, 90, 96));
    QWidget *plainTree = makeTree<PlainFrame>();
    const double plain = switchTime(
            plainTree, [&](int isDark) { QApplication::setPalette(isDark ? dark : light); });
    delete plainTree;
    std::printf("setCurrentStyle %8.3f   QApplication::setPalette %8.3f   ratio %5.2fx\n", styled,
                plain, styled / plain);

    std::printf("\n%d frames painted, ms; floor: QPainter::drawRoundedRect with a fixed colour\n",
                paintedFrames);
    // The animator has no widget; a hover progress of 0.4 makes colorForState mix in part of the
    // hover overlay instead of returning the plain colour.
    OrbWidgetStateAnimator animator(0);
    animator.setHoveredProgress(0.4);
    // The light theme's frame: one-pixel border, radius 4, as the floor paints it.
    manager->setCurrentStyle(QStringLiteral("Light"));
    FrameLook look;
    look.take(currentStyle());
    // The same captured look and animator are painted at each device pixel ratio, by reference.
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const FramePainter ours = [&](QImage &frame) {
            OrbPaintContext context(&frame);
            look.paint(context, animator);
        };
        // The fixed colours and radius are the light theme's, so the floor draws the same frame
        // with no state mixing.
        const FramePainter floor = [](QImage &frame) {
            QPainter painter(&frame);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(200, 200, 200), 1));
            painter.setBrush(QColor(250, 250, 250));
            painter.drawRoundedRect(
                    QRectF(0.5, 0.5, benchFrameSize.width() - 1.0, benchFrameSize.height() - 1.0),
                    4, 4);
        };
        const PaintTimes times = paintTimes(ratio, ours, floor);
        std::printf("dpr %3.1f: frames %7.3f   floor %7.3f   ratio %5.2fx\n", ratio, times.ours,
                    times.floor, times.ours / times.floor);
    }
    return 0;
}

#include "bench_theme.moc"

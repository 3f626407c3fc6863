// The application theme's switch over a shown gallery of its widget kinds, against what Qt alone
// costs: QApplication::setPalette over a tree of plain widgets of matching types. Also counts the
// icon pictures asked for per switch and during one hover of a colourised toolbar button.
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "orbui.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbsvgicon.h"
#include "platform/fontsubstitutes.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbframe.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "widgets/orbscrollarea.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "windows/orbdialog.h"

namespace {

// With 25 columns the 500 gallery widgets form 20 rows; the even round count gives each style 10
// of the 20 timed switches.
constexpr int galleryWidgets = 500;
constexpr int galleryColumns = 25;
constexpr int switchRounds = 20;

// A file icon that counts the pictures asked of it; the file icon behind it caches as usual.
class CountingIcon : public OrbIcon
{
public:
    // Wraps the SVG icon at this path and takes its 1x size, so callers see the same size as the
    // plain icon.
    explicit CountingIcon(const QString &path)
        : m_icon(path)
    {
        // This is the icon name each gallery button is created with in makeOurs, so those buttons
        // take their pictures from this object once it is registered.
        setName(QStringLiteral("bench-counted"));
        setSize1x(m_icon.size1x());
    }

    bool isValid() const override { return m_icon.isValid(); }
    QPixmap pixmap(double ratio, const QSize &size, const QColor &color,
                   OrbPainting::WidgetState state) const override
    {
        // Counted before delegating, so every request is counted, including one the wrapped icon
        // answers from its cache; mutable because pixmap is const.
        ++requests;
        return m_icon.pixmap(ratio, size, color, state);
    }

    mutable int requests = 0;

private:
    OrbSvgIcon m_icon;
};

// makeOurs cycles through these 19 entries by index modulo their count: index 8 takes the entry at
// 8, and index 27 takes the entry at 27 % 19 = 8 again.
const int buttonKinds[] = {11,   13,   14,   17,   1000, 1012, 1013, 1014, 1015, 1021,
                           1026, 1030, 1033, 1043, 1044, 1046, 1047, 1051, 1055};

QWidget *makeOurs(int index, QWidget *parent)
{
    // Indices 0 and 1 of every 8 are buttons, so a quarter of the gallery (125 of 500) are
    // buttons; main prints that count as galleryWidgets / 4.
    switch (index % 8) {
    case 0:
    case 1: {
        auto *button = new OrbButton(buttonKinds[index % std::size(buttonKinds)],
                                     QStringLiteral("bench-counted"), parent);
        button->setText(QStringLiteral("Button"));
        return button;
    }
    case 2:
        return new OrbLabel(1073 + index % 15, parent);
    case 3:
        return new OrbLineEdit(index % 2 ? 1089 : 29, parent);
    case 4:
        return new OrbSpinBox(1063 + index % 3, parent);
    case 5:
        return new OrbSlider(index % 2 ? 36 : 1067, Qt::Horizontal, parent);
    case 6: {
        // The 60x200 content is taller than the 80x60 area, so the area has content out of view to
        // scroll.
        auto *area = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, parent);
        auto *content = new QWidget;
        content->setFixedSize(60, 200);
        area->setWidget(content);
        area->setFixedSize(80, 60);
        return area;
    }
    default:
        return new OrbFrame(1006 + index % 4, parent);
    }
}

// Mirrors makeOurs kind for kind with stock Qt widgets, so the reference tree holds the same mix
// in the same grid cells.
QWidget *makePlain(int index, QWidget *parent)
{
    switch (index % 8) {
    case 0:
    case 1:
        return new QPushButton(QStringLiteral("Button"), parent);
    case 2:
        return new QLabel(QStringLiteral("Label"), parent);
    case 3:
        return new QLineEdit(parent);
    case 4:
        return new QSpinBox(parent);
    case 5:
        return new QSlider(Qt::Horizontal, parent);
    case 6: {
        auto *area = new QScrollArea(parent);
        auto *content = new QWidget;
        content->setFixedSize(60, 200);
        area->setWidget(content);
        area->setFixedSize(80, 60);
        return area;
    }
    default: {
        auto *frame = new QFrame(parent);
        frame->setFrameShape(QFrame::Box);
        return frame;
    }
    }
}

// Builds one top-level window of galleryWidgets widgets from `make`, shows it and runs pending
// events, so its layout and first paint happen before any timing; the caller owns and deletes the
// result.
QWidget *makeTree(const std::function<QWidget *(int, QWidget *)> &make)
{
    auto *tree = new QWidget;
    auto *grid = new QGridLayout(tree);
    grid->setSpacing(2);
    for (int i = 0; i < galleryWidgets; ++i)
        grid->addWidget(make(i, tree), i / galleryColumns, i % galleryColumns);
    tree->show();
    QCoreApplication::processEvents();
    return tree;
}

// Takes a copy so the caller's order is kept. For an even count it returns the upper of the two
// middle values (index 10 of 20). The vector must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds per switch until the shown windows are repainted.
double switchTime(const std::vector<QWidget *> &windows, const std::function<void(int)> &switchTo)
{
    // round % 2 alternates 0, 1, 0, …, so each timed switch changes the look. repaint() paints
    // synchronously, so the paint falls inside the timer; events run only after the time is taken.
    std::vector<double> times;
    for (int round = 0; round < switchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        switchTo(round % 2);
        for (QWidget *window : windows)
            window->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    OrbPlatform::installFontSubstitutes();
    Application app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    // The UI controller registers the application's themes when it is first reached.
    OrbUi::instance();
    // The counted icon is registered before the gallery is built, so buttons created afterwards
    // look it up by name.
    OrbStyleManager *manager = styleManager();
    auto *counted = new CountingIcon(QStringLiteral(":/svg/copy.svg"));
    iconsProvider()->registerIcon(counted);

    QWidget *gallery = makeTree(makeOurs);
    OrbDialog dialog(OrbStyle::WT_Window_Dialog, OrbWindow::TitleBar);
    dialog.resize(480, 240);
    dialog.show();
    OrbWindow balloon(Style::WT_Window_Tooltip, OrbWindow::Popup);
    balloon.resize(160, 48);
    balloon.show();
    QCoreApplication::processEvents();

    // Taken after the gallery, dialog and balloon have painted, so requests from the first paint
    // are left out.
    const int requestsBefore = counted->requests;
    const double ours = switchTime({gallery, &dialog, &balloon}, [manager](int dark) {
        manager->setCurrentStyle(dark ? QStringLiteral("DarkStyle") : QStringLiteral("LightStyle"));
    });
    // Example: 2500 requests over the 20 switches give 125 per switch.
    const double requestsPerSwitch = double(counted->requests - requestsBefore) / switchRounds;

    // One hover of a colourised toolbar button, until its animation has settled.
    auto *toolbar = gallery->findChild<OrbButton *>();
    const int hoverBefore = counted->requests;
    // Sending Enter straight to the button starts its hover without moving the real pointer.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(toolbar, &enter);
    QElapsedTimer settle;
    settle.start();
    // The animation repaints the button as it runs; nothing else is asked to paint.
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const int hoverRequests = counted->requests - hoverBefore;
    // Deleted first, so the reference switch does not also reach the gallery's 500 widgets.
    delete gallery;

    // The dark palette is the current one with five roles changed; every other role stays as the
    // light one has it.
    QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(29, 29, 30));
    dark.setColor(QPalette::Base, QColor(42, 43, 44));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(104, 171, 37));
    QWidget *plain = makeTree(makePlain);
    const double reference = switchTime(
            {plain}, [&](int isDark) { QApplication::setPalette(isDark ? dark : light); });
    delete plain;

    std::printf("Theme switch over %d widgets of every kind plus a dialog and a balloon, ms per "
                "switch until repainted\n",
                galleryWidgets);
    std::printf("setCurrentStyle %8.3f   QApplication::setPalette %8.3f   ratio %5.2fx\n", ours,
                reference, ours / reference);
    std::printf("icon pictures asked for: %.1f per switch (%d colourised buttons), %d during one "
                "hover\n",
                requestsPerSwitch, galleryWidgets / 4, hoverRequests);
    return 0;
}

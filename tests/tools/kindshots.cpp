// Saves a gallery of the application theme's widget kinds in both themes: the button kinds with
// their numbers, labels, frames, delimiters, line edits, spin boxes, sliders, a scroll area with
// its overlay bar, the balloon outlines and the canvas control bars. Run it under
// QT_SCALE_FACTOR 1 and 2; the device pixel ratio names the files.
//
//   kindshots OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextStream>

#include "app/application.h"
#include "canvas/areaselectioncontrolwidget.h"
#include "canvas/cropcontrolwidget.h"
#include "orbapplication.h"
#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbframe.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "widgets/orbscrollarea.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

namespace {

// Button kinds in the order they fill the grid. These 56 entries and the four checked copies that
// Gallery adds take the first 60 of its 100 cells.
constexpr int buttonKinds[] = {
        11,   13,   14,   17,   18,   19,   20,   21,   24,   25,   1000, 1012, 1013, 1014,
        1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028,
        1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042,
        1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056};

// Puts a widget in a cell with its kind number written above it. The widget is reparented into the
// cell, so the grid holds one cell per sample and the cell owns the sample.
QWidget *caption(int kind, QWidget *widget, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *number = new OrbLabel(1084, cell);
    number->setText(QString::number(kind));
    layout->addWidget(number);
    widget->setParent(cell);
    // Left alignment keeps each sample at its own size hint instead of stretching it to the column
    // width. The stretch below pushes the label and the sample to the top of a tall row.
    layout->addWidget(widget, 0, Qt::AlignLeft);
    layout->addStretch();
    return cell;
}

// Builds one sample button with the copy icon. It is created without a parent argument, and
// caption() gives it one.
OrbButton *button(int kind)
{
    // These kinds get no text, so only the icon is shown.
    const bool iconOnly = kind == 1030 || kind == 1031 || kind == 1034 || kind == 1044 ||
                          kind == 1048 || kind == 1049 || kind == 1052 || kind == 1053 ||
                          (kind >= 1054 && kind <= 1056) || (kind >= 21 && kind <= 25);
    auto *result = new OrbButton(kind, QStringLiteral(":/svg/copy.svg"));
    if (!iconOnly)
        result->setText(QStringLiteral("Kind %1").arg(kind));
    // setChecked(true) in Gallery only takes effect on a checkable button. Each kind that gets a
    // checked copy there is in one of these two lists.
    if (kind == 13 || kind == 14 || kind == 1000 || kind == 1032 || kind == 1039)
        result->setCheckable(true);
    if (kind == 1014 || kind == 1043 || kind == 1046 || kind == 1047 || kind == 1013)
        result->setCheckable(true);
    return result;
}

// The whole sample sheet is one widget, so a single grab() captures every kind. All samples are
// made in the constructor and are owned through their caption cells.
class Gallery : public QWidget
{
public:
    Gallery()
    {
        auto *grid = new QGridLayout(this);
        grid->setSpacing(6);
        int index = 0;
        // Fills ten cells to a row: index 0 to 9 is row 0, and index 23 goes to row 2, column 3.
        // The grid holds 60 buttons, 6 icon labels, 16 labels, 5 frames, 3 delimiters, 2 line
        // edits, 3 spin boxes, 4 sliders and the scroll area, which makes exactly 10 full rows.
        const auto add = [&](int kind, QWidget *widget) {
            grid->addWidget(caption(kind, widget, this), index / 10, index % 10);
            ++index;
        };
        for (int kind : buttonKinds) {
            OrbButton *b = button(kind);
            add(kind, b);
            // A second, checked copy follows the unchecked one, so both states are in the picture.
            if (kind == 13 || kind == 1000 || kind == 1032 || kind == 1014) {
                OrbButton *checked = button(kind);
                checked->setChecked(true);
                add(kind, checked);
            }
        }
        for (int kind : {1057, 1058, 1059, 1060, 1061, 1062}) {
            auto *label = new OrbIconLabel(kind, QStringLiteral(":/svg/copy.svg"));
            label->setText(QStringLiteral("Label"));
            label->setSecondaryText(QStringLiteral("Ctrl+C"));
            add(kind, label);
        }
        for (int kind = 1073; kind <= 1088; ++kind) {
            auto *label = new OrbLabel(kind);
            label->setText(QStringLiteral("Label text"));
            add(kind, label);
        }
        for (int kind : {1006, 1007, 1008, 1009, 1069}) {
            auto *frame = new OrbFrame(kind);
            frame->setFixedSize(90, 36);
            add(kind, frame);
        }
        for (int kind : {1070, 1071, 1072}) {
            auto *delimiter = new OrbDelimiter(kind, Qt::Horizontal);
            delimiter->setFixedWidth(90);
            add(kind, delimiter);
        }
        for (int kind : {1089, 1090}) {
            auto *edit = new OrbLineEdit(kind);
            edit->setPlaceholderText(QStringLiteral("Search"));
            add(kind, edit);
        }
        for (int kind : {1063, 1064, 1065}) {
            auto *spin = new OrbSpinBox(kind);
            spin->setValue(42);
            add(kind, spin);
        }
        for (int kind : {36, 1066, 1067, 1068}) {
            auto *slider = new OrbSlider(kind, Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(40);
            slider->setMinimumWidth(120);
            add(kind, slider);
        }
        auto *area = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default);
        // The content is 400 px high against the area's 90, so the area has something to scroll
        // and shows its bar.
        auto *content = new QWidget;
        content->setFixedSize(100, 400);
        area->setWidget(content);
        area->setFixedSize(120, 90);
        add(38, area);
        // Lets the palette's Window colour, which main sets to the theme's window base, fill the
        // gaps between cells in the grab.
        setAutoFillBackground(true);
    }
};

// The balloon outlines filled as their windows paint them, over the window colour.
QImage balloons(double ratio)
{
    // The size is in logical pixels times the ratio, and the ratio is set on the image, so the
    // painter draws in the same 560 by 100 space at any scale. At ratio 2 the image has 1120 by
    // 200 pixels.
    QImage image(QSize(560, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(currentStyle()->color(OrbStyle::CL_Window_Base));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 10;
    // The three outlines sit side by side at x 10, 190 and 370. Each is 160 wide, so the last ends
    // at 530, inside the 560 px image.
    for (int kind : {1001, 1002, 1003}) {
        QWidget anchor;
        anchor.setGeometry(0, 0, 60, 20);
        // Only kind 1001 is given the anchor. The window is placed 30 px down, below the anchor's
        // 20 px height, and both last for one turn of the loop.
        OrbWindow window(kind, OrbWindow::Popup, kind == 1001 ? &anchor : nullptr);
        window.move(0, 30);
        const OrbWindowFrame *frame = OrbWindow::windowFrame(&window);
        // The outline is asked for at a fixed 160 by 70 and scale 1, so it does not depend on the
        // window's own size. The image's device pixel ratio scales it.
        const QPainterPath path = frame->shapeProvider()(frame, QSizeF(160, 70), 1.0);
        painter.fillPath(path.translated(x, 10), frame->background());
        x += 180;
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    Application app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Wrong usage exits with 2, apart from the 1 given when a file could not be saved.
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: kindshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    // Creates the folder and any missing parents; a folder that already exists is left as it is.
    QDir().mkpath(folder.path());
    // The UI controller registers the themes when it is first reached.
    OrbUi::instance();

    bool saved = true;
    for (const QString &theme : {QStringLiteral("DarkStyle"), QStringLiteral("LightStyle")}) {
        // The theme is set before the gallery is built, so every sample takes that theme's
        // colours.
        styleManager()->setCurrentStyle(theme);
        Gallery gallery;
        QPalette palette = gallery.palette();
        palette.setColor(QPalette::Window, currentStyle()->color(OrbStyle::CL_Window_Base));
        gallery.setPalette(palette);
        // show() and processEvents() let layout and polishing run, and the device pixel ratio is
        // read only once the widget is shown.
        gallery.show();
        QCoreApplication::processEvents();
        const double ratio = gallery.devicePixelRatioF();
        // File names join name, theme and ratio: at scale factor 2 the dark gallery goes to
        // kinds-DarkStyle_dpr2.png. Every result is printed, and a single failed save makes main
        // return 1 after all files have been tried.
        const auto save = [&](const QImage &image, const QString &name) {
            const QString path =
                    folder.filePath(QStringLiteral("%1-%2_dpr%3.png").arg(name, theme).arg(ratio));
            const bool ok = image.save(path);
            saved = saved && ok;
            QTextStream(stdout) << (ok ? "saved " : "NOT saved ") << path << '\n';
        };
        save(gallery.grab().toImage(), QStringLiteral("kinds"));
        save(balloons(ratio), QStringLiteral("balloons"));

        // The canvas control bars over a grey view, as they float over a picture.
        QScrollArea view;
        // The two bars get the upper and lower parts of the 260 px view: their rects start at y 10
        // and y 130, and each is 120 high.
        view.resize(700, 260);
        QPalette grey = view.viewport()->palette();
        grey.setColor(QPalette::Window, QColor(128, 128, 128));
        view.viewport()->setPalette(grey);
        view.viewport()->setBackgroundRole(QPalette::Window);
        view.viewport()->setAutoFillBackground(true);
        CropControlWidget crop(&view);
        crop.setRect(QRectF(40, 10, 600, 120));
        AreaSelectionControlWidget selection(&view);
        selection.setRect(QRectF(40, 130, 600, 120));
        view.show();
        QCoreApplication::processEvents();
        // Without a canvas the bars do not place themselves.
        crop.move(40, 40);
        selection.move(40, 150);
        save(view.grab().toImage(), QStringLiteral("controlbars"));
    }
    return saved ? 0 : 1;
}

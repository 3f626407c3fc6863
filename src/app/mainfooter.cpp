/*
 * Builds the editor's bottom bar: a Delete button, Library with Previous and Next for stepping,
 * the shown file's name and pixel size, and a zoom group with a slider, a percent label and fit
 * and original-size buttons. Buttons are made from a table indexed by the Button value and kept in
 * a private array. Clicks mostly become the footer's own signals; Info instead asks the Ui to show
 * the file's details. A FileCarouselHandler walks the shown file's folder and drives Previous,
 * Next and Delete. setFile must be called for each picture shown so that the carousel, the labels
 * and the button states follow it, and setZoom brings the slider and label in line with the view's
 * scale.
 */
#include "app/mainfooter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/application.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "document/document.h"
#include "library/filecarouselhandler.h"
#include "theme/style.h"
#include "utils/orbtooltiputils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

// Library is taken as the last Button value; every per-button array has this many slots and is
// indexed by the Button value.
constexpr int footerButtonCount = MainFooter::Library + 1;
constexpr int footerSizeLabelType = 1083;
// Only the top edge gets a border, one pixel wide.
constexpr OrbMargins footerBorders(0, 1, 0, 0);
// Positions 1 to 100 map through footerScaleFromSlider to about 5.1 % up to 1005 %.
constexpr int footerSliderMinimum = 1;
constexpr int footerSliderMaximum = 100;

struct FooterButtonLook
{
    int styleType;
    const char *icon;
};

// By button.
constexpr FooterButtonLook footerButtonLooks[footerButtonCount] = {
        {Style::WT_Button_FlatIcon, ":/svg/info.svg"},
        {Style::WT_Button_Tool, ":/svg/remove.svg"},
        {Style::WT_Button_Tool, ":/svg/left.svg"},
        {Style::WT_Button_Tool, ":/svg/right.svg"},
        {Style::WT_Button_PanelOption, ":/svg/hand.svg"},
        {Style::WT_Button_Tool_Flat, ":/svg/zoom/zoom_in.svg"},
        {Style::WT_Button_Tool_Flat, ":/svg/zoom/zoom_out.svg"},
        {Style::WT_Button_Tool, ":/svg/zoom/fit_screen.svg"},
        {Style::WT_Button_Tool, ":/svg/zoom/original_size.svg"},
        {Style::WT_Button_Tool, ":/svg/image_library.svg"},
};

struct FooterHotkeyButton
{
    HotKey::Id id;
    MainFooter::Button button;
};

// Hotkeys the footer answers by clicking the matching button; an id not listed here makes
// onHotkeyPressed return false.
constexpr FooterHotkeyButton footerHotkeyButtons[] = {
        {HotKey::KI_Delete, MainFooter::Delete},
        {HotKey::KI_Zoom_In, MainFooter::ZoomIn},
        {HotKey::KI_Zoom_Out, MainFooter::ZoomOut},
        {HotKey::KI_Fit_To_Screen, MainFooter::FitScreen},
        {HotKey::KI_Fit_To_Original_Size, MainFooter::OriginalSize},
        {HotKey::KI_Gallery, MainFooter::Library},
        {HotKey::KI_InfoImage, MainFooter::Info},
        {HotKey::KI_NextImage, MainFooter::Next},
        {HotKey::KI_PreviewImage, MainFooter::Previous},
};

// Rounds to a whole percent, so 95.4 shows as "95%".
QString footerZoomText(double percent)
{
    return QStringLiteral("%0%").arg(qRound(percent));
}

// The slider moves on a square scale so that the small zooms, where a step matters most, get
// most of its length.
double footerScaleFromSlider(int value)
{
    // Position 1 gives 0.051 (5.1 %), 30 gives 0.95 and 100 gives 10.05.
    return (value * value / 10.0 + 5.0) / 100.0;
}

// The inverse of footerScaleFromSlider: 100 % gives the square root of 950, about 30.8, rounded to
// 31, and anything above 1005 % stays at 100.
int footerSliderFromPercent(double percent)
{
    // A fitted large picture can report less than the slider's 5 %.
    const double position = std::sqrt(std::max(0.0, percent - 5.0) * 10.0);
    return qRound(std::min(position, double(footerSliderMaximum)));
}

// Null when there is no application object or it has no document; callers treat that as no picture
// shown.
const Document *footerDocument()
{
    const Application *application = Application::instance();
    return application ? application->document() : nullptr;
}

} // namespace

// Holds the widgets the constructor builds; each is handed to a layout or parented to the footer,
// so none is deleted through these pointers.
class MainFooter::Private
{
public:
    // Indexed by Button and filled once, in the constructor, from footerButtonLooks.
    OrbButton *buttons[footerButtonCount] = {};
    OrbLabel *zoomLabel = nullptr;
    OrbSlider *zoomSlider = nullptr;
    OrbLabel *nameLabel = nullptr;
    OrbLabel *sizeLabel = nullptr;
    QWidget *infoContainer = nullptr;
    FileCarouselHandler *carousel = nullptr;
};

MainFooter::MainFooter(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("MainFooter"));
    setBorderWidths(footerBorders);
    setFixedHeight(64);
    // Each button takes its style and icon from the table row of the same index, so the table's
    // order must follow the Button values.
    for (int index = 0; index < footerButtonCount; ++index) {
        const FooterButtonLook &look = footerButtonLooks[index];
        d->buttons[index] = new OrbButton(look.styleType, QString::fromLatin1(look.icon));
    }
    OrbButton *const *buttons = d->buttons;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(16);
    // Left to right: Delete, then Library with Previous and Next, then Info with the name and
    // size, a stretch, and the zoom group at the right end.
    layout->addWidget(buttons[Delete]);

    auto *stepping = new QHBoxLayout;
    stepping->setContentsMargins(0, 0, 0, 0);
    stepping->setSpacing(4);
    for (const Button button : {Library, Previous, Next})
        stepping->addWidget(buttons[button]);
    // Both stay off until the carousel finds neighbours in the folder; setFile turns them off
    // again for a temporary picture.
    buttons[Previous]->setEnabled(false);
    buttons[Next]->setEnabled(false);
    layout->addLayout(stepping);

    d->infoContainer = new QWidget;
    auto *info = new QHBoxLayout(d->infoContainer);
    info->setContentsMargins(8, 0, 0, 0);
    info->setSpacing(8);
    info->addWidget(buttons[Info]);
    auto *labels = new QVBoxLayout;
    labels->setContentsMargins(0, 12, 0, 12);
    labels->setSpacing(0);
    d->nameLabel = new OrbLabel(Style::WT_Label_Caption);
    // Plain text, so a file name containing markup characters shows exactly as written.
    d->nameLabel->setTextFormat(Qt::PlainText);
    d->nameLabel->setElideMode(Qt::ElideRight);
    d->sizeLabel = new OrbLabel(footerSizeLabelType);
    d->sizeLabel->setTextFormat(Qt::PlainText);
    labels->addWidget(d->nameLabel);
    labels->addWidget(d->sizeLabel);
    info->addLayout(labels);
    layout->addWidget(d->infoContainer);
    layout->addStretch();

    auto *zoom = new QHBoxLayout;
    zoom->setContentsMargins(0, 0, 0, 0);
    zoom->setSpacing(8);
    // Hidden from the start; once toggled, its checked state goes out as modeChanged.
    buttons[Hand]->setCheckable(true);
    buttons[Hand]->hide();
    zoom->addWidget(buttons[Hand]);
    zoom->addWidget(buttons[ZoomOut]);
    d->zoomSlider = new OrbSlider(OrbStyle::WT_Slider_Default, Qt::Horizontal);
    d->zoomSlider->setRange(footerSliderMinimum, footerSliderMaximum);
    d->zoomSlider->setSingleStep(1);
    d->zoomSlider->setValue(footerSliderMinimum);
    d->zoomSlider->setFixedWidth(116);
    zoom->addWidget(d->zoomSlider);
    zoom->addWidget(buttons[ZoomIn]);
    d->zoomLabel = new OrbLabel(OrbStyle::WT_Label_Default);
    d->zoomLabel->setText(footerZoomText(100));
    d->zoomLabel->setMinimumWidth(44);
    zoom->addWidget(d->zoomLabel);
    zoom->addWidget(buttons[FitScreen]);
    zoom->addWidget(buttons[OriginalSize]);
    layout->addLayout(zoom);

    // Made after the buttons it is given, because setButtons and setRemoveButton need them to
    // exist.
    d->carousel = new FileCarouselHandler(this);
    d->carousel->setButtons(buttons[Previous], buttons[Next]);
    d->carousel->setRemoveButton(buttons[Delete]);
    d->carousel->setRemoveFilePrompts(RemoveFilePrompts::throughUi());
    connect(d->carousel, &FileCarouselHandler::valueChanged, this, [this](const QString &newValue) {
        emit fileChanged(newValue);
        // The step is only a request: an open that was refused or failed leaves the picture on
        // screen, and Delete and Info must go on naming its file. A failed file has been passed
        // over by then, a refused one is offered again.
        const Document *document = footerDocument();
        const QString shown = document ? document->filePath() : QString();
        if (!shown.isEmpty() && d->carousel->currentFilePath() != shown)
            setFile(shown);
    });

    connect(buttons[Info], &OrbButton::clicked, this, [this] {
        if (Ui *ui = Ui::instance())
            ui->showFileInfo(d->carousel->currentFilePath());
    });
    connect(buttons[Hand], &OrbButton::toggled, this, &MainFooter::modeChanged);
    connect(d->zoomSlider, &OrbSlider::valueChanged, this,
            [this](int value) { emit zoomChanged(footerScaleFromSlider(value)); });
    // Each click steps by m_zoomStep, negated for zooming out.
    connect(buttons[ZoomOut], &OrbButton::clicked, this,
            [this] { emit zoomStep(-m_zoomStep, true); });
    connect(buttons[ZoomIn], &OrbButton::clicked, this,
            [this] { emit zoomStep(m_zoomStep, true); });
    connect(buttons[FitScreen], &OrbButton::clicked, this, &MainFooter::currentFitScreen);
    // Original size is a scale of exactly 1, shown as 100 %.
    connect(buttons[OriginalSize], &OrbButton::clicked, this, [this] { emit zoomChanged(1.0); });
    connect(buttons[Library], &OrbButton::clicked, this, &MainFooter::libraryChanged);
    // Gives the buttons their tooltips from the start.
    retranslate();
}

MainFooter::~MainFooter() = default;

OrbButton *MainFooter::button(Button button) const
{
    // A value outside the array gives null instead of reading past its end.
    return button >= 0 && button < footerButtonCount ? d->buttons[button] : nullptr;
}

OrbSlider *MainFooter::zoomSlider() const
{
    return d->zoomSlider;
}

OrbLabel *MainFooter::zoomLabel() const
{
    return d->zoomLabel;
}

OrbLabel *MainFooter::nameLabel() const
{
    return d->nameLabel;
}

OrbLabel *MainFooter::sizeLabel() const
{
    return d->sizeLabel;
}

FileCarouselHandler *MainFooter::carousel() const
{
    return d->carousel;
}

void MainFooter::setFile(const QString &path)
{
    // Name order, as users expect when stepping; the file system's own order is arbitrary.
    d->carousel->setCurrentFile(path, Application::imageNameFilters(),
                                QDir::Files | QDir::NoDot | QDir::NoDotDot,
                                QDir::Name | QDir::IgnoreCase);
    const QFileInfo file(path);
    // completeBaseName drops only the last suffix, so "a.b.jpg" shows as "a.b"; the tooltip
    // carries the full path.
    d->nameLabel->setText(file.completeBaseName());
    d->nameLabel->setToolTip(OrbUtils::plainTextToolTip(
            QDir::toNativeSeparators(file.absoluteFilePath()), d->nameLabel));
    const Document *document = footerDocument();
    // With no document the buttons stay usable; a temporary picture has no file of its own to
    // delete, show in the library or describe.
    const bool ownFile = !document || !document->isTemporaryFile();
    for (const Button button : {Delete, Library, Info})
        d->buttons[button]->setEnabled(ownFile);
    // The carousel enables stepping by the position in the folder; a temporary picture has none.
    if (!ownFile) {
        d->buttons[Previous]->setEnabled(false);
        d->buttons[Next]->setEnabled(false);
    }
}

void MainFooter::passOver(const QString &path)
{
    d->carousel->passOver(path);
}

void MainFooter::setImageSize(const QSize &size)
{
    // A picture 1920 wide and 1080 high shows as "1920x1080".
    d->sizeLabel->setText(QStringLiteral("%0x%1").arg(size.width()).arg(size.height()));
}

void MainFooter::setZoom(double scale)
{
    // NaN or infinity leaves the slider and label as they were.
    if (!std::isfinite(scale))
        return;
    // Far beyond any zoom the view allows; keeps the rounding defined.
    const double percent = std::clamp(scale * 100.0, -1e6, 1e6);
    // Slider and label follow the same scale: 2.0 gives 200 % and position 44, the rounded square
    // root of 1950.
    d->zoomSlider->setValueSilently(footerSliderFromPercent(percent));
    d->zoomLabel->setText(footerZoomText(percent));
}

bool MainFooter::onHotkeyPressed(int id)
{
    qDebug() << "MainFooter::onHotkeyPressed";
    // A listed id is claimed even when its button is hidden or disabled, so it goes no further;
    // only a usable button is clicked, which runs the same handlers as a mouse click.
    for (const FooterHotkeyButton &entry : footerHotkeyButtons) {
        if (entry.id != id)
            continue;
        OrbButton *button = d->buttons[entry.button];
        if (button->isVisible() && button->isEnabled())
            emit button->clicked();
        return true;
    }
    return false;
}

void MainFooter::retranslate()
{
    d->buttons[Delete]->setToolTip(
            QCoreApplication::translate("MainWindow_Footer", "Delete current image"));
    d->buttons[Library]->setToolTip(QCoreApplication::translate("MainWindow_Footer", "Library"));
    d->buttons[Previous]->setToolTip(
            QCoreApplication::translate("MainWindow_Footer", "Previous image"));
    d->buttons[Next]->setToolTip(QCoreApplication::translate("MainWindow_Footer", "Next image"));
    d->buttons[Info]->setToolTip(
            QCoreApplication::translate("MainWindow_Footer", "Image information"));
    d->buttons[ZoomOut]->setToolTip(QCoreApplication::translate("MainWindow_Footer", "Zoom out"));
    d->buttons[ZoomIn]->setToolTip(QCoreApplication::translate("MainWindow_Footer", "Zoom in"));
    d->buttons[FitScreen]->setToolTip(
            QCoreApplication::translate("MainWindow_Footer", "Fit to screen"));
    d->buttons[OriginalSize]->setToolTip(
            QCoreApplication::translate("MainWindow_Footer", "Fit to original size"));
}

void MainFooter::applyStyle()
{
    // The border widths are set again after the base style is applied, so the footer ends with its
    // own top-only border.
    OrbFrame::applyStyle();
    setBorderWidths(footerBorders);
}

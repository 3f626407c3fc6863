/*
 * Builds a new picture from a size and a background: a color from the selector, optionally covered
 * by a picture, taken from the clipboard at start or from a chosen file and stretched to the full
 * size. The size boxes, the preset list and the ratio lock all change size, and each change
 * recomposes only a small preview from a reduced copy of the background. The full picture is
 * composed once, when the dialog closes with Create, and is written to the QImage the caller
 * passed. The constructor sets everything up before connecting signals, so values set during setup
 * reach no handler.
 */
#include "dialogs/newimagedialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include "core/imageacceptance.h"
#include "core/mimeformats.h"
#include "core/openfileerror.h"
#include "core/picturefileintake.h"
#include "core/picturereduction.h"
#include "core/resolution.h"
#include "core/uidialogs.h"
#include "core/utils.h"
#include "dialogs/preview.h"
#include "theme/style.h"
#include "widgets/colorselector.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"
#include "widgets/ratiolock.h"

namespace {

// Upper bound of both size boxes and of a background's fitted size.
constexpr int kMaxSide = 10000;
const QSize kPreviewSize(260, 160);
// Item data of the "Custom" entry, and also its index, since fillPresets adds it first.
constexpr int kCustomPreset = 0;

// The boxes stop at kMaxSide: a larger picture is fitted into them with its proportions, so the
// picture created has the size shown and the lock takes the picture's own ratio.
QSize fittedToMaxSide(const QSize &size)
{
    // Example: 20000 × 5000 gives a scale of 0.5 and then 10000 × 2500; a size within bounds is
    // returned as it is.
    if (size.width() <= kMaxSide && size.height() <= kMaxSide)
        return size;
    const double scale = double(kMaxSide) / qMax(size.width(), size.height());
    return QSize(qBound(1, boundedRound(size.width() * scale), kMaxSide),
                 qBound(1, boundedRound(size.height() * scale), kMaxSide));
}

void registerResolutionType()
{
    // The lambda runs once, however many dialogs are made; with the equality comparator, QVariants
    // holding Resolution values compare by content.
    static const bool registered = [] {
        qRegisterMetaType<Resolution>("Resolution");
        QMetaType::registerEqualsComparator<Resolution>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

class NewImageDialog::Private
{
public:
    explicit Private(NewImageDialog *dialog, QImage *result);

    void buildLayout();
    void fillPresets();
    void readClipboard();
    void connectSignals();

    QImage compose(const QSize &size, const QImage &picture) const;
    const QImage &shownBackground(const QSize &limit);
    void updateImage();
    void presetClicked(const QVariant &data);
    void lockToggled(bool on);
    void sideChanged(bool widthChanged);
    void removeBackground();

    NewImageDialog *q;
    // The chosen picture at its own size, or null; only compose in done uses it whole.
    QImage background;
    // The background reduced for the preview, and the limit it was reduced for.
    QImage reducedBackground;
    QSize reducedLimit;
    QColor color = Qt::transparent;
    QSize size = QSize(1920, 1080);
    // Not owned; written only when the dialog closes with Create, and only if it isn't null.
    QImage *result;
    OrbLabel *colorCaption;
    ColorSelector *colorSelector;
    Preview *preview;
    OrbButton *chooseButton;
    OrbButton *removeButton;
    OrbLabel *presetCaption;
    OrbComboBox *presetBox;
    OrbButton *lockButton;
    // Width over height while the lock is on; 0.0 when it is off or was refused.
    double ratio = 0.0;
    OrbLabel *widthCaption;
    OrbLabel *heightCaption;
    LMSpinBox *widthBox;
    LMSpinBox *heightBox;
    // Declared after the two boxes, so they already exist when it is built from them.
    RatioLock ratioLock;
};

NewImageDialog::Private::Private(NewImageDialog *dialog, QImage *resultImage)
    : q(dialog)
    , result(resultImage)
    , colorCaption(new OrbLabel(Style::WT_Label_Caption, dialog))
    , colorSelector(new ColorSelector(Qt::Horizontal, dialog))
    , preview(new Preview(dialog))
    , chooseButton(new OrbButton(Style::WT_Button_Push_Gray_Filled,
                                 QStringLiteral(":/svg/maintools/add_image.svg"), dialog))
    , removeButton(new OrbButton(Style::WT_Button_Tool, QStringLiteral(":/svg/remove.svg"), dialog))
    , presetCaption(new OrbLabel(Style::WT_Label_Caption, dialog))
    , presetBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                OrbComboBox::PopupAtLeastButton, dialog))
    , lockButton(new OrbButton(Style::WT_Button_FlatIcon_Checkable,
                               QStringLiteral(":/svg/unlock.svg"), dialog))
    , widthCaption(new OrbLabel(Style::WT_Label_Caption, dialog))
    , heightCaption(new OrbLabel(Style::WT_Label_Caption, dialog))
    , widthBox(new LMSpinBox(Style::WT_SpinBox_ToolPanel, dialog))
    , heightBox(new LMSpinBox(Style::WT_SpinBox_ToolPanel, dialog))
    // A side of 0 is allowed (Create then hands over an empty picture), so the lock may give it.
    , ratioLock(widthBox, heightBox, QSize(0, 0))
{}

void NewImageDialog::Private::buildLayout()
{
    auto *columns = new QHBoxLayout(q->contentWidget());
    columns->setContentsMargins(32, 8, 32, 0);
    columns->setSpacing(16);

    auto *left = new QWidget(q->contentWidget());
    left->setMinimumWidth(260);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(16);
    auto *colorRow = new QHBoxLayout;
    colorRow->setSpacing(7);
    colorRow->addWidget(colorCaption);
    colorRow->addWidget(colorSelector);
    leftLayout->addLayout(colorRow);
    // Fixed, so a new picture never moves the layout; an ignored policy would let the layout
    // squeeze the row under the preview into it.
    preview->setFixedSize(kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    leftLayout->addWidget(preview);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(chooseButton);
    buttonRow->addWidget(removeButton);
    leftLayout->addLayout(buttonRow);
    leftLayout->addStretch();

    auto *right = new QWidget(q->contentWidget());
    right->setMinimumWidth(260);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *presetBlock = new QVBoxLayout;
    presetBlock->setSpacing(4);
    presetBlock->addWidget(presetCaption);
    presetBlock->addWidget(presetBox);
    rightLayout->addLayout(presetBlock);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(widthCaption, 0, 0);
    grid->addWidget(heightCaption, 0, 2);
    grid->addWidget(widthBox, 1, 0);
    grid->addWidget(lockButton, 1, 1);
    grid->addWidget(heightBox, 1, 2);
    rightLayout->addLayout(grid);
    rightLayout->addStretch();

    columns->addWidget(left);
    columns->addWidget(right);

    colorSelector->setSpacing(7);
    colorSelector->addColor(Qt::transparent);
    colorSelector->addColor(Qt::black);
    colorSelector->addColor(Qt::white);
    colorSelector->setDialogPosition(1);
    colorSelector->setPipetteVisible(false);
    colorSelector->setColor(color);

    removeButton->hide();
    lockButton->setCheckable(true);
    // The lower bound is 0, so a side may be 0, which gives an empty picture.
    widthBox->setRange(0, kMaxSide);
    heightBox->setRange(0, kMaxSide);
}

void NewImageDialog::Private::fillPresets()
{
    registerResolutionType();
    presetBox->addItem(kCustomPreset, QCoreApplication::translate("Dialog_NewImage", "Custom"));
    for (const Resolution &preset : Resolution::presets())
        presetBox->addItem(QVariant::fromValue(preset), preset.toString());
    // Custom is the fallback, and a size equal to a preset selects that preset instead; set
    // silently, so no item click is reported.
    presetBox->setCurrentDataSilently(kCustomPreset);
    const Resolution current(size);
    if (current.isPreset())
        presetBox->setCurrentDataSilently(QVariant::fromValue(current));
    // Silent, since no handler is connected yet and the constructor draws the preview later.
    widthBox->setValueSilently(size.width());
    heightBox->setValueSilently(size.height());
}

void NewImageDialog::Private::readClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // A file named in the text wins over a picture on the clipboard.
    const QString path = data->hasText() ? localFileFromText(data->text()) : QString();
    if (!path.isEmpty()) {
        const QImage picture = ImageAcceptance::readFile(path);
        // A file that can't be read falls through to the clipboard's own picture.
        if (!picture.isNull()) {
            q->setBackgroundImage(picture);
            return;
        }
    }
    // Another program's picture is judged by its header before it is decoded.
    const QImage picture = ImageAcceptance::readMimeData(data);
    if (!picture.isNull())
        q->setBackgroundImage(picture);
}

void NewImageDialog::Private::connectSignals()
{
    connect(colorSelector, &ColorSelector::selected, q, [this](const QColor &selected) {
        color = selected;
        updateImage();
    });
    connect(presetBox, &OrbComboBox::itemClicked, q,
            [this](const QVariant &data) { presetClicked(data); });
    connect(lockButton, &OrbButton::toggled, q, [this](bool on) { lockToggled(on); });
    connect(widthBox, &OrbSpinBox::intValueChanged, q, [this] { sideChanged(true); });
    connect(heightBox, &OrbSpinBox::intValueChanged, q, [this] { sideChanged(false); });
    connect(chooseButton, &OrbButton::clicked, q, &NewImageDialog::chooseBackgroundFile);
    connect(removeButton, &OrbButton::clicked, q, [this] { removeBackground(); });
}

// Example: a 1920 × 1080 target with a 4000 × 1000 background gives a 1920 × 1080 image in the
// fill color with the background squeezed over it, since the aspect ratio is ignored.
QImage NewImageDialog::Private::compose(const QSize &target, const QImage &picture) const
{
    // A zero side gives a null image, which Create hands over as an empty picture and the preview
    // shows as nothing.
    if (target.isEmpty())
        return QImage();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // Too large to allocate: Create then hands over an empty picture, as for a zero side.
    if (image.isNull())
        return image;
    // The fill shows wherever the background is transparent, and everywhere when there is no
    // background.
    image.fill(color);
    if (!picture.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0,
                          picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return image;
}

// Scaled whole on every edit of a side, a large background would stall the dialog, and a one-bit
// one would take 32 bits a pixel for it: the preview scales a copy reduced once.
const QImage &NewImageDialog::Private::shownBackground(const QSize &limit)
{
    // Reduced again only when the limit changes, as after a move to a screen with another pixel
    // ratio, or when the cache was cleared along with the background.
    if (reducedBackground.isNull() || reducedLimit != limit) {
        reducedBackground = PictureReduction::within(background, limit);
        reducedLimit = limit;
    }
    return reducedBackground;
}

void NewImageDialog::Private::updateImage()
{
    // Only the preview is composed here; the full picture, up to 400 MB, only on Create.
    const qreal dpr = preview->devicePixelRatioF();
    // Example: at a pixel ratio of 2 the limit is 520 × 320, and a 1920 × 1080 size scales to 520
    // × 292.
    const QSize limit = kPreviewSize * dpr;
    QSize shown = size.scaled(limit, Qt::KeepAspectRatio);
    // A long thin size can scale to a zero side, such as 10000 × 1 to 520 × 0; it is raised to one
    // pixel so the preview still shows it, while a size that is already empty stays empty.
    if (!size.isEmpty())
        shown = shown.expandedTo(QSize(1, 1));
    QPixmap pixmap = QPixmap::fromImage(compose(shown, shownBackground(limit)));
    pixmap.setDevicePixelRatio(dpr);
    preview->setPixmap(pixmap);
}

void NewImageDialog::Private::presetClicked(const QVariant &data)
{
    // The "Custom" item carries a plain int.
    if (data.userType() != qMetaTypeId<Resolution>())
        return;
    const Resolution preset = data.value<Resolution>();
    // Set silently, so sideChanged doesn't switch the list back to Custom, and before the lock is
    // checked, so lockToggled takes the preset's ratio.
    widthBox->setValueSilently(preset.width());
    heightBox->setValueSilently(preset.height());
    lockButton->setChecked(true);
    size = QSize(widthBox->value(), heightBox->value());
    updateImage();
}

void NewImageDialog::Private::lockToggled(bool on)
{
    lockButton->setIcon(on ? ":/svg/lock.svg" : ":/svg/unlock.svg");
    // Cleared first, so a lock that is turned off, or refused, leaves no old ratio behind.
    ratio = 0.0;
    if (!on)
        return;
    // Example: 1920 and 1080 give about 1.778; with a zero side there is no ratio, so the button
    // is unchecked again.
    if (widthBox->value() != 0 && heightBox->value() != 0)
        ratio = double(widthBox->value()) / heightBox->value();
    else
        lockButton->setChecked(false);
}

void NewImageDialog::Private::sideChanged(bool widthChanged)
{
    // Any edited side leaves the chosen preset, so the list shows Custom without emitting
    // anything.
    if (presetBox->currentData() != QVariant(kCustomPreset))
        presetBox->setCurrentDataSilently(kCustomPreset);
    // ratioLock may set the other box from the ratio, so both boxes are read afterwards.
    if (widthChanged)
        ratioLock.widthEdited(widthBox->value(), ratio);
    else
        ratioLock.heightEdited(heightBox->value(), ratio);
    size = QSize(widthBox->value(), heightBox->value());
    updateImage();
}

void NewImageDialog::Private::removeBackground()
{
    // size stays as it is; only the picture drawn over the fill goes.
    background = QImage();
    // Cleared along with the background, so shownBackground doesn't keep showing the old copy.
    reducedBackground = QImage();
    updateImage();
    removeButton->hide();
}

NewImageDialog::NewImageDialog(QImage *result, QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Dialog, WindowParams(), parent)
    , d(std::make_unique<Private>(this, result))
{
    setObjectName(QStringLiteral("NewImageDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Ids 1 and 2 are Cancel and Create, as translateUi labels them; done treats 2 as Create.
    addButton(1, new OrbButton(Style::WT_Button_Push_Gray_Outline, this));
    addButton(2, new OrbButton(OrbStyle::WT_Button_Push, this));
    d->buildLayout();
    d->fillPresets();
    d->readClipboard();
    d->updateImage();
    d->connectSignals();
}

NewImageDialog::~NewImageDialog() = default;

void NewImageDialog::done(int result)
{
    if (result == 2 && d->result)
        *d->result = d->compose(d->size, d->background);
    OrbDialog::done(result);
}

void NewImageDialog::translateUi()
{
    OrbDialog::translateUi();
    setTitle(QCoreApplication::translate("Dialog_NewImage", "New image"));
    static_cast<OrbButton *>(button(1))->setText(
            QCoreApplication::translate("Dialog_NewImage", "Cancel"));
    static_cast<OrbButton *>(button(2))->setText(
            QCoreApplication::translate("Dialog_NewImage", "Create"));
    d->colorCaption->setText(QCoreApplication::translate("Dialog_NewImage", "Background color:"));
    d->presetCaption->setText(QCoreApplication::translate("Dialog_NewImage", "Preset size:"));
    d->widthCaption->setText(QCoreApplication::translate("Dialog_NewImage", "Width:"));
    d->heightCaption->setText(QCoreApplication::translate("Dialog_NewImage", "Height:"));
    d->chooseButton->setText(QCoreApplication::translate("Dialog_NewImage", "Choose file"));
    d->removeButton->setToolTip(
            QCoreApplication::translate("Dialog_NewImage", "Remove background"));
    d->lockButton->setToolTip(QCoreApplication::translate("Dialog_NewImage", "Lock aspect ratio"));
    // Index kCustomPreset is the Custom item, because fillPresets adds it first.
    d->presetBox->setItemText(kCustomPreset,
                              QCoreApplication::translate("Dialog_NewImage", "Custom"));
}

void NewImageDialog::setBackgroundImage(const QImage &picture)
{
    d->background = picture;
    // Drops the preview copy of the old background, so the next updateImage reduces this one.
    d->reducedBackground = QImage();
    // A picture larger than the boxes allow is fitted within them, keeping its proportions.
    d->size = fittedToMaxSide(picture.size());
    d->presetBox->setCurrentDataSilently(kCustomPreset);
    d->widthBox->setValueSilently(d->size.width());
    d->heightBox->setValueSilently(d->size.height());
    d->lockButton->setChecked(true);
    d->removeButton->show();
    d->updateImage();
}

void NewImageDialog::chooseBackgroundFile()
{
    UiDialogs *ui = UiDialogs::instance();
    // Without a UiDialogs instance nothing is asked; an empty path, as from a cancelled file
    // dialog, changes nothing.
    if (!ui)
        return;
    const QString path = ui->getOpenImageFileName();
    if (!path.isEmpty())
        openBackgroundFile(path);
}

void NewImageDialog::openBackgroundFile(const QString &path)
{
    QString error;
    const QImage picture = PictureFileIntake::read(path, &error);
    // A failed read leaves the current background and size unchanged and reports the error text
    // that PictureFileIntake gave.
    if (picture.isNull())
        reportOpenFileError(path, error);
    else
        setBackgroundImage(picture);
}

/*
 * Keeps the panel's ratio choice, width and height spin boxes and aspect lock in step with the
 * canvas's crop control, which is looked up once a project exists. Edits in the panel flow through
 * applySpinSize into the control's frame. Frame changes on the canvas flow back through
 * onCropRectChanged into the spins, which are written silently so neither direction loops. The
 * picture's size, read from the control's item, bounds the spins and decides whether Cancel and
 * Apply are enabled. Apply pushes a crop step onto the undo history, and the panel then takes the
 * cropped size as its new bounds.
 */
#include "toolpanels/cropimagetool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "canvas/controlcrop.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

// Halves away from zero.
int roundAway(double value)
{
    return int(std::lround(value));
}

bool almostEqual(double a, double b)
{
    return std::min(std::abs(a), std::abs(b)) >= 1e12 * std::abs(a - b);
}

} // namespace

CropImageTool::CropImageTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Crop, parent)
    , m_ratioPresets({{1, 1},
                      {3, 2},
                      {4, 3},
                      {5, 4},
                      {16, 9},
                      {16, 10},
                      {2, 3},
                      {3, 4},
                      {4, 5},
                      {9, 16},
                      {10, 16}})
    , m_titleLabel(titleLabel(this))
    , m_ratioLabel(new OrbLabel(CaptionLabel, this))
    , m_ratioBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                 OrbComboBox::PopupAtLeastButton, this))
    , m_widthLabel(new OrbLabel(CaptionLabel, this))
    , m_heightLabel(new OrbLabel(CaptionLabel, this))
    , m_widthBox(new LMSpinBox(Style::WT_SpinBox_ToolPanel, this))
    , m_heightBox(new LMSpinBox(Style::WT_SpinBox_ToolPanel, this))
    , m_lockButton(new OrbButton(Style::WT_Button_FlatIcon_Checkable, this))
    , m_cancelButton(new OrbButton(Style::WT_Button_Push_Gray_Filled, this))
    , m_applyButton(new OrbButton(OrbStyle::WT_Button_Push, this))
    , m_ratioLock(m_widthBox, m_heightBox, m_minimumCropSize)
{
    setObjectName(QStringLiteral("CropImageTool"));
    // The spin floors start at the minimum crop size; setSpinMaximum lowers them for pictures
    // smaller than that.
    m_widthBox->setMinimum(m_minimumCropSize.width());
    m_heightBox->setMinimum(m_minimumCropSize.height());
    m_lockButton->setCheckable(true);
    m_lockButton->setIcon(QStringLiteral(":/svg/unlock.svg"));
    m_cancelButton->setIcon(QStringLiteral(":/svg/cancel.svg"));
    m_applyButton->setIcon(QStringLiteral(":/svg/apply.svg"));
    // Both buttons stay disabled until the frame's size differs from the picture's; updateButtons
    // turns them on.
    m_cancelButton->setEnabled(false);
    m_applyButton->setEnabled(false);

    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    QVBoxLayout *block = vbox(QMargins(), 16);
    QHBoxLayout *ratioRow = hbox(sideMargins(), 4);
    ratioRow->addWidget(m_ratioLabel);
    ratioRow->addWidget(m_ratioBox);
    block->addLayout(ratioRow);
    block->addWidget(delimiter(this));
    QGridLayout *grid = sizeGrid(m_widthLabel, m_heightLabel, m_widthBox, m_heightBox);
    grid->addWidget(m_lockButton, 1, 1);
    block->addLayout(grid);
    block->addWidget(delimiter(this));
    QHBoxLayout *buttons = hbox(sideMargins(), 8);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    block->addLayout(buttons);
    layout->addLayout(block);
    layout->addStretch();

    // Original and Custom are added first, at the indices OriginalRatio (0) and CustomRatio (1)
    // that retranslate renames. Each preset carries its AspectRatio as data and is shown as
    // width:height, e.g. "16:9".
    m_ratioBox->addItem(OriginalRatio);
    m_ratioBox->addItem(CustomRatio);
    for (const AspectRatio &ratio : qAsConst(m_ratioPresets)) {
        m_ratioBox->addItem(QVariant::fromValue(ratio),
                            QStringLiteral("%0:%1").arg(ratio.width()).arg(ratio.height()));
    }
    // The box starts on Custom without emitting currentDataChanged.
    m_ratioBox->setCurrentDataSilently(CustomRatio);

    connect(m_lockButton, &OrbButton::toggled, this, &CropImageTool::onLockToggled);
    connect(m_ratioBox, &OrbComboBox::currentDataChanged, this, &CropImageTool::onRatioChanged);
    connect(m_cancelButton, &OrbButton::clicked, this, &CropImageTool::cancelCrop);
    connect(m_applyButton, &OrbButton::clicked, this, &CropImageTool::applyCrop);
    connect(m_widthBox, &OrbSpinBox::intValueChanged, this, &CropImageTool::onWidthChanged);
    connect(m_heightBox, &OrbSpinBox::intValueChanged, this, &CropImageTool::onHeightChanged);
    retranslate();
}

void CropImageTool::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Crop"));
    m_ratioLabel->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Ratio"));
    m_widthLabel->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Width"));
    m_heightLabel->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Height"));
    m_cancelButton->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Cancel"));
    m_applyButton->setText(QCoreApplication::translate("MainWindow_Tool_Crop", "Apply"));
    m_ratioBox->setItemText(OriginalRatio,
                            QCoreApplication::translate("MainWindow_Tool_Crop", "Original"));
    m_ratioBox->setItemText(CustomRatio,
                            QCoreApplication::translate("MainWindow_Tool_Crop", "Custom"));
}

QString CropImageTool::title() const
{
    return m_titleLabel->text();
}

void CropImageTool::setDocument(Document *document)
{
    // Nothing is rewired when switchDocument returns false.
    if (!switchDocument(document))
        return;
    // The old document's control is dropped and its signals to this panel are cut;
    // onProjectCreated looks the control up again for the new document.
    if (m_cropControl)
        disconnect(m_cropControl, nullptr, this, nullptr);
    m_cropControl = nullptr;
    connect(document, &Document::projectCreated, this, &CropImageTool::onProjectCreated);
    if (RenderEngine *scene = document->renderEngine()) {
        // A double-click on the canvas applies the crop only while the panel is shown and Apply is
        // enabled, that is, while the frame differs from the picture.
        connect(scene, &RenderEngine::doubleClicked, this, [this] {
            if (isVisible() && m_applyButton->isEnabled())
                applyCrop();
        });
    }
    connect(document, &Document::resized, this, [this](const QSize &size) { onResized(size); });
}

void CropImageTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    // Without a control there is nothing to show; onProjectCreated calls back here once it has
    // one.
    if (!m_cropControl || !document())
        return;
    m_cropControl->setVisible(true);
    // The frame is bound to the scene's root item, whose size itemSize() then reports.
    m_cropControl->setItem(document()->renderEngine()->rootItem());
}

void CropImageTool::onProjectCreated(const QString &, const QSize &size)
{
    // The control is fetched only while none is held, so the changedRect connection is made once
    // per control.
    if (!m_cropControl && document()->renderEngine()) {
        m_cropControl = qobject_cast<ControlCrop *>(
                document()->renderEngine()->control(RenderEngine::ControlCropId));
        if (m_cropControl)
            connect(m_cropControl, &ControlCrop::changedRect, this,
                    &CropImageTool::onCropRectChanged);
    }
    setSpinMaximum(size);
    setSpinSize(size);
    // A project created while Crop is already the current tool would otherwise leave the control
    // hidden and unbound.
    if (document()->tool() == Enums::Tool::Crop)
        onSelectedTool();
}

void CropImageTool::onResized(const QSize &size)
{
    // After a resize the frame covers the picture again and the ratio falls back to Custom. The
    // buttons are enabled only if the spin values still differ from the new size after it was set.
    if (m_cropControl)
        m_cropControl->resetRect();
    if (m_ratioBox->currentData() != QVariant(CustomRatio))
        m_ratioBox->setCurrentData(CustomRatio);
    setSpinMaximum(size);
    setSpinSize(size);
    const bool changed =
            m_widthBox->value() != size.width() || m_heightBox->value() != size.height();
    m_cancelButton->setEnabled(changed);
    m_applyButton->setEnabled(changed);
}

void CropImageTool::onCropRectChanged(const QRectF &rect)
{
    // Frame drags on the canvas update the spins silently, so onWidthChanged and onHeightChanged
    // do not push the rect back.
    setSpinSize(rect.toRect().size());
    updateButtons();
}

void CropImageTool::onRatioChanged(const QVariant &data)
{
    if (!m_cropControl)
        return;
    const QSizeF item = itemSize();
    // Original frames the whole picture and locks its ratio; e.g. 1200×800 gives 1.5. The lock is
    // released first so that checking it again takes the ratio from the new spin values. Custom
    // only releases the lock.
    if (data == QVariant(OriginalRatio) || data == QVariant(CustomRatio)) {
        if (data == QVariant(OriginalRatio)) {
            m_lockButton->setChecked(false);
            setSpinMaximum(item.toSize());
            setSpinSize(item.toSize());
            m_cropControl->setCropRect(QRectF(QPointF(0, 0), item));
            if (item.height() > 0)
                m_cropControl->setAspectRatio(item.width() / item.height());
            m_lockButton->setChecked(true);
        } else {
            m_lockButton->setChecked(false);
        }
        // Both Original and Custom end with the spins bounded by the picture.
        setSpinMaximum(item.toSize());
        return;
    }
    // Presets carry their AspectRatio; any other data falls back to a 1:1 ratio.
    m_aspectRatio = data.canConvert<AspectRatio>() ? data.value<AspectRatio>().value() : 1.0;
    m_cropControl->setAspectRatio(m_aspectRatio);
    // This picks the largest frame of the ratio that fits the picture. For 1000×500 and 16:9
    // (about 1.78), 1000 is not below 889, so the frame is 888.9×500 and the spins read 889×500.
    // For 1:1 the frame is 500×500.
    const QSizeF frame = item.width() < m_aspectRatio * item.height()
                                 ? QSizeF(item.width(), item.width() / m_aspectRatio)
                                 : QSizeF(m_aspectRatio * item.height(), item.height());
    const QSize spins(roundAway(frame.width()), roundAway(frame.height()));
    // The fitted frame is also the spins' maximum, so they cannot grow past it while the preset is
    // on.
    setSpinMaximum(spins);
    setSpinSize(spins);
    QRectF rect(QPointF(0, 0), frame);
    // The frame is centred on the picture; e.g. 888.9 wide in 1000 starts at about 55.6.
    rect.moveCenter(QRectF(QPointF(0, 0), item).center());
    m_cropControl->setCropRect(rect);
    m_lockButton->setChecked(true);
}

void CropImageTool::onLockToggled(bool checked)
{
    // Reports arrive a turn late: a state already replaced by the next one is not acted on.
    if (checked != m_lockButton->isChecked())
        return;
    if (checked) {
        m_lockButton->setIcon(QStringLiteral(":/svg/lock.svg"));
        // A zero side gives no ratio, so the lock is refused and released at once.
        if (m_widthBox->value() == 0 || m_heightBox->value() == 0) {
            m_lockButton->setChecked(false);
            return;
        }
        // The kept ratio is width over height; e.g. 800×600 locks 1.333.
        m_aspectRatio = double(m_widthBox->value()) / m_heightBox->value();
        if (!m_cropControl)
            return;
        m_cropControl->setAspectRatio(m_aspectRatio);
    } else {
        m_lockButton->setIcon(QStringLiteral(":/svg/unlock.svg"));
        if (!m_cropControl)
            return;
        // Releasing the lock also drops any preset back to Custom and clears the control's ratio.
        m_ratioBox->setCurrentData(CustomRatio);
        m_cropControl->setAspectRatio(0);
    }
    // Either way the spin size is pushed to the frame again.
    applySpinSize();
}

void CropImageTool::onWidthChanged(int width)
{
    // With the lock on, m_ratioLock gets the edit and the kept ratio before the frame is updated.
    if (m_lockButton->isChecked())
        m_ratioLock.widthEdited(width, m_aspectRatio);
    applySpinSize();
}

void CropImageTool::onHeightChanged(int height)
{
    if (m_lockButton->isChecked())
        m_ratioLock.heightEdited(height, m_aspectRatio);
    applySpinSize();
}

void CropImageTool::applySpinSize()
{
    if (!m_cropControl)
        return;
    const QSizeF item = itemSize();
    // The frame takes the spin size around its current centre and is then shifted back inside the
    // picture.
    QRectF rect(QPointF(0, 0), QSizeF(m_widthBox->value(), m_heightBox->value()));
    rect.moveCenter(m_cropControl->cropRect().center());
    // overshoot gives how far a span passes the far edge (positive) or the near edge (negative).
    // E.g. a frame 400 wide centred at 900 in a 1000-wide picture spans 700–1100, overshoots by
    // 100 and moves to 600–1000. A start at -50 moves right by 50.
    auto overshoot = [](double start, double length, double limit) {
        if (start + length > limit)
            return start + length - limit;
        return start < 0 ? start : 0.0;
    };
    const double dx = overshoot(rect.x(), rect.width(), item.width());
    const double dy = overshoot(rect.y(), rect.height(), item.height());
    if (std::abs(dx) > 1e-12 || std::abs(dy) > 1e-12)
        rect.translate(-dx, -dy);
    m_cropControl->setCropRect(rect);
    updateButtons();
}

void CropImageTool::updateButtons()
{
    const QSizeF item = itemSize();
    // Without a control both buttons are disabled.
    const bool changed = m_cropControl && (!almostEqual(m_widthBox->value(), item.width()) ||
                                           !almostEqual(m_heightBox->value(), item.height()));
    m_cancelButton->setEnabled(changed);
    m_applyButton->setEnabled(changed);
}

void CropImageTool::applyCrop()
{
    // Needs a control bound to an item and a document.
    if (!m_cropControl || !m_cropControl->item() || !document())
        return;
    const QRect rect = m_cropControl->cropRect().toRect();
    // A frame covering the whole picture crops nothing, so no step is pushed.
    if (rect == QRect(QPoint(0, 0), itemSize().toSize()))
        return;
    qDebug() << "CROP____________";
    document()->undoHistory()->pushCrop();
    // The control's rect is read again after pushCrop returns, and its size becomes the spins'
    // bounds and values.
    const QSize size = m_cropControl->cropRect().size().toSize();
    setSpinMaximum(size);
    setSpinSize(size);
    updateButtons();
}

void CropImageTool::cancelCrop()
{
    // Cancel returns the ratio to Custom and the frame to the control's reset rect, and the spins
    // then read that rect's size back.
    m_ratioBox->setCurrentData(CustomRatio);
    if (m_cropControl) {
        // The lock reports its release only a turn later; a kept ratio would square the frame.
        m_cropControl->setAspectRatio(0);
        m_cropControl->resetRect();
        setSpinSize(m_cropControl->cropRect().size().toSize());
    }
    updateButtons();
}

void CropImageTool::setSpinSize(const QSize &size)
{
    // Silent, so the change handlers do not feed the value back into the frame.
    m_widthBox->setValueSilently(size.width());
    m_heightBox->setValueSilently(size.height());
}

// A picture narrower than the smallest frame lowers the floor to its own size.
void CropImageTool::setSpinMaximum(const QSize &size)
{
    // The boxes are blocked because setRange may clamp the current value and emit a change, which
    // would reach applySpinSize.
    const QSignalBlocker widthBlocker(m_widthBox);
    const QSignalBlocker heightBlocker(m_heightBox);
    m_widthBox->setRange(std::min(m_minimumCropSize.width(), size.width()), size.width());
    m_heightBox->setRange(std::min(m_minimumCropSize.height(), size.height()), size.height());
}

QSizeF CropImageTool::itemSize() const
{
    // Gives an empty size when there is no control or no bound item, so comparisons see 0×0.
    const GraphicsItem *item = m_cropControl ? m_cropControl->item() : nullptr;
    return item ? item->size() : QSizeF();
}

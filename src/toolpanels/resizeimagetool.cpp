/*
 * Builds the resize panel: a preset combo, width and height spins tied by a RatioLock, a
 * keep-ratio toggle and an apply button. m_imageSize follows the document's projectCreated and
 * resized signals. Editing a spin selects Custom, recomputes the centred rectangle kept by the
 * canvas ResizePreview, and enables apply only when the spins differ from the picture size. apply
 * pushes a resize step with the target size and the preview rectangle as the crop, then shows the
 * whole new picture.
 */
#include "toolpanels/resizeimagetool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QVBoxLayout>
#include <cmath>

#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "core/resolution.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

// Data of the first combo item, Custom; retranslate also uses it as that item's index.
constexpr int customPreset = 0;

// Halves upwards.
int roundHalfUp(double value)
{
    // 2.5 gives 3 and 2.4 gives 2.
    return int(std::floor(value + 0.5));
}

} // namespace

// Stays -1 by -1 until a project is created; ratio() is 0 until then.
ResizeImageTool::ResizeImageTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Resize, parent)
    , m_imageSize(-1, -1)
    , m_titleLabel(titleLabel(this))
    , m_presetLabel(new OrbLabel(CaptionLabel, this))
    , m_presetBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                  OrbComboBox::PopupAtLeastButton, this))
    , m_widthLabel(new OrbLabel(CaptionLabel, this))
    , m_heightLabel(new OrbLabel(CaptionLabel, this))
    , m_keepRatioButton(new OrbButton(Style::WT_Button_Toggle, this))
    , m_applyButton(new OrbButton(OrbStyle::WT_Button_Push, this))
    , m_widthSpin(new LMSpinBox(Style::WT_SpinBox_ToolPanel, this))
    , m_heightSpin(new LMSpinBox(Style::WT_SpinBox_ToolPanel, this))
    , m_ratioLock(m_widthSpin, m_heightSpin, m_minSize)
{
    setObjectName(QStringLiteral("ResizeImageTool"));
    // Both spins are limited to 30 through 10000.
    m_widthSpin->setRange(m_minSize.width(), m_maxSize.width());
    m_heightSpin->setRange(m_minSize.height(), m_maxSize.height());
    m_keepRatioButton->setCheckable(true);
    m_keepRatioButton->setCheckedSilently(true);
    m_keepRatioButton->setIconPosition(Qt::RightEdge);
    m_applyButton->setIcon(QStringLiteral(":/svg/apply.svg"));
    // Off until the spins differ from the picture size; see enableApply.
    m_applyButton->setEnabled(false);

    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    QVBoxLayout *preset = vbox(sideMargins(), 4);
    preset->addWidget(m_presetLabel);
    preset->addWidget(m_presetBox);
    layout->addLayout(preset);
    layout->addWidget(delimiter(this));
    layout->addLayout(sizeGrid(m_widthLabel, m_heightLabel, m_widthSpin, m_heightSpin));
    layout->addWidget(delimiter(this));
    layout->addLayout(row(m_keepRatioButton, sideMargins()));
    layout->addLayout(row(m_applyButton, sideMargins()));
    layout->addStretch();

    m_presetBox->addItem(customPreset);
    const QList<Resolution> presets = Resolution::presets();
    for (const Resolution &resolution : presets)
        m_presetBox->addItem(QVariant::fromValue(resolution), resolution.toString());
    // Set silently, so no selection signal fires during construction.
    m_presetBox->setCurrentDataSilently(customPreset);

    connect(m_presetBox, &OrbComboBox::itemClicked, this, &ResizeImageTool::onPresetClicked);
    connect(m_keepRatioButton, &OrbButton::toggled, this, &ResizeImageTool::onKeepRatioToggled);
    connect(m_widthSpin, &OrbSpinBox::intValueChanged, this, &ResizeImageTool::onWidthChanged);
    connect(m_heightSpin, &OrbSpinBox::intValueChanged, this, &ResizeImageTool::onHeightChanged);
    connect(m_applyButton, &OrbButton::clicked, this, &ResizeImageTool::apply);
    retranslate();
}

void ResizeImageTool::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Resize", "Resize"));
    m_presetLabel->setText(QCoreApplication::translate("MainWindow_Tool_Resize", "Preset size"));
    m_widthLabel->setText(QCoreApplication::translate("MainWindow_Tool_Resize", "Width"));
    m_heightLabel->setText(QCoreApplication::translate("MainWindow_Tool_Resize", "Height"));
    m_keepRatioButton->setText(
            QCoreApplication::translate("MainWindow_Tool_Resize", "Keep original ratio"));
    m_applyButton->setText(QCoreApplication::translate("MainWindow_Tool_Resize", "Apply"));
    m_presetBox->setItemText(customPreset,
                             QCoreApplication::translate("MainWindow_Tool_Resize", "Custom"));
}

QString ResizeImageTool::title() const
{
    return m_titleLabel->text();
}

void ResizeImageTool::setDocument(Document *document)
{
    if (!switchDocument(document))
        return;
    // The old document's preview is dropped; onProjectCreated fetches the new one.
    m_preview = nullptr;
    connect(document, &Document::projectCreated, this,
            [this](const QString &, const QSize &size) { onProjectCreated(size); });
    if (RenderEngine *scene = document->renderEngine()) {
        // A double click on the canvas acts as apply only while this panel is visible and apply is
        // enabled; emitting clicked runs apply through the connection made in the constructor.
        connect(scene, &RenderEngine::doubleClicked, this, [this] {
            if (isVisible() && m_applyButton->isEnabled())
                emit m_applyButton->clicked();
        });
    }
    connect(document, &Document::resized, this, [this](const QSize &size) { onResized(size); });
}

void ResizeImageTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    reset();
    if (m_preview && document()) {
        m_preview->setVisible(true);
        m_preview->setItem(document()->renderEngine()->rootItem());
    }
}

void ResizeImageTool::reset()
{
    m_widthSpin->setValueSilently(m_imageSize.width());
    m_heightSpin->setValueSilently(m_imageSize.height());
    // A picture size that equals a preset selects that preset silently; any other size selects
    // Custom.
    const Resolution current(m_imageSize);
    if (current.isPreset())
        m_presetBox->setCurrentDataSilently(QVariant::fromValue(current));
    else
        m_presetBox->setCurrentData(customPreset);
    m_keepRatioButton->setChecked(true);
    m_applyButton->setEnabled(false);
    updatePreview();
}

void ResizeImageTool::updatePreview()
{
    const double width = m_imageSize.width();
    const double height = m_imageSize.height();
    QRectF kept(0, 0, width, height);
    // With the ratio kept, or with a zero height, the whole picture is kept.
    if (!m_keepRatioButton->isChecked() && m_heightSpin->value() > 0 && height > 0) {
        const double target = double(m_widthSpin->value()) / m_heightSpin->value();
        const double picture = width / height;
        if (target > picture)
            kept.setHeight(std::floor(width / target));
        else if (target < picture)
            kept.setWidth(std::floor(height * target));
        kept.moveTo((width - kept.width()) * 0.5, (height - kept.height()) * 0.5);
    }
    // Null before the first project, when only the spins change.
    if (m_preview)
        m_preview->setRect(kept);
}

void ResizeImageTool::enableApply()
{
    m_applyButton->setEnabled(spinSize() != m_imageSize);
}

void ResizeImageTool::selectCustom()
{
    if (m_presetBox->currentData() != QVariant(customPreset))
        m_presetBox->setCurrentData(customPreset);
}

void ResizeImageTool::onWidthChanged(int width)
{
    selectCustom();
    // With the ratio kept, updatePreview would give the whole picture anyway, so it runs here only
    // when the ratio is free or widthEdited returns false.
    if (!m_keepRatioButton->isChecked() || !m_ratioLock.widthEdited(width, ratio()))
        updatePreview();
    enableApply();
}

void ResizeImageTool::onHeightChanged(int height)
{
    selectCustom();
    if (!m_keepRatioButton->isChecked() || !m_ratioLock.heightEdited(height, ratio()))
        updatePreview();
    enableApply();
}

void ResizeImageTool::onKeepRatioToggled(bool on)
{
    if (on) {
        selectCustom();
        // Height follows width: a 1200 by 800 picture with a width of 900 gives 900 / 1.5 = 600.
        // The value is set silently, so onHeightChanged does not run.
        if (ratio() > 0)
            m_heightSpin->setValueSilently(roundHalfUp(m_widthSpin->value() / ratio()));
    }
    updatePreview();
}

void ResizeImageTool::onPresetClicked(const QVariant &data)
{
    // Only Resolution data counts; the Custom item, which holds the int 0, is ignored.
    if (data.userType() != qMetaTypeId<Resolution>())
        return;
    const Resolution preset = data.value<Resolution>();
    m_widthSpin->setValueSilently(preset.width());
    m_heightSpin->setValueSilently(preset.height());
    const double aspect = preset.height() > 0 ? double(preset.width()) / preset.height() : 0;
    // Exact comparison: a 1920 by 1080 preset on a 1280 by 720 picture gives the same quotient, so
    // keep-ratio is checked; a 1920 by 1200 preset leaves it unchecked.
    m_keepRatioButton->setChecked(aspect == ratio());
    updatePreview();
    enableApply();
}

void ResizeImageTool::apply()
{
    if (!m_preview || !document())
        return;
    const QVariant current = m_presetBox->currentData();
    // A chosen preset gives its own size; Custom gives the spin values.
    const QSize target = current.userType() == qMetaTypeId<Resolution>()
                                 ? current.value<Resolution>().toSize()
                                 : spinSize();
    const QRect crop = m_preview->rect().toRect();
    // Nothing to do: no step that changes nothing.
    if (target == m_imageSize && crop == QRect(QPoint(0, 0), m_imageSize))
        return;
    document()->undoHistory()->pushResize(target, crop);
    // After the step, the preview shows the whole new picture with no crop.
    m_preview->setRect(QRect(QPoint(0, 0), target));
}

void ResizeImageTool::onProjectCreated(const QSize &size)
{
    m_imageSize = size;
    reset();
    // Fetched only once per document; qobject_cast yields null if the control is not a
    // ResizePreview.
    if (!m_preview && document()->renderEngine())
        m_preview = qobject_cast<ResizePreview *>(
                document()->renderEngine()->control(RenderEngine::ResizePreviewId));
    // If the resize tool is already active, the preview is shown on the new root item now.
    if (document()->tool() == Enums::Tool::Resize)
        onSelectedTool();
}

void ResizeImageTool::onResized(const QSize &size)
{
    // The spins keep their values, and apply is enabled again if they now differ from the new
    // size.
    m_imageSize = size;
    updatePreview();
    enableApply();
}

double ResizeImageTool::ratio() const
{
    // 0 while there is no picture height, which stops the divisions in onKeepRatioToggled.
    return m_imageSize.height() > 0 ? double(m_imageSize.width()) / m_imageSize.height() : 0;
}

QSize ResizeImageTool::spinSize() const
{
    return QSize(m_widthSpin->value(), m_heightSpin->value());
}

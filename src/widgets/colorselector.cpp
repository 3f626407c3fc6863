/*
 * Builds a caption, a row of pipette button, preset swatches and current-colour button, and owns a
 * colour dialog and a pipette dialog. The dialog, the pipette and the swatches all end in
 * setColor. setColor brings the swatch group, the current button, the dialog and the stored colour
 * into line, and selectColor or the swatch handler then emits selected. Clicking the current
 * button opens the dialog, either through an OrbWindow show strategy or slid in beside a side bar
 * found by a finder function shared by every selector.
 */
#include "widgets/colorselector.h"

#include <QBoxLayout>

#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorbutton.h"
#include "widgets/colordialog.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/pipettedialog.h"

namespace {
// Pixels to the right of its final place where the dialog starts before it slides left.
constexpr int colorSelectorSlideIn = 16;
// Shared by all selectors and set only through setSideBarFinder.
QWidget *(*colorSelectorSideBarFinder)() = nullptr;
} // namespace

ColorSelector::ColorSelector(Qt::Orientation orientation, QWidget *parent)
    : InterfaceSelector(parent)
    , m_caption(new OrbLabel(Style::WT_Label_Caption, this))
    , m_pipetteButton(new OrbButton(Style::WT_Button_Tool_Round,
                                    QStringLiteral(":/svg/colorpicker.svg"), this))
    , m_currentButton(new ColorButton(Style::WT_Button_ColorWithArrow, this))
    , m_dialog(nullptr)
    , m_pipette(nullptr)
    , m_presetRow(new QHBoxLayout)
    , m_presetGroup(nullptr)
{
    auto *layout = new QBoxLayout(
            orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_caption);
    m_caption->hide();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_pipetteButton);
    m_presetRow->setContentsMargins(0, 0, 0, 0);
    m_presetRow->setSpacing(4);
    row->addLayout(m_presetRow);
    row->addWidget(m_currentButton);
    // Shows transparent until a colour is set.
    m_currentButton->setColor(Qt::transparent);

    m_presetGroup = new OrbExclusiveButtonGroup(Style::WT_Button_ColorSwatch, this);
    // Allows the group to have no swatch checked, the state in which setColor checks the current
    // button instead.
    m_presetGroup->setUncheckAllowed(true);
    layout->addLayout(row);

    m_dialog = new ColorDialog(this);
    m_dialog->translateUi();
    connect(m_dialog, &ColorDialog::colorSelected, this, &ColorSelector::selectColor);

    m_pipette = new PipetteDialog(this);
    connect(m_pipetteButton, &OrbButton::clicked, m_pipette, &PipetteDialog::start);
    connect(m_pipette, &PipetteDialog::colorSelected, this, &ColorSelector::selectColor);

    connect(m_currentButton, &OrbButton::clicked, this, &ColorSelector::openDialog);
    connect(m_presetGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                // Only a toggle that carries a valid colour is reported; anything else is ignored.
                if (!userData.isValid())
                    return;
                const QColor chosen = userData.value<QColor>();
                setColor(chosen);
                emit selected(chosen);
            });
}

void ColorSelector::addColor(const QColor &color)
{
    // The first preset makes the current button checkable, so it can mark a colour that matches no
    // swatch.
    if (!m_currentButton->isCheckable()) {
        m_currentButton->setCheckable(true);
        m_currentButton->setClickOnly(true);
    }
    auto *button = new ColorButton(Style::WT_Button_ColorSwatch);
    m_presetGroup->addButton(button, QVariant(color));
    // A fully transparent colour, with rgba 0, gets the transparent icon instead of a fill. An
    // invalid colour is still passed to setColor.
    if (color.rgba() != 0 || !color.isValid())
        button->setColor(color);
    else
        button->setIcon(QStringLiteral(":/svg/backgroundcolor/transparent.svg"));
    m_presetRow->addWidget(button);
}

void ColorSelector::setColor(const QColor &color)
{
    const QVariant checked = m_presetGroup->currentUserData();
    // The swatch selection is changed only when the checked swatch's colour differs from the new
    // one.
    if (!checked.isValid() || checked.value<QColor>() != color)
        m_presetGroup->setCurrentUserDataSilently(QVariant(color));
    // Checked exactly when no swatch is checked, which marks a custom colour.
    if (m_currentButton->isCheckable())
        m_currentButton->setCheckedSilently(!m_presetGroup->currentButton());
    // The dialog is reset only for a different colour.
    if (color != m_dialog->color())
        m_dialog->setColor(color);
    m_currentButton->setColor(color);
    // m_color still holds the old colour here, so it becomes the previous value before being
    // overwritten.
    m_previousValue = m_color;
    m_currentValue = color;
    m_color = color;
}

void ColorSelector::selectColor(const QColor &color)
{
    setColor(color);
    emit selected(color);
}

QColor ColorSelector::color() const
{
    return m_color;
}

void ColorSelector::setPipetteVisible(bool visible)
{
    m_pipetteButton->setVisible(visible);
}

void ColorSelector::setDialogPosition(int strategy)
{
    m_dialogPosition = strategy;
}

void ColorSelector::setSideBarFinder(QWidget *(*finder)())
{
    colorSelectorSideBarFinder = finder;
}

void ColorSelector::setSpacing(int spacing)
{
    // The outer row already puts 4 pixels around the preset row, so its own margins are the
    // spacing minus 4. For example, spacing 10 gives 6-pixel margins and 10-pixel gaps.
    m_presetRow->setContentsMargins(spacing - 4, 0, spacing - 4, 0);
    m_presetRow->setSpacing(spacing);
}

ColorDialog *ColorSelector::colorDialog() const
{
    return m_dialog;
}

PipetteDialog *ColorSelector::pipette() const
{
    return m_pipette;
}

void ColorSelector::loadValue(QVariant value)
{
    // A value that cannot convert to a colour stores an invalid QColor.
    setColor(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
}

void ColorSelector::setTitle(const QString &text)
{
    m_caption->setText(text);
    m_caption->show();
}

void ColorSelector::openDialog()
{
    // A non-zero strategy leaves placement to OrbWindow and skips the slide.
    if (m_dialogPosition != 0) {
        OrbWindow::showWithStrategy(m_dialog, OrbWindow::ShowStrategy(m_dialogPosition));
        return;
    }
    QPoint topLeft;
    // With no finder, or a finder that returns null, topLeft stays (0,0). Otherwise the dialog
    // sits 4 pixels left of the bar, centred with a 64-pixel upward bias: a 600-high bar and a
    // 400-high dialog give y = (600-400-64)/2 = 68.
    if (QWidget *sideBar = colorSelectorSideBarFinder ? colorSelectorSideBarFinder() : nullptr) {
        // Truncated toward zero, like the side bar's own centring.
        topLeft = sideBar->mapToGlobal(
                QPoint(-m_dialog->width() - 4, (sideBar->height() - m_dialog->height() - 64) / 2));
    }
    // The dialog is placed 16 pixels to the right and then animated left onto the computed
    // position.
    m_dialog->move(topLeft + QPoint(colorSelectorSlideIn, 0));
    m_dialog->showAnimated();
    m_dialog->setGeometryAnimated(m_dialog->geometry().translated(-colorSelectorSlideIn, 0), true);
}

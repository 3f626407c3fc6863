/*
 * Builds the smart eraser panel: a two-button mode group and three sliders, of which only those
 * for the current mode are shown. Switching between the smart eraser and the stamp only changes
 * which sliders are visible. The panel connects its sliders to nothing, and only the mode group
 * drives a handler.
 */
#include "toolpanels/smarterasertool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

// Every eraser slider starts its range at 0; only the type and the upper bound differ.
IntSelector *eraserSelector(IntSelector::TypeSlider type, int maximum, QWidget *parent)
{
    auto *selector = new IntSelector(parent);
    selector->setType(type);
    selector->setMinimum(0);
    selector->setMaximum(maximum);
    return selector;
}

} // namespace

SmartEraserTool::SmartEraserTool(QWidget *parent)
    : AbstractTool(Enums::Tool::SmartEraser, parent)
    , m_titleLabel(titleLabel(this))
    , m_modeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, this))
    , m_smartEraserButton(
              m_modeGroup->addButton(QVariant::fromValue(SmartEraserType),
                                     QStringLiteral(":/svg/smarterasertool/smart_eraser.svg")))
    , m_stampButton(m_modeGroup->addButton(QVariant::fromValue(StampEraserType),
                                           QStringLiteral(":/svg/smarterasertool/stamp.svg")))
    , m_brushSize(eraserSelector(IntSelector::Default, 99, this))
    , m_stampSize(eraserSelector(IntSelector::Default, 99, this))
    , m_stampSoftness(eraserSelector(IntSelector::Percent, 100, this))
{
    setObjectName(QStringLiteral("SmartEraserTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    QHBoxLayout *modes = hbox(sideMargins(), 4);
    modes->addWidget(m_smartEraserButton);
    modes->addWidget(m_stampButton);
    layout->addLayout(modes);
    // All three sliders go into the layout, and switchMode decides which of them are visible.
    for (IntSelector *selector : {m_brushSize, m_stampSize, m_stampSoftness})
        layout->addLayout(row(selector, QMargins(20, 0, 20, 0)));
    layout->addStretch();

    // The silent setter checks the smart eraser button without a toggled signal, so the direct
    // call that follows applies its slider visibility.
    m_modeGroup->setCurrentUserDataSilently(QVariant::fromValue(SmartEraserType));
    switchMode(QVariant::fromValue(SmartEraserType));
    connect(m_modeGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &mode) { switchMode(mode); });
    retranslate();
}

void SmartEraserTool::switchMode(const QVariant &mode)
{
    bool ok = false;
    const int type = mode.toInt(&ok);
    // A value that is not an int, or that is neither mode, is ignored, and the visible sliders
    // stay as they were.
    if (!ok || (type != SmartEraserType && type != StampEraserType))
        return;
    // In stamp mode the brush size hides and the stamp size and softness show; in smart eraser
    // mode it is the reverse.
    const bool stamp = type == StampEraserType;
    m_brushSize->setVisible(!stamp);
    m_stampSize->setVisible(stamp);
    m_stampSoftness->setVisible(stamp);
}

void SmartEraserTool::retranslate()
{
    m_titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Smart Eraser"));
    m_smartEraserButton->setText(
            QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Smart eraser"));
    m_stampButton->setText(QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Stamp"));
    m_brushSize->setTitle(QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Brush size"));
    m_stampSize->setTitle(
            QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Stamp size "));
    m_stampSoftness->setTitle(
            QCoreApplication::translate("MainWindow_Tool_SmartEraser", "Stamp softness"));
}

QString SmartEraserTool::title() const
{
    return m_titleLabel->text();
}

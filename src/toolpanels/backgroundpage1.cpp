/*
 * Lays out the first page of the background-change tool. From top to bottom it has an auto-select
 * button, a brush box, a lasso box and a continue button. The brush box holds add/remove mode
 * buttons, an eraser, a size selector and a percent smoothness selector; the lasso box holds its
 * own add/remove modes and a reset button. Only the widgets that retranslate labels are kept as
 * members; the mode groups and the eraser live on as children of the page. A click on continue is
 * passed on through next.
 */
#include "toolpanels/backgroundpage1.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/expandablebox.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"

using namespace ToolPanelLayout;

namespace {

// Adding (0) and removing (1) from the selection; adding is chosen at start.
void addModeButtons(const QString &addIcon, const QString &removeIcon, QHBoxLayout *row,
                    QObject *parent)
{
    // Each call builds a group of its own, so the brush and lasso modes are chosen separately; the
    // group belongs to parent, while the row only holds its buttons.
    auto *group = new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, parent);
    row->addWidget(group->addButton(QVariant(0), addIcon));
    row->addWidget(group->addButton(QVariant(1), removeIcon));
    group->setCurrentUserDataSilently(0);
}

} // namespace

BackgroundPage1::BackgroundPage1(QWidget *parent)
    : QWidget(parent)
    , m_autoSelectButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                    QStringLiteral(":/svg/maintools/bg_change.svg"), this))
    , m_brushBox(new ExpandableBox(this))
    , m_brushSize(new IntSelector(this))
    , m_smoothness(new IntSelector(this))
    , m_lassoBox(new ExpandableBox(this))
    , m_resetButton(iconButton(Style::WT_Button_Push_Gray_Filled, QStringLiteral(":/svg/reset.svg"),
                               this))
    , m_continueButton(new OrbButton(OrbStyle::WT_Button_Push, this))
{
    m_brushBox->setIcon(QStringLiteral(":/svg/brush/brush.svg"));
    m_brushBox->setContentMargins(QMargins(0, 16, 0, 16));
    // Mode rows get 16 px side insets and 4 px between buttons, inside the box's 16 px top and
    // bottom content margins.
    QHBoxLayout *brushModes = hbox(QMargins(16, 0, 16, 0), 4);
    addModeButtons(QStringLiteral(":/svg/brush/add_brush.svg"),
                   QStringLiteral(":/svg/brush/del_brush.svg"), brushModes, this);
    // The eraser sits in the brush mode row but outside the exclusive group, so pressing it leaves
    // the add/remove choice alone.
    auto *eraser = new OrbButton(Style::WT_Button_Tool, this);
    eraser->setIcon(QStringLiteral(":/svg/brush/eraser.svg"));
    brushModes->addWidget(eraser);
    brushModes->addStretch();
    m_brushBox->addLayout(brushModes);
    // Smoothness shows as a percentage; the size selector keeps its default type.
    m_smoothness->setType(IntSelector::Percent);
    QVBoxLayout *selectors = vbox(QMargins(12, 0, 12, 0), 16);
    selectors->addWidget(m_brushSize);
    selectors->addWidget(m_smoothness);
    m_brushBox->addLayout(selectors);

    m_lassoBox->setIcon(QStringLiteral(":/svg/lasso/lasso.svg"));
    m_lassoBox->setContentMargins(QMargins(0, 16, 0, 16));
    QHBoxLayout *lassoModes = hbox(QMargins(16, 0, 16, 0), 4);
    addModeButtons(QStringLiteral(":/svg/lasso/add_lasso.svg"),
                   QStringLiteral(":/svg/lasso/del_lasso.svg"), lassoModes, this);
    lassoModes->addStretch();
    m_lassoBox->addLayout(lassoModes);
    // Only the lasso box carries the reset button.
    m_lassoBox->addLayout(row(m_resetButton, QMargins(16, 0, 16, 0)));

    // The page itself has no outer margins; each row adds sideMargins on its own, with 16 px
    // between rows.
    QVBoxLayout *layout = vbox(QMargins(), 16);
    setLayout(layout);
    layout->addLayout(row(m_autoSelectButton, sideMargins()));
    // The two delimiters set the selection tools apart from auto select above and continue below.
    layout->addWidget(delimiter(this));
    layout->addLayout(row(m_brushBox, sideMargins()));
    layout->addLayout(row(m_lassoBox, sideMargins()));
    layout->addWidget(delimiter(this));
    layout->addLayout(row(m_continueButton, sideMargins()));
    layout->addStretch();

    // Continue is the only control wired up here.
    connect(m_continueButton, &OrbButton::clicked, this, &BackgroundPage1::next);
}

void BackgroundPage1::retranslate()
{
    // Every text uses the one translation context, so its translations must be listed under that
    // context.
    m_autoSelectButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Auto select"));
    m_brushBox->setTitle(QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Brush"));
    m_brushSize->setTitle(QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Size"));
    m_smoothness->setTitle(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Boundary smoothness"));
    m_lassoBox->setTitle(QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Lasso"));
    m_resetButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Reset selection"));
    m_continueButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Continue"));
}

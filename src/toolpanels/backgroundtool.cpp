/*
 * Builds the background change panel. A title sits above a scroll area holding a step row (back
 * button, step caption and counter) and a QStackedWidget with both pages. showStep switches pages
 * and updates the counter. Page 1's next signal moves forward, and the back button returns to step
 * 1. retranslate passes on to both pages.
 */
#include "toolpanels/backgroundtool.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "theme/style.h"
#include "toolpanels/backgroundpage1.h"
#include "toolpanels/backgroundpage2.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

// m_page1 and m_page2 take m_steps as parent. This works because m_steps is declared, and so
// built, before them in the header.
BackgroundTool::BackgroundTool(QWidget *parent)
    : AbstractTool(Enums::Tool::BackgroundChange, parent)
    , m_titleLabel(titleLabel(this))
    , m_stepLabel(new OrbLabel(CaptionLabel, this))
    , m_backButton(new OrbButton(Style::WT_Button_Tool, this))
    , m_steps(new QStackedWidget(this))
    , m_page1(new BackgroundPage1(m_steps))
    , m_page2(new BackgroundPage2(m_steps))
    , m_stepCounter(new OrbIconLabel(Style::WT_IconLabel_SideNote, this))
{
    setObjectName(QStringLiteral("BackgroundTool"));
    m_stepLabel->setFixedHeight(40);
    m_backButton->setIcon(QStringLiteral(":/svg/setTHeight.svg"));
    // The counter's main text is the step number set by showStep, followed by this fixed "/2",
    // e.g. "1/2".
    m_stepCounter->setSecondaryText(QStringLiteral("/2"));
    m_steps->addWidget(m_page1);
    m_steps->addWidget(m_page2);

    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    layout->addWidget(scroll);
    QVBoxLayout *content = scrollContent(scroll, QMargins(), 16);
    QHBoxLayout *stepRow = hbox(sideMargins(), 12);
    stepRow->addWidget(m_backButton);
    stepRow->addWidget(m_stepLabel);
    stepRow->addStretch();
    stepRow->addWidget(m_stepCounter);
    content->addLayout(stepRow);
    content->addLayout(row(m_steps, QMargins()));
    content->addStretch();

    showStep(1);
    connect(m_page1, &BackgroundPage1::next, this, [this] { showStep(2); });
    connect(m_backButton, &OrbButton::clicked, this, [this] { showStep(1); });
    // Run last, once every label and both pages exist.
    retranslate();
}

void BackgroundTool::showStep(int step)
{
    m_backButton->setVisible(step == 2);
    // Any value other than 2 selects page 1 and hides the back button, and the counter shows the
    // number as given. The cast gives both branches of the conditional one type.
    m_steps->setCurrentWidget(step == 2 ? static_cast<QWidget *>(m_page2) : m_page1);
    m_stepCounter->setText(QString::number(step));
}

void BackgroundTool::retranslate()
{
    m_titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Background Change"));
    m_stepLabel->setText(QCoreApplication::translate("MainWindow_Tool_BackgroundChange",
                                                     "Select the foreground"));
    m_page1->retranslate();
    m_page2->retranslate();
}

QString BackgroundTool::title() const
{
    // Follows the last retranslate, since the label holds the translated text.
    return m_titleLabel->text();
}

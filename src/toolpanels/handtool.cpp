/*
 * Builds the hand tool panel: a title above a delimiter and a word-wrapped, left-aligned hint.
 * retranslate fills both labels when the panel is built and again on each language change.
 */
#include "toolpanels/handtool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "toolpanels/toolpanellayout.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

HandTool::HandTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Hand, parent)
    , m_titleLabel(titleLabel(this))
    , m_hintLabel(new OrbLabel(HintLabel, this))
{
    setObjectName(QStringLiteral("HandTool"));
    m_hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hintLabel->setWordWrap(true);

    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(m_titleLabel, sideMargins(0, 16)));
    layout->addWidget(delimiter(this));
    layout->addLayout(row(m_hintLabel, sideMargins(16, 0)));
    layout->addStretch();
    retranslate();
}

void HandTool::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Hand", "Hand Tool"));
    m_hintLabel->setText(QCoreApplication::translate(
            "MainWindow_Tool_Hand",
            "Click and hold left mouse button to manually scroll document in direction"));
}

// Returns an empty string even though the panel shows a translated title label of its own.
QString HandTool::title() const
{
    return QString();
}

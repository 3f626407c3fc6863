/*
 * Hosts the tool panels in a stack above the objects list, with a vertical splitter between them,
 * and switches the shown panel by tool type. setTool tells the old panel that it is left and the
 * new one that it is chosen. It shows the list only for types that share a bit with
 * objectsListToolMask. The splitter's sizes are read from the settings when the bar is built and
 * written back when it is destroyed.
 */
#include "toolpanels/sidebar.h"

#include <QDebug>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "theme/style.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/layerview.h"
#include "widgets/orbsplitter.h"
#include "widgets/orbstackedwidget.h"

SideBar::SideBar(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , m_objectsView(nullptr)
    , m_splitter(new OrbSplitter(Style::WT_Button_SplitterHandle, Qt::Vertical, this))
    , m_toolStack(new OrbStackedWidget)
    , m_emptyPage(new QWidget)
{
    setObjectName(QStringLiteral("SideBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_splitter);
    m_splitter->addWidget(m_toolStack);
    m_objectsView = new LayerView;
    m_splitter->addWidget(m_objectsView);
    // Neither the panel stack nor the list can be collapsed away by dragging.
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    // As wide as the widest panel, as high as the shown one.
    m_toolStack->setUseAllPagesSize(Qt::Horizontal, true);
    m_toolStack->setUseAllPagesSize(Qt::Vertical, false);
    // The empty page is the stack's first page and is shown for any type without a panel.
    m_toolStack->addWidget(m_emptyPage);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (SettingsProvider *settings = SettingsProvider::instance()) {
        const QByteArray state = settings->splitterSettings();
        // A null state means nothing was stored, and the splitter keeps its default sizes.
        if (!state.isNull())
            m_splitter->restoreState(state);
    }
    m_splitter->setHandleWidth(0);
}

SideBar::~SideBar()
{
    // At shutdown the settings may already be gone; then there is nowhere to write.
    if (SettingsProvider *settings = SettingsProvider::instance())
        settings->setSplitterSettings(m_splitter->saveState());
    else
        qWarning() << "SideBar: no settings to keep the splitter sizes in";
}

void SideBar::addTool(AbstractTool *tool)
{
    if (!tool)
        return;
    // Keyed by the panel's own type, which setTool looks up.
    m_tools.insert(tool->type(), tool);
    m_toolStack->addWidget(tool);
}

void SideBar::setTool(int type)
{
    // The splitter stays hidden while the pages and the list's visibility change, and it is shown
    // again once the new page is current.
    m_splitter->hide();
    // A type is tested bit by bit against the mask. 0x8 gives 0x8 & 0x2049 = 0x8, so the list
    // shows, while 0x2 gives 0 and hides it.
    m_objectsView->setVisible((type & objectsListToolMask) != 0);
    AbstractTool *tool = m_tools.value(type);
    if (tool) {
        m_currentToolType = type;
        // The old panel is cleared from m_currentTool before it is told, so a setTool call made
        // from its onUnselectedTool does not tell it a second time.
        if (AbstractTool *previous = m_currentTool) {
            m_currentTool = nullptr;
            previous->onUnselectedTool();
        }
        m_toolStack->setCurrentWidget(tool);
        m_splitter->show();
        // Current before it is told: a panel that switches the tool again from its
        // onSelectedTool must find itself as the one to leave.
        m_currentTool = tool;
        tool->onSelectedTool();
        return;
    }
    // An unknown type, such as 0, shows the empty page. Here the old panel is told only after the
    // page has changed.
    m_currentToolType = 0;
    m_toolStack->setCurrentWidget(m_emptyPage);
    m_splitter->show();
    if (AbstractTool *previous = m_currentTool) {
        m_currentTool = nullptr;
        previous->onUnselectedTool();
    }
}

int SideBar::currentToolType() const
{
    return m_currentToolType;
}

QMap<int, AbstractTool *> SideBar::tools() const
{
    // Returns a copy of the map, so changing it does not change the panels registered here.
    return m_tools;
}

void SideBar::retranslate()
{
    m_objectsView->retranslate();
    for (AbstractTool *tool : qAsConst(m_tools))
        tool->retranslate();
}

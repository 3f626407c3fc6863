/*
 * Builds a side bar with every tool panel attached to one document, and keeps a hidden settings
 * provider beside it; the host owns both and frees the bar first.
 */
#include "support/sidebarhost.h"

#include "document/document.h"
#include "support/toolpanelhost.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/sidebar.h"
#include "toolpanels/toolpanelset.h"

SideBarHost::SideBarHost(Document *document)
    : m_provider(std::make_unique<ObjectSettingsProvider>())
    , m_sideBar(std::make_unique<SideBar>())
{
    m_provider->hide();
    SideBar *bar = m_sideBar.get();
    ToolPanelSet::create(bar, nullptr);
    bar->resize(bar->sizeHint().width(), 760);
    ToolPanelSet::attach(bar, document, m_provider.get());
    // The bar is the context of the connection, so the connection goes with the bar.
    QObject::connect(document, &Document::changedTool, bar,
                     [bar](Enums::Tool tool) { bar->setTool(int(tool)); });
}

// The side bar and its panels go before the provider whose panels they may show.
SideBarHost::~SideBarHost()
{
    m_sideBar.reset();
}

SideBar *SideBarHost::sideBar() const
{
    return m_sideBar.get();
}

AbstractTool *SideBarHost::panel(Enums::Tool tool) const
{
    // A tool with no entry yields a null panel.
    return m_sideBar->tools().value(int(tool));
}

QImage SideBarHost::shot() const
{
    return widgetShot(m_sideBar.get());
}

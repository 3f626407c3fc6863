// The side bar the way the editor page builds it: every tool panel registered, all attached to one
// document, and the side bar following the document's current tool.
#pragma once

#include <QImage>
#include <memory>

#include "core/enums.h"

class AbstractTool;
class Document;
class ObjectSettingsProvider;
class SideBar;

class SideBarHost
{
public:
    // The document needs its scene. Filter tiles render through the application's document, so
    // a test of them passes that one.
    explicit SideBarHost(Document *document);
    ~SideBarHost();

    SideBar *sideBar() const;
    // Null for a tool without a panel.
    AbstractTool *panel(Enums::Tool tool) const;
    template <typename Panel>
    Panel *panel(Enums::Tool tool) const
    {
        return qobject_cast<Panel *>(panel(tool));
    }

    // The side bar as the editor page shows it, over the main window's fill.
    QImage shot() const;

private:
    std::unique_ptr<ObjectSettingsProvider> m_provider;
    std::unique_ptr<SideBar> m_sideBar;
};

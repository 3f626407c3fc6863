#include "support/sidebarhost.h"

#include "app/application.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "painting/orbframepainter.h"
#include "support/toolpanelhost.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/additemtool.h"
#include "toolpanels/backgroundtool.h"
#include "toolpanels/blurtool.h"
#include "toolpanels/collagetool.h"
#include "toolpanels/cropimagetool.h"
#include "toolpanels/drawpentool.h"
#include "toolpanels/drawtool.h"
#include "toolpanels/filtertool.h"
#include "toolpanels/handtool.h"
#include "toolpanels/imageenhancementtool.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/photoframetool.h"
#include "toolpanels/resizeimagetool.h"
#include "toolpanels/retouchtool.h"
#include "toolpanels/rotatefliptool.h"
#include "toolpanels/selectionareatool.h"
#include "toolpanels/selectitemtool.h"
#include "toolpanels/sidebar.h"
#include "toolpanels/smarterasertool.h"
#include "toolpanels/texttool.h"

namespace {

// OpenGL panels exist only where the context started.
bool openGLWorks()
{
    const Application *app = Application::instance();
    const OpenGLContext *context = app ? app->openGLContext() : nullptr;
    return !context || !context->hasError();
}

} // namespace

SideBarHost::SideBarHost(Document *document)
    : m_provider(std::make_unique<ObjectSettingsProvider>())
    , m_sideBar(std::make_unique<SideBar>())
{
    m_provider->hide();
    SideBar *bar = m_sideBar.get();
    // The editor page's order of creation.
    const QList<AbstractTool *> panels = {
            new SelectItemTool, new HandTool,       new SelectionAreaTool, new DrawPenTool,
            new DrawTool,       new AddItemTool,    new SmartEraserTool,   new RetouchTool,
            new RotateFlipTool, new BackgroundTool, new CropImageTool,     new ResizeImageTool,
            new TextTool,       new PhotoFrameTool, new CollageTool};
    for (AbstractTool *panel : panels)
        bar->addTool(panel);
    if (openGLWorks()) {
        bar->addTool(new FilterTool);
        bar->addTool(new ImageEnhancementTool);
    }
    bar->addTool(new BlurTool);
    bar->setTool(int(Enums::Tool::Select));
    bar->resize(bar->sizeHint().width(), 760);

    document->setObjectSettingsProvider(m_provider.get());
    document->setTool(Enums::Tool(bar->currentToolType()));
    if (auto *filters = qobject_cast<FilterTool *>(panel(Enums::Tool::Filters))) {
        const QList<GraphicsObject *> all = document->filters();
        for (GraphicsObject *filter : all)
            filters->addFilter(filter);
    }
    const QMap<int, AbstractTool *> tools = bar->tools();
    for (AbstractTool *panel : tools)
        panel->setDocument(document);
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
    return m_sideBar->tools().value(int(tool));
}

QImage SideBarHost::shot() const
{
    return widgetShot(m_sideBar.get());
}

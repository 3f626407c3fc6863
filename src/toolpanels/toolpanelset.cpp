/*
 * Creates the editor's tool panels and connects them to a document. create must run before attach,
 * because attach reads the side bar's tool map and current tool, which create fills and sets.
 * Panels are registered in a fixed order. The filter and image enhancement panels are added only
 * when OpenGL works, and the blur panel always comes last. attach then hands the document to the
 * objects list, the object settings provider and every registered panel.
 */
#include "toolpanels/toolpanelset.h"

#include "core/services.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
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
#include "toolpanels/layerwidget.h"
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

namespace ToolPanelSet {

// A missing Services instance or a missing context counts as working; only a context that reports
// an error keeps the OpenGL panels out.
bool openGLWorks()
{
    const Services *services = Services::instance();
    const OpenGLContext *context = services ? services->openGLContext() : nullptr;
    return !context || !context->hasError();
}

void create(SideBar *sideBar, QWidget *parent)
{
    // The list order is the order in which addTool receives the panels.
    const QList<AbstractTool *> panels = {
            new SelectItemTool(parent),  new HandTool(parent),       new SelectionAreaTool(parent),
            new DrawPenTool(parent),     new DrawTool(parent),       new AddItemTool(parent),
            new SmartEraserTool(parent), new RetouchTool(parent),    new RotateFlipTool(parent),
            new BackgroundTool(parent),  new CropImageTool(parent),  new ResizeImageTool(parent),
            new TextTool(parent),        new PhotoFrameTool(parent), new CollageTool(parent)};
    for (AbstractTool *panel : panels)
        sideBar->addTool(panel);
    // When this fails no Filters panel exists, so attach finds nothing under that key and skips
    // loading filters.
    if (openGLWorks()) {
        sideBar->addTool(new FilterTool(parent));
        sideBar->addTool(new ImageEnhancementTool(parent));
    }
    sideBar->addTool(new BlurTool(parent));
    // The Select panel is the one shown after creation.
    sideBar->setTool(int(Enums::Tool::Select));
}

void attach(const SideBar *sideBar, Document *document, ObjectSettingsProvider *provider)
{
    LayerWidget::instance()->attachDocument(document);
    document->setObjectSettingsProvider(provider);
    // UniqueConnection keeps a repeated attach with the same document and provider from connecting
    // resetPanels twice, so it runs once per projectStarting.
    QObject::connect(document, &Document::projectStarting, provider,
                     &ObjectSettingsProvider::resetPanels, Qt::UniqueConnection);
    // The document takes the side bar's current tool, so both agree before any panel sees the
    // document.
    document->setTool(Enums::Tool(sideBar->currentToolType()));
    const QMap<int, AbstractTool *> tools = sideBar->tools();
    // qobject_cast of the null value that a missing key gives is null, so the block is skipped
    // when the panel was never created.
    if (auto *filters = qobject_cast<FilterTool *>(tools.value(int(Enums::Tool::Filters)))) {
        const QList<GraphicsObject *> all = document->filters();
        for (GraphicsObject *filter : all)
            filters->addFilter(filter);
    }
    // The filters are loaded before setDocument; the panels get the document in the map's
    // ascending key order.
    for (AbstractTool *panel : tools)
        panel->setDocument(document);
}

} // namespace ToolPanelSet

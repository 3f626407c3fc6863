/*
 * Builds the General page: a form with the cursor's scene position and the visible scene
 * rectangle, and two description boxes for the item under the mouse and the current item. Signals
 * push each value: the view's visibleSceneChanged, the engine's currentItemChanged and a global
 * mouse watcher's mouseMoved. The handlers look the scene up again through Services each time, and
 * m_view is a QPointer that turns null if the view is deleted.
 */
#include "service/rendergeneralservice.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFormLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/services.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "eventfilters/orbglobalmousewatcher.h"
#include "graphics/graphicsitem.h"
#include "service/graphicsitemwidget.h"
#include "service/itemdescription.h"
#include "styles/orbstyle.h"
#include "widgets/orblabel.h"

namespace {

// Services, then document, then engine; null at any missing link.
RenderEngine *renderGeneralScene()
{
    Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    return document ? document->renderEngine() : nullptr;
}

OrbLabel *renderFormLabel(int styleType, const QString &text = QString())
{
    auto *label = new OrbLabel(styleType);
    label->setText(text);
    return label;
}

} // namespace

RenderGeneralService::RenderGeneralService(QWidget *parent)
    : OrbFrame(parent)
    , m_cursor(renderFormLabel(OrbStyle::WT_Label_Default))
    , m_viewRect(renderFormLabel(OrbStyle::WT_Label_Default))
    , m_underMouse(new GraphicsItemWidget(QStringLiteral("Under Mouse Item:")))
    , m_selected(new GraphicsItemWidget(QStringLiteral("Select Item:")))
{
    setObjectName(QStringLiteral("RenderGeneral"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RenderEngine *scene = renderGeneralScene();
    // Without a scene the view stays null, so the cursor and view rect labels keep their empty
    // text.
    m_view = scene ? scene->view() : nullptr;

    auto *form = new QFormLayout;
    form->addRow(
            renderFormLabel(OrbStyle::WT_Label_Caption, QStringLiteral("Scene position cursor:")),
            m_cursor);
    form->addRow(renderFormLabel(OrbStyle::WT_Label_Caption, QStringLiteral("Scene view rect:")),
                 m_viewRect);
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_underMouse);
    splitter->addWidget(m_selected);
    layout->addLayout(form);
    // Stretch 10 gives the splitter the height the form doesn't need.
    layout->addWidget(splitter, 10);

    if (m_view) {
        auto showViewRect = [this] {
            m_viewRect->setText(variantToString(m_view->visibleSceneRect()));
        };
        // Called once now so the label isn't empty until the first scroll or zoom.
        showViewRect();
        connect(m_view, &WorkplaceView::visibleSceneChanged, this, showViewRect);
    }
    // Until the mouse first moves, the box shows the text for no item.
    m_underMouse->descriptionLabel()->setText(itemDescription(nullptr));
    showSelectedItem();
    if (scene)
        connect(scene, &RenderEngine::currentItemChanged, this,
                &RenderGeneralService::showSelectedItem);

    // Parented to this page, so the watching ends when the page is destroyed.
    auto *watcher = new OrbGlobalMouseWatcher(this);
    connect(watcher, &OrbGlobalMouseWatcher::mouseMoved, this,
            &RenderGeneralService::showMousePosition);
}

RenderGeneralService::~RenderGeneralService() = default;

OrbLabel *RenderGeneralService::cursorLabel() const
{
    return m_cursor;
}

OrbLabel *RenderGeneralService::viewRectLabel() const
{
    return m_viewRect;
}

GraphicsItemWidget *RenderGeneralService::underMouseWidget() const
{
    return m_underMouse;
}

GraphicsItemWidget *RenderGeneralService::selectedWidget() const
{
    return m_selected;
}

void RenderGeneralService::showSelectedItem()
{
    // The scene settles its current item in posted events.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    RenderEngine *scene = renderGeneralScene();
    m_selected->descriptionLabel()->setText(
            itemDescription(scene ? scene->currentItem() : nullptr));
}

void RenderGeneralService::showMousePosition()
{
    RenderEngine *scene = renderGeneralScene();
    // Checked on every move because the view may have been deleted or the document gone since the
    // page was built.
    if (!m_view || !scene)
        return;
    // Global cursor to viewport to scene coordinates, then rounded: 10.6, 3.2 becomes 11, 3.
    const QPoint scenePos =
            m_view->mapToScene(m_view->viewport()->mapFromGlobal(QCursor::pos())).toPoint();
    m_cursor->setText(variantToString(scenePos));
    // The topmost item at that point, or null, which shows as "item = nullptr".
    m_underMouse->descriptionLabel()->setText(
            itemDescription(scene->itemAt(scenePos, QTransform())));
}

#include "app/editorpage.h"

#include <QVBoxLayout>

#include "canvas/graphicsviewzoom.h"
#include "canvas/workplaceview.h"
#include "document/document.h"

namespace {
constexpr int editorFrameStyle = 1069;
} // namespace

EditorPage::EditorPage(QWidget *parent)
    : OrbFrame(editorFrameStyle, parent)
    , m_zoom(new GraphicsViewZoom(WorkplaceView::instance()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WorkplaceView::instance());
}

EditorPage::~EditorPage() = default;

void EditorPage::setDocument(Document *document)
{
    if (!document || document == m_document)
        return;
    m_document = document;
    document->createRenderEngine(WorkplaceView::instance());
    connect(document, &Document::resized, this, [this](const QSize &, bool fitToView) {
        if (fitToView)
            m_zoom->fitInView();
    });
    m_zoom->fitInView();
}

void EditorPage::retranslate()
{
    WorkplaceView::instance()->retranslate();
}

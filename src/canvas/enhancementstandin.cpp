/*
 * For the object's lifetime, swaps the scene's picture for the enhancement layer's preview, and
 * puts every visibility back on destruction.
 */
#include "canvas/enhancementstandin.h"

#include <QImage>

#include "canvas/renderengine.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"

EnhancementStandIn::EnhancementStandIn(RenderEngine &scene)
    : m_scene(scene)
{
    GraphicsEnhancementLayer *layer = scene.enhancementLayer();
    GraphicsItem *root = scene.rootItem();
    GraphicsFrameLayer *frame = scene.frameLayer();
    const QImage preview = layer ? layer->preview() : QImage();
    // Without a preview, root or frame nothing is touched and the destructor does nothing.
    if (preview.isNull() || !root || !frame)
        return;
    m_shown = true;
    // The three visibilities are kept so the destructor can restore them exactly.
    m_rootVisible = root->isVisible();
    m_frameVisible = frame->isVisible();
    m_layerVisible = layer->isVisible();
    scene.setPictureStandIn(preview);
    root->show();
    // The frame shows only if one is set, even if it was hidden before.
    frame->setVisible(frame->hasFrame());
    layer->hide();
}

EnhancementStandIn::~EnhancementStandIn()
{
    if (!m_shown)
        return;
    m_scene.setPictureStandIn(QImage());
    m_scene.rootItem()->setVisible(m_rootVisible);
    m_scene.frameLayer()->setVisible(m_frameVisible);
    m_scene.enhancementLayer()->setVisible(m_layerVisible);
}

bool EnhancementStandIn::isShown() const
{
    return m_shown;
}

/*
 * Connects the document to the collage layer and switches the scene between the plain picture and
 * the collage. A template change arrives through onSettingChanged. It shows or hides the collage,
 * sets the root's resolution and the scene's image rectangle, and emits the document's resized
 * signal. That signal carries either the collage's rendered size or, for the plain template, the
 * root picture's size once the collage's file is ended. setShown also moves the document's file
 * through CollageFile.
 */
#include "document/collagehookup.h"

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "document/propertykeys.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsframelayer.h"

CollageHookup::CollageHookup(Document *document)
    : q(document)
    , m_file(document)
{}

void CollageHookup::setLayer(GraphicsCollageLayer *layer)
{
    RenderEngine *scene = q->renderEngine();
    if (!layer || !scene)
        return;
    scene->setCollageLayer(layer);
    // UniqueConnection keeps a layer that is handed over again from being connected twice and
    // reporting each change twice.
    connect(layer, &GraphicsCollageLayer::settingChanged, this, &CollageHookup::onSettingChanged,
            Qt::UniqueConnection);
    connect(layer, &GraphicsCollageLayer::renderedRectChanged, this,
            &CollageHookup::onRenderedRectChanged, Qt::UniqueConnection);
}

bool CollageHookup::isShown() const
{
    RenderEngine *scene = q->renderEngine();
    GraphicsCollageLayer *collage = scene ? scene->collageLayer() : nullptr;
    return collage && collage->settingName() != defaultCollageTemplate().preview;
}

void CollageHookup::setShown(bool shown)
{
    RenderEngine *scene = q->renderEngine();
    // Only one of the root and the collage is visible at a time.
    if (QGraphicsItem *root = scene->rootItem())
        root->setVisible(!shown);
    if (GraphicsCollageLayer *collage = scene->collageLayer())
        collage->setVisible(shown);
    // The collage's cell shows the framed picture; a frame around the collage would be a second.
    if (GraphicsFrameLayer *frame = scene->frameLayer())
        frame->setHeldBack(shown);
    m_file.setShown(shown);
}

void CollageHookup::onSettingChanged(const Collage::Setting &setting)
{
    GraphicsObject *root = q->rootObject();
    if (!root)
        return;
    const bool plain = setting.preview == defaultCollageTemplate().preview;
    setShown(!plain);
    RenderEngine *scene = q->renderEngine();
    GraphicsCollageLayer *collage = scene->collageLayer();

    // A collage takes its size from its template, while the plain picture keeps the root picture's
    // own size.
    const QSize size = plain ? rootPicture(q).size() : setting.size;
    root->setValue(PropertyKey::Resolution, size);
    scene->setImageRect(0, 0, size.width(), size.height());
    if (!plain) {
        reportCollageSize(true);
        return;
    }
    m_file.endCollage();
    if (collage) {
        // The collage gets the view's current rendering of the picture as its root cell.
        if (WorkplaceView *view = scene->view())
            collage->setRootCell(view->renderImage());
    }
    emit q->resized(size, true);
}

void CollageHookup::onRenderedRectChanged()
{
    reportCollageSize(false);
}

void CollageHookup::reportCollageSize(bool fitToView)
{
    RenderEngine *scene = q->renderEngine();
    GraphicsCollageLayer *collage = scene ? scene->collageLayer() : nullptr;
    if (collage && collage->isVisible())
        emit q->resized(collage->renderedRect().size().toSize(), fitToView);
}

#include "canvas/workplaceview.h"

#include <QPainter>

#include "canvas/renderengine.h"
#include "graphics/graphicsitem.h"

WorkplaceView *WorkplaceView::instance()
{
    static auto *view = new WorkplaceView;
    return view;
}

WorkplaceView::WorkplaceView(QWidget *parent)
    : QGraphicsView(parent)
{}

void WorkplaceView::setRenderEngine(RenderEngine *engine)
{
    setScene(engine);
    if (engine)
        engine->init(this);
}

RenderEngine *WorkplaceView::renderEngine() const
{
    return qobject_cast<RenderEngine *>(scene());
}

QPixmap WorkplaceView::renderToPixmap(const QRectF &rect)
{
    return render(rect, true);
}

QPixmap WorkplaceView::renderItemsToPixmap(const QRectF &rect)
{
    return render(rect, false);
}

QPixmap WorkplaceView::renderImage()
{
    RenderEngine *engine = renderEngine();
    if (!engine || !engine->rootItem())
        return QPixmap();
    return renderToPixmap(engine->rootItem()->rect());
}

QPixmap WorkplaceView::render(const QRectF &rect, bool withRoot)
{
    qDebug() << "get pixmap rect\t" << rect;
    RenderEngine *engine = renderEngine();
    if (!engine || rect.isEmpty())
        return QPixmap();

    QPixmap pixmap(rect.size().toSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    engine->setCheckerboardVisible(false);
    engine->setEditingAidsVisible(false);
    engine->deselectAll();
    engine->hideControls();
    GraphicsItem *root = engine->rootItem();
    const bool rootVisible = root && root->isVisible();
    // Rendering a part of the picture must not leave the picture squeezed into that part.
    const QRectF pictureRect = root ? root->rect() : rect;
    if (root)
        root->setVisible(withRoot);

    engine->invalidate(rect, QGraphicsScene::BackgroundLayer);
    engine->setRenderRect(rect);
    engine->render(&painter, QRectF(pixmap.rect()), engine->sceneRect(), Qt::KeepAspectRatio);
    painter.end();
    engine->setImageRect(pictureRect.x(), pictureRect.y(), pictureRect.width(),
                         pictureRect.height());

    if (root)
        root->setVisible(rootVisible);
    engine->restoreControls();
    engine->setEditingAidsVisible(true);
    engine->setCheckerboardVisible(true);
    return pixmap;
}

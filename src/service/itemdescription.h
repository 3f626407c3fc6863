// Text of a canvas item for the render pages of the service mode.
#pragma once

#include <QString>

class GraphicsItem;
class QGraphicsItem;

// Several lines for a document item (name, rect, z-index, properties); the address of any other
// item; "item = nullptr" for none.
QString itemDescription(QGraphicsItem *item);

// The document item behind a scene item, or null. GraphicsItem is a QObject beside its
// QGraphicsItem base, so only a cross cast finds it.
GraphicsItem *asGraphicsItem(QGraphicsItem *item);
const GraphicsItem *asGraphicsItem(const QGraphicsItem *item);

// Copies of concrete items for Alt+drag: the same class over a copy of the object, at the same
// place, still New.
#pragma once

#include "document/graphicsobject.h"
#include "graphics/graphicsitem.h"

template <class Item>
Item *cloneGraphicsItem(const GraphicsItem &source)
{
    auto *copy = new Item(new GraphicsObject(*source.object()), nullptr);
    copy->setRect(source.rect());
    copy->setRotation(source.rotation());
    copy->setTransform(source.transform());
    return copy;
}

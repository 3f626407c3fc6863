// The property object behind the picture, a layer, a canvas item or a filter.
#pragma once

#include <QColor>

#include "core/enums.h"
#include "document/docobject.h"

class GraphicsItem;

class GraphicsObject : public DocObject
{
    Q_OBJECT

public:
    enum ObjectType { Root = 0, Layer = 1, Item = 2, Filter = 3 };
    Q_ENUM(ObjectType)

    explicit GraphicsObject(ObjectType type, const QString &name = QString(),
                            DocObject *parent = nullptr);
    // Copies every property and names the copy "<base> copy <n>"; counts copies on the source.
    explicit GraphicsObject(GraphicsObject &source);

    ObjectType objectType() const;
    bool isNewObject() const;
    double opacity() const;
    bool hasOpacity() const;
    int outlineSize() const;
    bool hasOutlineSize() const;
    QColor fillColor() const;
    QColor outlineColor() const;
    int zIndex() const;

private:
    int m_copyCount = 0;
};

Enums::DrawingType drawingTypeOf(GraphicsItem *item);

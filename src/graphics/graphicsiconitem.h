// A sticker: an SVG picture drawn at the item's size, with an optional drop shadow.
#pragma once

#include <QSvgRenderer>

#include "graphics/graphicsitem.h"
#include "graphics/shownpixels.h"

class ShadowObject;

class GraphicsIconItem : public GraphicsItem
{
public:
    // Without an object the sticker has no picture and no shadow.
    GraphicsIconItem(GraphicsObject *object, QObject *parent);

    // The size a sticker picture asks for; pictures without a usable size of their own (broken,
    // zero or negative) get the sticker default.
    static QSize defaultSize(const QString &svgPath);
    static QSize defaultSize();

    GraphicsItem *clone() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    QString m_sourcePath;
    QSvgRenderer m_renderer;
    ShownPixels m_pixels;
    ShadowObject *m_shadow = nullptr;
};

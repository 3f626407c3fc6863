#include "graphics/graphicscollagelayer.h"

GraphicsCollageLayer::GraphicsCollageLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Collage layer"), parent)
{}

Collage::Setting GraphicsCollageLayer::setting() const
{
    return m_setting;
}

void GraphicsCollageLayer::setSetting(const Collage::Setting &setting)
{
    setRect(QRectF(QPointF(0, 0), setting.size));
    m_setting = setting;
    emit settingChanged(setting);
}

void GraphicsCollageLayer::setRootCell(const QPixmap &pixmap)
{
    m_rootPixmap = pixmap;
}

void GraphicsCollageLayer::deleteHoveredImage() {}

// Placeholder until the collage layer lands: only what the scene and the document call.
#pragma once

#include <QPixmap>

#include "graphics/collagetemplates.h"
#include "graphics/graphicslayer.h"

class GraphicsCollageLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    explicit GraphicsCollageLayer(QObject *parent = nullptr);

    Collage::Setting setting() const;
    void setSetting(const Collage::Setting &setting);
    // Cell 0 shows the document's picture.
    void setRootCell(const QPixmap &pixmap);
    // Empties the cell under the pointer; no cells exist yet.
    void deleteHoveredImage();

signals:
    void settingChanged(Collage::Setting setting);

private:
    Collage::Setting m_setting;
    QPixmap m_rootPixmap;
};

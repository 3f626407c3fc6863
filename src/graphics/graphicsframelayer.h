// The photo frame drawn around the inside edge of the picture: texture tiles of a preset, a solid
// colour, or the blurred picture itself, as the frame layer's own object describes it.
#pragma once

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include "graphics/graphicslayer.h"

class GraphicsRootItem;

// The preset path that means "no preset".
QString notFramePath();

class GraphicsFrameLayer : public GraphicsLayer
{
public:
    explicit GraphicsFrameLayer(QObject *parent);

    void setRootItem(GraphicsRootItem *rootItem);
    // Whether the settings ask for a frame; the layer shows it unless it is held back.
    bool hasFrame() const;
    // A collage shows the framed picture in a cell: a frame around the collage would be a second.
    void setHeldBack(bool heldBack);

    QRectF boundingRect() const override;
    // Only a thin ring along the edge: the picture inside keeps its mouse events.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;

private:
    struct Tiles
    {
        QImage wall;
        // wall_1 strips meet in mitred corners; wall_2 strips are plain rectangles.
        bool mitred = false;
        QImage corner;
        QImage brush;
        QImage sideWall;
    };

    void applyProperty(QLatin1String property, const QVariant &value);
    void setHasFrame(bool hasFrame);
    // Takes the root item's picture and makes what depends on it follow.
    void followPicture();
    void loadTiles();
    void invalidateFrame();

    const QImage &blurredPicture();
    const QImage &shadowImage(const QSize &frameSize, int band);
    const QImage &frameImage(const QSize &size);
    QImage presetFrame(const QSize &size, int band) const;
    QImage colourFrame(const QSize &size, int band);
    QImage pictureFrame(const QSize &size, int band);
    void drawShadow(QPainter *painter, const QSize &frameSize, int band);
    void paintSideStripPreset(QPainter *painter, const QRectF &rect, int band);
    QPainterPath innerPath(const QSize &size, int band) const;

    QPointer<GraphicsRootItem> m_rootItem;
    QMetaObject::Connection m_rootObjectConnection;
    QMetaObject::Connection m_rootRectConnection;

    QImage m_picture;
    QImage m_blurred;
    QImage m_shadow;
    int m_frameType = NoFrame;
    bool m_hasFrame = false;
    bool m_heldBack = false;
    QString m_preset;
    int m_size = 0;
    int m_corners = 0;
    QColor m_colour = Qt::black;
    int m_shadowSize = 0;
    double m_shadowOpacity = 1.0;

    // The blur strength last set; none means the frame shows the picture unblurred.
    int m_blurStrength = -1;
    // Blur and shadow are made when a frame first needs them after a change.
    bool m_blurStale = false;
    bool m_shadowStale = false;
    QSize m_shadowMadeFor;
    Tiles m_tiles;
    // The side strips' texture of the side-strip preset, kept for the band and length it fits.
    QImage m_sideTexture;
    int m_sideTextureBand = 0;
    int m_sideTextureLength = 0;
    QImage m_frame;
    bool m_frameValid = false;
};

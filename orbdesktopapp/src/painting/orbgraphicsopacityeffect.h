// Draws its widget at an opacity, optionally slid toward an edge while it fades, and can freeze
// the widget's rendering for the length of an animation. At opacity 1 it switches itself off
// (auto-disable), so an opaque widget paints directly.
#pragma once

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>
#include <QVector>

class OrbGraphicsOpacityEffect : public QGraphicsEffect
{
    // A meta-object of its own, so that qobject_cast tells it from Qt's effects.
    Q_OBJECT

public:
    class ForceRepaintEffect;

    // Installs itself on the widget (also its parent), disabled at opacity 1.
    explicit OrbGraphicsOpacityEffect(QWidget *widget);
    ~OrbGraphicsOpacityEffect() override;

    double opacity() const;
    // Held to 0..1 (NaN counts as 0).
    void setOpacity(double opacity);
    // The widget moves distance pixels toward the edge as it fades out.
    void setSlideParams(Qt::Edge edge, int distance);
    void setAutoDisable(bool on);

    // Freezes the widget's rendering until stopSourceCaching, while scroll areas inside it keep
    // repainting through effects of their own.
    void startSourceCaching();
    void stopSourceCaching();

protected:
    void draw(QPainter *painter) override;

    QWidget *widget() const;
    // Where the slide puts the widget at the current opacity.
    QPointF slideOffset() const;
    // The frozen source while caching (fetched anew when it no longer fits the widget), else a
    // fresh one, in device coordinates.
    QPixmap currentSourcePixmap(QPoint *offset, PixmapPadMode mode);

private:
    bool isCachedPixmapValid() const;

    QPointer<QWidget> m_widget;
    double m_opacity = 1.0;
    int m_slideEdge = Qt::LeftEdge;
    int m_slideDistance = 0;
    bool m_autoDisable = true;
    bool m_sourceCaching = false;
    QPoint m_cachedOffset;
    QPixmap m_cachedPixmap;
    QVector<QPointer<ForceRepaintEffect>> m_forceRepaintEffects;
};

// Draws its widget unchanged. Put on the viewports and scroll bars of scroll areas inside a
// frozen widget, it makes them repaint through the effect machinery.
class OrbGraphicsOpacityEffect::ForceRepaintEffect : public QGraphicsEffect
{
public:
    explicit ForceRepaintEffect(QWidget *widget);

    QWidget *widget() const;

protected:
    void draw(QPainter *painter) override;

private:
    QPointer<QWidget> m_widget;
};

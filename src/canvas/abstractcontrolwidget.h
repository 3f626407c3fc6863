// A small bar floating on the canvas view just above a rectangle given in scene coordinates. It is
// a child of the view's viewport and follows the view when it zooms or scrolls.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class OrbButton;
class QAbstractScrollArea;
class QGraphicsView;
class QHBoxLayout;

class AbstractControlWidget : public QWidget
{
public:
    // The view is the canvas view; the bar lives on its viewport.
    explicit AbstractControlWidget(QAbstractScrollArea *view);

    // The owning control calls it whenever its rectangle changes.
    void setRect(const QRectF &rect);
    QRectF rect() const;
    QGraphicsView *view() const;

    // Centred above the rect with a 19-pixel gap.
    virtual void updatePosition();

protected:
    // The bars' common frame: an outer and an inner row without margins or spacing, a
    // translucent background and the open hand over it. Returns the inner row.
    QHBoxLayout *createRow();
    // The pressed colours of the bars' buttons: going ahead, and backing out.
    static QColor confirmPressedColor() { return QColor(95, 174, 17, 59); }
    static QColor refusePressedColor() { return QColor(255, 210, 207); }
    // A button of the bar at the end of the row, after a delimiter unless it is the first. It
    // keeps the theme's normal and hovered colours and takes the pressed colour; the bar watches
    // it for the press feedback.
    OrbButton *addButton(QHBoxLayout *row, const QString &iconName, const QColor &pressed);
    void addDelimiter(QHBoxLayout *row);
    // Rounds the bar's two ends.
    static void roundEnds(OrbButton *first, OrbButton *last);
    // Where the bar's top-left goes for this scene point, in viewport coordinates.
    QPoint viewportPosition(const QPointF &scenePoint) const;
    // The base placement: centred above the rect with a 19-pixel gap.
    QPoint positionAboveRect() const;
    // Keeps the bar 8 pixels inside the canvas view; a view too small puts it at the far margin.
    QPoint clampedToView(const QPoint &pos) const;
    // The press feedback of the bars: the closed hand while a button is held, the open hand after.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF m_rect = QRectF(0, 0, 0, 0);
    QGraphicsView *m_view = nullptr;
};

// Placeholder until the resize frame lands: only what the undo history reads of a crop frame.
#pragma once

#include <QGraphicsItem>
#include <QObject>

class ResizeHandler;

class ControlResize : public QObject, public QGraphicsItem
{
    Q_OBJECT

public:
    ControlResize(ResizeHandler *handler, QObject *parent);

    // The frame covers (pos, frame rect's size) before its rotation.
    void setFrameGeometry(const QRectF &rect);
    QRectF frameRect() const;
    QRectF frameGeometry() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_rect;
};

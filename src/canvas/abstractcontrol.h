// Placeholder until the canvas controls land: the base of every control the scene files by id.
#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPointer>

class GraphicsItem;

class AbstractControl : public QObject, public QGraphicsItem
{
public:
    AbstractControl(int id, QObject *parent);
    ~AbstractControl() override;

    int id() const;

    virtual void retranslate();
    virtual void setItem(GraphicsItem *item);
    virtual GraphicsItem *item() const;
    virtual QPainterPath sceneShape() const;

private:
    QPointer<GraphicsItem> m_item;
    int m_id;
};

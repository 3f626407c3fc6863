// Undoes a move, resize or rotation of an item; made when the gesture has already been shown.
#pragma once

#include <QRectF>
#include <QString>
#include <QUndoCommand>

class GraphicsItem;

class ChangeItemCommand : public QUndoCommand
{
public:
    ChangeItemCommand(GraphicsItem *item, double angleBefore, const QRectF &rectBefore,
                      QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

protected:
    GraphicsItem *item() const;
    // Takes the geometry a later change of the same item left as this step's own.
    void extendTo(const ChangeItemCommand &later);

private:
    void applyText(const char *operation, const QRectF &rect, double angle);

    GraphicsItem *m_item;
    double m_angleBefore;
    double m_angleAfter;
    QRectF m_rectBefore;
    QRectF m_rectAfter;
    QString m_kind;
};

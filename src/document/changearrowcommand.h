// Undoes a drag of an arrow's end points; made when the drag has already been shown.
#pragma once

#include <QPointF>
#include <QUndoCommand>
#include <QVector>

class GraphicsArrowItem;

class ChangeArrowCommand : public QUndoCommand
{
public:
    ChangeArrowCommand(GraphicsArrowItem *arrow, const QVector<QPointF> &pointsBefore,
                       QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void applyPoints(const QVector<QPointF> &points);
    void applyText(const char *operation);

    GraphicsArrowItem *m_arrow;
    QVector<QPointF> m_pointsBefore;
    QVector<QPointF> m_pointsAfter;
};

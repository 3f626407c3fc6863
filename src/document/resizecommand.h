// Undoes a resize of the whole picture, optionally to a part of it, with every item scaled along.
#pragma once

#include <QMap>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QUndoCommand>

#include "document/storedpicture.h"

class Document;
class GraphicsItem;
class QGraphicsItem;

class ResizeCommand : public QUndoCommand
{
public:
    ResizeCommand(Document *document, GraphicsItem *item, const QSize &newSize,
                  const QRect &cropRect, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    bool isRootItem() const;
    // The part of the picture before that is resized: the crop rect, or the whole picture.
    QRect sourceRect() const;
    void applyText(const QString &details, const char *operation);

    Document *m_document;
    GraphicsItem *m_item;
    StoredPicture m_pictureBefore;
    QSize m_newSize{-1, -1};
    QRect m_cropRect;
    QMap<QGraphicsItem *, QTransform> m_transforms;
    QMap<QGraphicsItem *, QPointF> m_positions;
    bool m_firstRun = true;
    bool m_resized = false;
};

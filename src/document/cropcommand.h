// Undoes a crop of the whole picture or of an image item's picture.
#pragma once

#include <QPoint>
#include <QRect>
#include <QUndoCommand>

#include "document/storedpicture.h"

class Document;
class GraphicsItem;

class CropCommand : public QUndoCommand
{
public:
    CropCommand(Document *document, GraphicsItem *item, const QRect &cropRect,
                QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

    // Whether the rect cuts a picture out of the item's image: a null rect would copy the whole
    // image and a rect beside the image would leave no pixel of it.
    static bool canCrop(const GraphicsItem *item, const QRect &cropRect);

private:
    void moveChildren(const QPoint &offset);
    void applyText(const QString &details, const char *operation);

    Document *m_document;
    GraphicsItem *m_item;
    QRect m_cropRect;
    QPoint m_offset;
    StoredPicture m_pictureBefore;
    bool m_firstRun = true;
    bool m_cropped = false;
};

// A document with a scene and an open picture, for tests of what edits the picture.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>

#include "canvas/workplaceview.h"
#include "document/document.h"

class GraphicsItem;
class GraphicsObject;
class UndoHistory;

class DocumentFixture
{
public:
    explicit DocumentFixture(const QSize &pictureSize = QSize(64, 48));
    ~DocumentFixture();

    Document *document() const;
    UndoHistory *history() const;
    WorkplaceView *view() const;

    // The catalogue filter of that name; null when there is none.
    GraphicsObject *filter(const QString &name) const;
    // A rectangle item on a fresh object, not yet in the picture.
    GraphicsItem *newRectItem(const QString &name, const QRectF &rect) const;
    // The picture as saving would write it.
    QImage render() const;

private:
    std::unique_ptr<WorkplaceView> m_view;
    std::unique_ptr<Document> m_document;
};

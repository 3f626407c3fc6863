// The drag payload of a collage cell moved to another cell.
#pragma once

#include <QPixmap>
#include <QString>

class QMimeData;

class CollageDragInfo
{
public:
    int index = -1;    // id of the dragged cell
    QString name;      // the cell's name text
    QString imagePath; // path of the cell's picture
    QPixmap pixmap;    // drag picture only; never transported

    QMimeData *toMimeData() const;
    // A missing, short or foreign payload gives the unread value (index -1, empty texts).
    static CollageDragInfo fromMimeData(const QMimeData *data);
};

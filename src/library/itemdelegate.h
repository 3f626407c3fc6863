// Paints a thumbnail cell: the centre square of the preview inside the cell's inner margin, a plain
// tile while the preview is on its way, the fallback picture when it failed, and an accent outline
// around the selected cell.
#pragma once

#include <QStyledItemDelegate>

class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The square in the middle of a picture of that size.
    static QRect centreSquare(const QSize &size);
};

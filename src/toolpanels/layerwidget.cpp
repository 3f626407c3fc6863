/*
 * Keeps the rows of the objects list, with a column of numbers 1 to count beside them. Rows are
 * ordered top to bottom from the highest stacking order down, and updateZIndexes writes z = n - i
 * + 2 into each row's object. Rows come and go with the attached document's signals. Button moves
 * and drag-and-drop report their result through rowMoved, while placeItem reorders without
 * signalling. A drag carries the source row's index in its mime data, and paintEvent draws the
 * drop bar between rows.
 */
#include "toolpanels/layerwidget.h"

#include <QDebug>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/mimeformats.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "painting/orbpainting.h"
#include "theme/style.h"
#include "toolpanels/layeritemwidget.h"
#include "widgets/orblabel.h"

namespace {

// One spacing for both columns keeps each number beside its row; it also sets the drop bar's
// height, spacing - 2.
constexpr int layerListSpacing = 4;
constexpr int layerListClosedHandCursor = 1;

} // namespace

LayerWidget::LayerWidget()
    : OrbFrame(nullptr)
    , m_numbersColumn(new QVBoxLayout)
    , m_rowsColumn(new QVBoxLayout)
{
    setObjectName(QStringLiteral("LayerWidget"));
    setAcceptDrops(true);
    m_numbersColumn->setContentsMargins(0, 0, 0, 0);
    m_numbersColumn->setSpacing(layerListSpacing);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(layerListSpacing);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(4, 16, 24, 16);
    inner->setSpacing(0);
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(layerListSpacing);
    columns->addLayout(m_numbersColumn);
    columns->addLayout(m_rowsColumn);
    inner->addLayout(columns);
    inner->addStretch();
    outer->addLayout(inner);
}

LayerWidget *LayerWidget::instance()
{
    // Guarded: should an owner delete it anyway, the next caller gets a fresh list.
    static QPointer<LayerWidget> list;
    if (!list)
        list = new LayerWidget;
    return list;
}

// Attaching the same document twice does nothing; deletion requests pass a null item for rows
// already released.
void LayerWidget::attachDocument(Document *document)
{
    if (document->stackingOrder() == this)
        return;
    document->setStackingOrder(this);
    // When the list is destroyed, the document drops its pointer to it.
    connect(this, &QObject::destroyed, document,
            [document] { document->setStackingOrder(nullptr); });
    connect(document, &Document::itemsCleared, this, &LayerWidget::clear);
    connect(document, &Document::itemEntered, this, &LayerWidget::addItem);
    connect(document, &Document::itemLeft, this, &LayerWidget::removeItem);
    connect(this, &LayerWidget::itemRemoved, document, [document](LayerItemWidget *row) {
        document->onItemDeleteRequested(row ? row->item() : nullptr);
    });
    connect(this, &LayerWidget::rowMoved, document, &Document::onRowMoved);
}

void LayerWidget::addItem(GraphicsItem *item)
{
    if (!item)
        return;
    // The z stored on the object decides where a returning item goes.
    const int z = item->object() ? item->object()->value(PropertyKey::ZIndex).toInt() : 0;
    auto *row = new LayerItemWidget(item, this);

    auto *number = new OrbLabel(1087, this);
    number->setMinimumWidth(16);
    // As tall as the row will be, so that each number stays beside its row.
    number->setMinimumHeight(qMax(row->sizeHint().height(), row->minimumHeight()));
    number->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    number->setAlignment(Qt::AlignCenter);
    // The counter follows the row count, so the new number is always the last one.
    ++m_rowCounter;
    number->setText(QString::number(m_rowCounter));
    m_numbersColumn->addWidget(number);

    // The inverse of the numbering, so an item that comes back returns to its place. A z above
    // the top row's lands on top, one below the bottom row's at the bottom.
    const int rows = m_rowsColumn->count();
    // Inverts z = n - i + 2, with m_rowCounter already the new count: with three rows, z 4 gives 4
    // - 4 + 2 = 2; z 10 gives top, z 1 gives bottom (3), and 0 always puts it on top.
    const int index = z == 0 ? 0 : qBound(0, m_rowCounter - z + 2, rows);
    m_rowsColumn->insertWidget(index, row);

    emit updateZIndex();
    emit rowCountChanged(count());

    connect(row, &LayerItemWidget::moved, this, [this, row] { startRowDrag(row); });
    connect(row, &LayerItemWidget::deleted, this, [this, row] { emit itemRemoved(row); });
    connect(row, &LayerItemWidget::selected, this, [this, row] { emit itemSelected(row); });
    connect(row, &OrbButton::toggled, this,
            [this, row](bool checked) { emit itemToggled(row, checked); });
    // However the item goes, its row goes with it.
    connect(item, &QObject::destroyed, row, [this, row] { takeRow(row); });
    updateZIndexes();
}

void LayerWidget::removeItem(GraphicsItem *item)
{
    if (!item)
        return;
    takeRow(rowAt(indexOf(item)));
}

// Rows that aren't in the list change nothing, but the z values and count are still refreshed.
void LayerWidget::takeRow(LayerItemWidget *row)
{
    const int index = m_rowsColumn->indexOf(row);
    if (row && index >= 0) {
        if (m_numbersColumn->count() > 0) {
            // The last number goes, not the one beside the row, so the numbers stay 1 to count.
            QLayoutItem *last = m_numbersColumn->takeAt(m_numbersColumn->count() - 1);
            delete last->widget();
            delete last;
            --m_rowCounter;
        }
        // Deletes only the layout entry; the row itself is deleted later, so this can run inside a
        // signal the row is handling.
        delete m_rowsColumn->takeAt(index);
        disconnect(row, nullptr, this, nullptr);
        row->releaseItem();
        row->hide();
        row->deleteLater();
    }
    updateZIndexes();
    emit rowCountChanged(count());
}

void LayerWidget::clear()
{
    // Drag indices are reset too, so no stale drop bar is painted over an empty list.
    m_rowCounter = 0;
    m_dragSourceIndex = -1;
    m_dropTargetIndex = -1;
    for (QVBoxLayout *column : {m_rowsColumn, m_numbersColumn}) {
        while (QLayoutItem *entry = column->takeAt(0)) {
            if (QWidget *widget = entry->widget()) {
                if (auto *row = qobject_cast<LayerItemWidget *>(widget)) {
                    disconnect(row, nullptr, this, nullptr);
                    row->releaseItem();
                }
                widget->hide();
                widget->deleteLater();
            }
            delete entry;
        }
    }
    emit rowCountChanged(count());
}

int LayerWidget::count() const
{
    return m_rowsColumn->count();
}

void LayerWidget::moveForward(GraphicsItem *item)
{
    const int index = indexOf(item);
    // Forward means toward the top, index 0, which holds the highest z.
    if (index > 0)
        moveRowByUser(index, index - 1);
    updateZIndexes();
}

void LayerWidget::moveBackward(GraphicsItem *item)
{
    const int index = indexOf(item);
    if (index >= 0 && index < count() - 1)
        moveRowByUser(index, index + 1);
    updateZIndexes();
}

void LayerWidget::placeItem(GraphicsItem *item, int index)
{
    const int from = indexOf(item);
    // Uses moveRow, not moveRowByUser, so a placement asked for by the document emits no rowMoved
    // back.
    if (from >= 0 && from != index && index >= 0 && index < count())
        moveRow(from, index);
    updateZIndexes();
}

int LayerWidget::indexOf(GraphicsItem *item) const
{
    if (!item)
        return -1;
    for (int i = 0; i < count(); ++i) {
        LayerItemWidget *row = rowAt(i);
        if (row && row->item() == item)
            return i;
    }
    return -1;
}

void LayerWidget::updateZIndexes()
{
    const int n = count();
    // Three rows get 5, 4, 3; rows whose item is gone are skipped.
    for (int i = 0; i < n; ++i) {
        LayerItemWidget *row = rowAt(i);
        GraphicsItem *item = row ? row->item() : nullptr;
        if (item && item->object())
            item->object()->setValue(PropertyKey::ZIndex, n - i + 2);
    }
}

LayerItemWidget *LayerWidget::rowAt(int index) const
{
    // Any index outside the list gives null.
    QLayoutItem *entry = index >= 0 ? m_rowsColumn->itemAt(index) : nullptr;
    return entry ? qobject_cast<LayerItemWidget *>(entry->widget()) : nullptr;
}

void LayerWidget::moveRow(int from, int to)
{
    QLayoutItem *entry = m_rowsColumn->takeAt(from);
    QWidget *widget = entry ? entry->widget() : nullptr;
    delete entry;
    if (!widget) {
        qDebug() << "widget is Null";
        return;
    }
    // Indices are counted after removal: a negative target appends, one past the end is clamped.
    m_rowsColumn->insertWidget(to < 0 ? m_rowsColumn->count() : qMin(to, m_rowsColumn->count()),
                               widget);
}

void LayerWidget::moveRowByUser(int from, int to)
{
    LayerItemWidget *row = rowAt(from);
    GraphicsItem *item = row ? row->item() : nullptr;
    moveRow(from, to);
    // The final index is looked up again, and rowMoved is emitted only if the row really moved.
    const int now = indexOf(item);
    if (item && now >= 0 && now != from)
        emit rowMoved(item, from, now);
}

int LayerWidget::rowIndexAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i) {
        LayerItemWidget *row = rowAt(i);
        // Each row counts its right edge plus the spacing as its own, but a point in the vertical
        // gap between rows matches none and gives -1.
        if (row && row->geometry().adjusted(0, 0, m_rowsColumn->spacing(), 0).contains(pos))
            return i;
    }
    return -1;
}

void LayerWidget::startRowDrag(LayerItemWidget *row)
{
    m_dragSourceIndex = m_rowsColumn->indexOf(row);
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // The dragged row is whichever one is under the pointer; the row that emitted moved only sets
    // the source index for the drop bar.
    const int under = rowIndexAt(pointer);
    LayerItemWidget *target = rowAt(under);
    if (!target)
        return;

    const QPixmap grab = OrbPainting::grabWidget(target);
    QImage faded(grab.size(), QImage::Format_ARGB32_Premultiplied);
    faded.setDevicePixelRatio(devicePixelRatioF());
    faded.fill(Qt::transparent);
    {
        // The painter is closed by the scope before the image is used, so the half-opaque copy is
        // complete.
        QPainter painter(&faded);
        painter.setOpacity(0.5);
        painter.drawPixmap(QPoint(0, 0), grab);
    }
    LayerDragInfo info;
    info.index = under;
    info.offset = pointer - target->geometry().topLeft();

    auto *drag = new QDrag(this);
    drag->setMimeData(layerItemToMimeData(info));
    drag->setPixmap(QPixmap::fromImage(faded));
    drag->setHotSpot(info.offset);
    drag->setDragCursor(Style::cursor(layerListClosedHandCursor).pixmap(), Qt::MoveAction);
    // exec blocks until the drop ends, so the indices are reset only after dropEvent has run.
    drag->exec(Qt::MoveAction, Qt::MoveAction);

    emit updateZIndex();
    m_dragSourceIndex = -1;
    m_dropTargetIndex = -1;
    update();
}

void LayerWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (hasMimeFormat(event->mimeData(), MimeLayerItem))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LayerWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!hasMimeFormat(event->mimeData(), MimeLayerItem)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int index = rowIndexAt(event->pos());
    // The pointer over no row keeps the last target, and the widget only repaints when the target
    // changes.
    if (index >= 0 && index != m_dropTargetIndex) {
        m_dropTargetIndex = index;
        m_dropTargetRect = rowAt(index)->geometry();
        update();
    }
}

void LayerWidget::dropEvent(QDropEvent *event)
{
    if (!hasMimeFormat(event->mimeData(), MimeLayerItem)) {
        event->ignore();
        return;
    }
    const LayerDragInfo info = layerItemFromMimeData(event->mimeData());
    if (info.index < 0 || info.index >= count()) {
        event->ignore();
        return;
    }
    // A drop before any row was hovered has target -1, which moves the row to the end.
    moveRowByUser(info.index, m_dropTargetIndex);
    event->acceptProposedAction();
    updateZIndexes();
}

void LayerWidget::paintEvent(QPaintEvent *event)
{
    OrbFrame::paintEvent(event);
    if (m_dropTargetIndex == -1 || m_dropTargetIndex == m_dragSourceIndex)
        return;
    const int spacing = m_rowsColumn->spacing();
    const int height = spacing - 2;
    // In the middle of the gap on the side where the dragged row will land.
    const int y = m_dropTargetIndex < m_dragSourceIndex
                          ? m_dropTargetRect.top() - spacing / 2 - height / 2
                          : m_dropTargetRect.bottom() + 1 + spacing / 2 - height / 2;
    QPainter painter(this);
    painter.fillRect(QRect(m_dropTargetRect.left(), y, m_dropTargetRect.width(), height),
                     Qt::green);
}

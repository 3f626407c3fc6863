/*
 * A popup-menu button that lists its items as buttons in the popup and shows the current item's
 * text on itself. Private keeps Item records (data, button, text) whose order must match the popup
 * layout's items, and current, a copy of the chosen record that may hold data no item has. Items
 * come from addItem, setItems or a model, whose display role in one column is mirrored. Inserts,
 * removes, moves and data changes are applied to both list and layout, and a reset rebuilds
 * everything. A user click reaches choose through the item button's toggled(); code selects
 * through setCurrentData, which checks buttons silently.
 */
#include "widgets/orbcombobox.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QSignalBlocker>

#include "styles/orbstyle.h"
#include "windows/orbpopupmenu.h"

class OrbComboBox::Private
{
public:
    explicit Private(OrbComboBox *q)
        : q(q)
    {}

    void choose(OrbButton *button);
    void clearCurrent();
    void uncheckCurrent();
    void disconnectModel();
    QVariant modelValue(int row) const;
    // Moves the layout item and the record at the end to the index.
    void moveLastTo(int index);
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsMoved(int start, int end, int destination);
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles);

    OrbComboBox *q;
    // A copy, so edits to an item must be repeated here; button is null when the data matched no
    // item.
    Item current;
    QList<Item> items;
    // Guarded; the model reset handler rebuilds from this pointer and column.
    QPointer<QAbstractItemModel> model;
    int modelColumn = 0;
    QList<QMetaObject::Connection> modelConnections;
    int itemStyleType = OrbStyle::WT_Button_ListItem;
    // The constructor changes it only when the argument differs.
    int sizeHintMode = PopupAtLeastButton;
};

void OrbComboBox::Private::choose(OrbButton *button)
{
    // The old button is unchecked silently, so no second toggled() runs while this one is handled.
    uncheckCurrent();
    // First record holding this button; if none does, current keeps its previous value.
    for (const Item &item : qAsConst(items)) {
        if (item.button == button) {
            current = item;
            break;
        }
    }
    q->setText(current.text);
    emit q->currentDataChanged(current.data);
    emit q->itemClicked(current.data);
}

void OrbComboBox::Private::clearCurrent()
{
    q->setText(QString());
    emit q->currentDataChanged(QVariant());
}

void OrbComboBox::Private::uncheckCurrent()
{
    if (current.button)
        current.button->setCheckedSilently(false);
}

void OrbComboBox::Private::disconnectModel()
{
    for (const QMetaObject::Connection &connection : qAsConst(modelConnections))
        QObject::disconnect(connection);
    modelConnections.clear();
}

QVariant OrbComboBox::Private::modelValue(int row) const
{
    // Needs a model; only called once one is set.
    return model->data(model->index(row, modelColumn), Qt::DisplayRole);
}

void OrbComboBox::Private::moveLastTo(int index)
{
    QBoxLayout *layout = q->popupMenu()->itemsLayout();
    // Takes the last layout item, so the record and widget just appended must both be last.
    QLayoutItem *layoutItem = layout->takeAt(layout->count() - 1);
    layout->insertItem(index, layoutItem);
    items.move(items.size() - 1, index);
}

void OrbComboBox::Private::rowsInserted(int first, int last)
{
    // Rows the model reports outside the mirrored range are clamped to it.
    for (int row = first; row <= last; ++row) {
        q->addItem(modelValue(row));
        // Example with 3 items: row 1 is appended at index 3, then moved to 1. Row 10 with 4 items
        // clamps to 3 and stays last.
        moveLastTo(qBound(0, row, items.size() - 1));
    }
}

void OrbComboBox::Private::rowsRemoved(int first, int last)
{
    QBoxLayout *layout = q->popupMenu()->itemsLayout();
    // Runs from the end so lower indices stay valid; removing rows 2..5 of 4 items removes 3, then
    // 2.
    for (int row = qMin(last, items.size() - 1); row >= first && row >= 0; --row) {
        const Item item = items.takeAt(row);
        if (item.button) {
            layout->removeWidget(item.button);
            delete item.button;
        }
    }
}

void OrbComboBox::Private::rowsMoved(int start, int end, int destination)
{
    const int count = end - start + 1;
    if (start < 0 || count <= 0 || end >= items.size())
        return;
    // The model counts the destination before the moved rows are taken out.
    if (destination > end)
        destination -= count;
    QBoxLayout *layout = q->popupMenu()->itemsLayout();
    QList<QLayoutItem *> layoutItems;
    QList<Item> records;
    // Taken from the end and prepended, so the batch keeps its order. Example: rows 1..2 of 6 to
    // destination 5 gives 3, and the two land at 3 and 4 of the remaining 4.
    for (int row = end; row >= start; --row) {
        layoutItems.prepend(layout->takeAt(row));
        records.prepend(items.takeAt(row));
    }
    destination = qBound(0, destination, items.size());
    for (int i = 0; i < count; ++i) {
        layout->insertItem(destination + i, layoutItems.at(i));
        items.insert(destination + i, records.at(i));
    }
}

void OrbComboBox::Private::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QVector<int> &roles)
{
    // An empty roles list means every role changed.
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
        return;
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // Only changes touching the mirrored column matter.
    if (modelColumn < topLeft.column() || modelColumn > bottomRight.column())
        return;
    // Rows past the mirrored records are clamped away.
    const int last = qMin(bottomRight.row(), items.size() - 1);
    for (int row = qMax(0, topLeft.row()); row <= last; ++row) {
        Item &item = items[row];
        item.data = modelValue(row);
        item.text = item.data.toString();
        if (item.button)
            item.button->setText(item.text);
    }
}

OrbComboBox::OrbComboBox(int styleType, QSizePolicy::Policy horizontalPolicy, int sizeHintMode,
                         QWidget *parent, bool noStyle)
    : OrbPopupMenuButton(styleType, OpenOnClick, Qt::BottomEdge, Qt::AlignLeft, parent, true)
    , d(std::make_unique<Private>(this))
{
    popupMenu()->setStyleType(OrbStyle::WT_Window_ComboPopup);
    if (sizeHintMode != d->sizeHintMode) {
        d->sizeHintMode = sizeHintMode;
        updateGeometry();
    }
    setSizePolicy(horizontalPolicy, QSizePolicy::Fixed);
    if (!noStyle)
        OrbPopupMenuButton::applyStyle();
}

OrbComboBox::~OrbComboBox()
{
    d->disconnectModel();
}

OrbButton *OrbComboBox::addItem(const QVariant &data, const QString &text)
{
    return addItem(popupMenu()->addButton(d->itemStyleType, QString()), data, text);
}

OrbButton *OrbComboBox::addItem(OrbButton *itemButton, const QVariant &data, const QString &text)
{
    if (!itemButton)
        return nullptr;
    // A button not already inside the popup is added to it.
    if (!popupMenu()->isAncestorOf(itemButton))
        popupMenu()->addWidget(itemButton);
    Item item{data, itemButton, text.isEmpty() ? data.toString() : text};
    itemButton->setText(item.text);
    // Only becoming checked selects; silent unchecks emit nothing here.
    connect(itemButton, &OrbButton::toggled, this, [this, itemButton](bool checked) {
        if (checked)
            d->choose(itemButton);
    });
    d->items.append(item);
    // In this mode the button's width hint follows the popup, so each new item may change it.
    if (d->sizeHintMode == ButtonFitsPopup)
        updateGeometry();
    return itemButton;
}

void OrbComboBox::setItemText(const QVariant &data, const QString &text)
{
    // Only the first item with the data is renamed.
    for (Item &item : d->items) {
        if (item.data == data) {
            item.text = text;
            if (item.button)
                item.button->setText(text);
            break;
        }
    }
    // current is a copy, so it and the shown text are updated separately.
    if (d->current.data == data) {
        d->current.text = text;
        setText(text);
    }
}

void OrbComboBox::setItemText(int data, const QString &text)
{
    setItemText(QVariant(data), text);
}

void OrbComboBox::setCurrentData(const QVariant &data, const QString &text)
{
    // Same data: nothing at all, even if text differs.
    if (data == d->current.data)
        return;
    d->uncheckCurrent();
    bool found = false;
    // The first item with the data: of items with equal data only one shows checked.
    for (const Item &item : qAsConst(d->items)) {
        if (item.data == data) {
            d->current = item;
            if (item.button)
                item.button->setCheckedSilently(true);
            found = true;
            break;
        }
    }
    // Unknown data still becomes current with no button checked; setCurrentData(7) with no item 7
    // shows the text "7".
    if (!found)
        d->current = Item{data, nullptr, text.isEmpty() ? data.toString() : text};
    setText(d->current.text);
    emit currentDataChanged(d->current.data);
}

void OrbComboBox::setCurrentData(int data, const QString &text)
{
    setCurrentData(QVariant(data), text);
}

void OrbComboBox::setCurrentDataSilently(const QVariant &data, const QString &text)
{
    // Blocks the combo box's signals; item buttons are already checked silently.
    const QSignalBlocker blocker(this);
    setCurrentData(data, text);
}

void OrbComboBox::setCurrentDataSilently(int data, const QString &text)
{
    setCurrentDataSilently(QVariant(data), text);
}

QVariant OrbComboBox::currentData() const
{
    return d->current.data;
}

QWidget *OrbComboBox::currentItemWidget() const
{
    return d->current.button;
}

QMap<QVariant, QWidget *> OrbComboBox::items() const
{
    QMap<QVariant, QWidget *> map;
    // Keys are unique: of items with equal data, the later one's button wins.
    for (const Item &item : qAsConst(d->items))
        map.insert(item.data, item.button);
    return map;
}

void OrbComboBox::setItems(int itemStyleType, const QVariantList &values, int restore)
{
    // The old current decides what the restore mode keeps.
    const Item old = d->current;
    d->current = Item();
    d->items.clear();
    clearPopup();
    for (const QVariant &value : values)
        addItem(popupMenu()->addButton(itemStyleType, QString()), value);

    bool carried = false;
    for (const Item &item : qAsConst(d->items)) {
        if (item.data == old.data) {
            carried = true;
            break;
        }
    }
    const auto reselectQuietly = [&] {
        // Quiet, since the current data reappears unchanged for listeners.
        const QSignalBlocker blocker(this);
        setCurrentData(old.data);
    };
    const auto selectFirst = [&] {
        if (values.isEmpty())
            d->clearCurrent();
        else
            setCurrentData(values.first());
    };
    // ResetCurrent clears with a signal; SelectFirst selects with one; the Keep modes re-select
    // quietly when the old data is still listed, otherwise clear, select first or retain.
    switch (restore) {
    case ResetCurrent:
        d->clearCurrent();
        break;
    case SelectFirst:
        selectFirst();
        break;
    case KeepOrReset:
        if (carried)
            reselectQuietly();
        else
            d->clearCurrent();
        break;
    case KeepOrFirst:
        if (carried)
            reselectQuietly();
        else
            selectFirst();
        break;
    case KeepOrRetain:
        if (carried)
            reselectQuietly();
        else
            d->current = Item{old.data, nullptr, old.text};
        break;
    default:
        break;
    }
    if (d->sizeHintMode == ButtonFitsPopup)
        updateGeometry();
}

void OrbComboBox::setModel(QAbstractItemModel *model, int column, int restore)
{
    // A null model is ignored; the previous one stays connected.
    if (!model)
        return;
    d->disconnectModel();
    d->model = model;
    d->modelColumn = column;

    QVariantList values;
    const int rows = model->rowCount();
    values.reserve(rows);
    for (int row = 0; row < rows; ++row)
        values.append(d->modelValue(row));
    setItems(d->itemStyleType, values, restore);

    // Stored so a later setModel or the destructor can disconnect exactly these.
    d->modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                   [this](const QModelIndex &, int first, int last) {
                                       d->rowsInserted(first, last);
                                   })
                        << connect(model, &QAbstractItemModel::rowsMoved, this,
                                   [this](const QModelIndex &, int start, int end,
                                          const QModelIndex &,
                                          int row) { d->rowsMoved(start, end, row); })
                        << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                   [this](const QModelIndex &, int first, int last) {
                                       d->rowsRemoved(first, last);
                                   })
                        << connect(model, &QAbstractItemModel::dataChanged, this,
                                   [this](const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight,
                                          const QVector<int> &roles) {
                                       d->dataChanged(topLeft, bottomRight, roles);
                                   })
                        << connect(model, &QAbstractItemModel::modelReset, this,
                                   [this] { setModel(d->model, d->modelColumn, KeepOrFirst); });
}

QModelIndex OrbComboBox::currentModelIndex() const
{
    if (!d->model)
        return QModelIndex();
    // Found by display value in the mirrored column, first exact match only.
    const QModelIndexList found =
            d->model->match(d->model->index(0, d->modelColumn), Qt::DisplayRole, d->current.data, 1,
                            Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void OrbComboBox::setCurrentModelIndex(const QModelIndex &index)
{
    if (!d->model)
        return;
    // An invalid index yields an invalid QVariant, which is set as the current data.
    setCurrentData(d->model->data(index, Qt::DisplayRole));
}

QSize OrbComboBox::sizeHint() const
{
    QSize hint = OrbButton::sizeHint();
    if (d->sizeHintMode == ButtonFitsPopup) {
        const OrbMargins m = margins();
        // Example: own hint 80, popup 120, margins 4 and 4 give 128.
        hint.setWidth(qMax(hint.width(), popupMenu()->sizeHint().width()) + m.left() + m.right());
    }
    return hint;
}

bool OrbComboBox::event(QEvent *event)
{
    // No wheel or key stepping through the items.
    return OrbPopupMenuButton::event(event);
}

void OrbComboBox::aboutToShowPopup(bool *)
{
    const OrbMargins m = margins();
    // A combo box narrower than its margins gives no negative width.
    const int width = qMax(0, this->width() - m.left() - m.right());
    QWidget *content = popupMenu()->centralWidget();
    // PopupAtLeastButton makes the popup content at least the inner width, ButtonFitsPopup exactly
    // it; a width of 150 with margins 5 and 5 gives 140.
    if (d->sizeHintMode == PopupAtLeastButton)
        content->setMinimumWidth(width);
    else if (d->sizeHintMode == ButtonFitsPopup)
        content->setFixedWidth(width);
    // Scrolls the popup so the current item's button is in view when it opens.
    popupMenu()->ensureWidgetVisible(d->current.button);
}

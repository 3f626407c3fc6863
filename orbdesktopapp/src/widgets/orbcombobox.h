// A popup menu button whose popup lists one item button per value. Each item carries a data value
// and a display text; the combo box shows the text of the current value and reports changes by
// data. Items are filled directly or mirrored from one column of an item model.
#pragma once

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSizePolicy>
#include <QVariant>
#include <memory>

#include "widgets/orbpopupmenubutton.h"

class QAbstractItemModel;

// QMap orders QVariant keys with an operator Qt 5.15 marks deprecated; the order stays Qt's.
template <>
inline bool qMapLessThanKey<QVariant>(const QVariant &key1, const QVariant &key2)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return key1 < key2;
    QT_WARNING_POP
}

class OrbComboBox : public OrbPopupMenuButton
{
    Q_OBJECT

public:
    enum SizeHintMode {
        // The button keeps its own size hint; the popup sizes itself.
        SizeIndependent = 0,
        // The popup content is at least as wide as the combo box.
        PopupAtLeastButton = 1,
        // The combo box widens to its popup, whose content takes the combo box's width.
        ButtonFitsPopup = 2,
    };

    // What becomes current after the items are rebuilt.
    enum CurrentRestore {
        ResetCurrent = 0,
        SelectFirst = 1,
        KeepOrReset = 2,
        KeepOrFirst = 3,
        KeepOrRetain = 4,
    };

    struct Item
    {
        QVariant data;
        // Guarded: a mirrored model can remove the item, and its button, that is current.
        QPointer<OrbButton> button;
        QString text;
    };

    OrbComboBox(int styleType, QSizePolicy::Policy horizontalPolicy = QSizePolicy::Preferred,
                int sizeHintMode = PopupAtLeastButton, QWidget *parent = nullptr,
                bool noStyle = false);
    ~OrbComboBox() override;

    // An empty text shows the data's string form.
    OrbButton *addItem(const QVariant &data, const QString &text = QString());
    OrbButton *addItem(OrbButton *itemButton, const QVariant &data,
                       const QString &text = QString());
    void setItemText(const QVariant &data, const QString &text);
    void setItemText(int data, const QString &text);
    // The text is used only when no item carries the data.
    void setCurrentData(const QVariant &data, const QString &text = QString());
    void setCurrentData(int data, const QString &text = QString());
    void setCurrentDataSilently(const QVariant &data, const QString &text = QString());
    void setCurrentDataSilently(int data, const QString &text = QString());
    QVariant currentData() const;
    // Null when no item carries the current value.
    QWidget *currentItemWidget() const;
    // Built on each call; a later item with equal data replaces an earlier one.
    QMap<QVariant, QWidget *> items() const;

    // Replaces the items by new buttons of the style type, one per value.
    void setItems(int itemStyleType, const QVariantList &values, int restore);
    // Mirrors the display text of one column; a null model is ignored. Not owned.
    void setModel(QAbstractItemModel *model, int column = 0, int restore = KeepOrFirst);
    QModelIndex currentModelIndex() const;
    void setCurrentModelIndex(const QModelIndex &index);

    QSize sizeHint() const override;

signals:
    void currentDataChanged(QVariant data);
    // A user's choice in the popup; right after currentDataChanged.
    void itemClicked(QVariant data);

protected:
    bool event(QEvent *event) override;
    void aboutToShowPopup(bool *allow) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

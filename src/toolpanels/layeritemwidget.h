// One row of the objects list: the eye, the kind of the object (or its picture), its name and a
// delete button. The row stands for one canvas item, follows its selection, and starts a drag
// that reorders the list.
#pragma once

#include <QColor>
#include <QMap>
#include <QPoint>
#include <QPointer>

#include "graphics/graphicsitem.h"
#include "widgets/orbbutton.h"

class OrbIconWidget;
class OrbLabel;

class LayerItemWidget : public OrbButton
{
    Q_OBJECT

public:
    LayerItemWidget(GraphicsItem *item, QWidget *parent = nullptr);
    ~LayerItemWidget() override;

    // Null once the item is gone: the list outlives the documents whose items it shows.
    GraphicsItem *item() const;
    QString name() const;
    void retranslate();

    void applyStyle() override;

signals:
    void moved();
    void selected();
    void deleted();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class LayerWidget;
    // Out of the list: the row no longer stands for the item.
    void releaseItem();
    void updateContent();
    void setTextName(const QString &text);
    void followSelection(bool isSelected);
    void showFile(const QString &path, bool raster);
    void tintIcons(const QColor &color);
    void onVisibilityToggled(bool visible);
    void handleMove(const QMouseEvent *event);

    OrbButton *m_visibilityButton;
    OrbButton *m_typeButton;
    OrbLabel *m_nameLabel;
    OrbIconWidget *m_thumbnail;
    OrbButton *m_deleteButton;
    QColor m_normalIconColor;
    QColor m_hoverIconColor;
    QPoint m_pressPosition;
    bool m_dragging = false;
    QPointer<GraphicsItem> m_item;
    const QMap<int, QString> m_typeIcons;
};

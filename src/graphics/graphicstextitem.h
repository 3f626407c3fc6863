// A block of editable text on the picture. Idle it moves and selects like any item; editing, its
// editor takes the keyboard and the mouse. It sizes itself to its text until given a width.
#pragma once

#include <QCursor>
#include <QPen>
#include <QTextCharFormat>

#include "graphics/graphicsitem.h"
#include "graphics/textedit.h"

class QGraphicsProxyWidget;
class RenderEngine;
class ShadowObject;
class UndoHistory;

class GraphicsTextItem : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsTextItem(GraphicsObject *object, QObject *parent);
    ~GraphicsTextItem() override;

    // Called by the text tool right after it created the item.
    void startEditing();
    bool isEditing() const;
    void setEditing(bool editing);
    // Mouse events that the selection control passes on.
    bool handleControlEvent(QEvent *event);

    void setText(const QString &text);
    QString toPlainText() const;
    // The text before the last edit: the old text of a text step.
    QString previousText() const;

    // Whether the next text change must start a new undo step instead of merging.
    bool isNewStepPending() const;
    void setNewStepPending(bool pending);

    void setRect(const QRectF &rect) override;
    GraphicsItem *clone() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void textChanged(const QString &text);
    void activateTextChanged(bool value);

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    enum Wrapping { GrowsWithText = 0, WrapsAtWidth = 1 };

    void setUpEditor();
    void onEditorTextChanged();
    void onEditorChanged(TextEdit::TypeChanged type);
    void onEditorNewCommand();
    void fitEditor();
    void applyToAllText(const QTextCharFormat &format);
    void applyTextColor();
    void applyOutline();
    void applyBlockFormat(const QTextBlockFormat &format);
    void activateEditing();
    void endEditing();
    void updateModifications();
    bool routePointerEvent(QEvent *event);
    void reactToAllProperties();
    // Line wrap at the widget width from now on.
    void wrapAtWidth();
    // Document margin plus the height of one line of the editor's font.
    double lineHeight() const;
    // The width of a new, empty item.
    double placeholderWidth() const;

    bool m_newStepPending = false;
    Wrapping m_wrapping = GrowsWithText;
    QTextCharFormat m_format;
    bool m_movable = false;
    bool m_selectable = false;
    bool m_editing = false;
    bool m_hovered = false;
    // No outline until the outline properties ask for one.
    QPen m_outlinePen{Qt::NoPen};
    double m_outlineWidth = 0;
    QColor m_outlineColor{Qt::black};
    double m_opacity = 1.0;
    QColor m_textColor{Qt::black};
    QGraphicsProxyWidget *m_proxy = nullptr;
    TextEdit *m_editor = nullptr;
    QCursor m_cursor;
    ShadowObject *m_shadow = nullptr;
    // Set while the item sizes itself to its text: that is no size from outside.
    bool m_sizingToText = false;
};

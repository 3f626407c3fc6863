// The event filter of the editor scene: routes canvas mouse gestures by the current tool to the
// tool filters, the pen and blur layers or the selection, and handles the canvas keys and pastes.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/enums.h"
#include "core/pastedpicture.h"

class DrawEventFilter;
class Document;
class GraphicsItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QMimeData;
class RenderEngine;
class SelectAreaEventFilter;
class TextEventFilter;

class RenderEventFilter : public QObject
{
    Q_OBJECT

public:
    RenderEventFilter(RenderEngine *scene, Document *document);
    ~RenderEventFilter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // True when the key is a canvas key and was handled.
    bool handleKeyPress(QKeyEvent *event);
    void pasteFromClipboard();

private:
    // The pictures of one clipboard content, read once however often it is pasted.
    struct ClipboardPictures
    {
        PastedPicture cutOut;
        PastedPicture image;
    };

    bool routeByTool(QEvent *event);
    bool selectPress(const QGraphicsSceneMouseEvent *event);
    bool copyCurrentItem();
    void pasteCopiedItem();
    bool nudgeCurrentItem(int key, Qt::KeyboardModifiers modifiers);
    bool deleteCurrentItem();
    // Page Up and Page Down: one place towards the front or the back.
    bool stepCurrentItem(bool forward);
    // Ends the current text's edit mode; false when no text is being edited.
    bool endTextEditing();
    void hideControl(int id);
    void onClipboardChanged();
    ClipboardPictures clipboardPictures(const QMimeData *data);
    // False when the paste destroyed this filter.
    bool pasteImage(const QImage &image, Enums::ImageSource source);
    void pasteFileNamedIn(const QString &text);

    const std::unique_ptr<TextEventFilter> m_textFilter;
    const std::unique_ptr<DrawEventFilter> m_drawFilter;
    const std::unique_ptr<SelectAreaEventFilter> m_areaFilter;
    QPointer<GraphicsItem> m_copiedItem;
    RenderEngine *m_scene;
    Document *m_document;
    std::optional<ClipboardPictures> m_clipboardPictures;
};

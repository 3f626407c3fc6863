// The document's undo history: the picture's stack and the collage editor's stack in one group,
// and the typed push operations through which tools, panels, items and controls record changes.
#pragma once

#include <QLatin1String>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QUndoGroup>
#include <QUndoStack>
#include <QVariant>
#include <QVector>

#include "core/enums.h"
#include "document/picturestore.h"
#include "document/savepoints.h"
#include "graphics/textedit.h"

class CommandHandler;
class ControlResize;
class Document;
class GraphicsCollageLayer;
class GraphicsItem;
class GraphicsObject;
class GraphicsTextItem;
class QImage;
class QWidget;
class UndoableEditor;

class UndoHistory
{
public:
    explicit UndoHistory(Document *document);
    ~UndoHistory();

    UndoHistory(const UndoHistory &) = delete;
    UndoHistory &operator=(const UndoHistory &) = delete;

    // Closes an open blur or enhancement sequence, wraps the command and pushes it on the main
    // stack; takes ownership of the command.
    void push(QUndoCommand *command, bool skipFirstRedo);
    void clear();
    // Both follow the active stack: the main stack unless the collage editor is in use.
    bool isClean() const;
    void setClean();
    // The picture was written into the file the document names: the main stack is clean there
    // for that file, and so is the collage editor's stack while it is in use.
    void setSaved();
    // The file the document names now. The main stack is clean where that file was opened or last
    // saved, which a setClean of the main stack records.
    void setFile(const QString &path);

    QUndoGroup *undoGroup();
    QUndoStack *mainStack();
    QUndoStack *collageStack();
    // Where the steps keep their pictures.
    PictureStore *pictures();

    void finishBlur();
    void finishEnhancement();

    void pushAddItem(GraphicsItem *item);
    void pushDeleteItem(GraphicsItem *item);
    void pushChangeItem(GraphicsItem *item, double angleBefore, const QRectF &rectBefore);
    // Consecutive nudges of one item make one step.
    void pushNudgeItem(GraphicsItem *item, const QRectF &rectBefore);
    // Rows of the objects list, 0 the front-most.
    void pushStackOrder(GraphicsItem *item, int rowBefore, int rowAfter);
    void pushChangeArrow(GraphicsItem *item, const QVector<QPointF> &pointsBefore);
    void pushPropertyChange(GraphicsObject *object, QLatin1String key, const QVariant &value);
    void pushTextChange(GraphicsTextItem *item, TextEdit::TypeChanged changeType);
    void attachTextItemRemoval(GraphicsTextItem *item);

    void pushAddFilter(GraphicsObject *filter);
    void pushImageEnhancement(Enums::ImageEnhancement kind, float value);
    void pushAutoEnhance(QWidget *button);
    void pushStartBlur();
    void pushChangeBlur();
    void pushPenStroke();
    void pushCrop();
    void pushCropImageItem(GraphicsItem *item, ControlResize *frame, const QRectF &rect);
    void pushResize(const QSize &size, const QRect &crop);
    void pushRotate(int direction);
    void pushFlip(bool horizontal, bool vertical);
    void pushStraighten();
    void pushRemoveArea(const QImage &image);
    void pushFlatten();

    void pushCollageAddImage(int cell, const QString &path);
    void pushCollageDeleteImage(int cell, const QString &path);
    void pushCollageMoveImage(int from, int to);
    void pushCollageColor(UndoableEditor *selector);
    void pushCollageSize(UndoableEditor *selector);

private:
    // The last step done on the main stack, null when there is none.
    const QUndoCommand *topStep() const;
    CommandHandler *topHandler() const;
    void closeBlurSequence(CommandHandler *handler);
    void attachFollower(CommandHandler *handler, QUndoCommand *command);
    QUndoCommand *createFinishBlurCommand();
    QUndoCommand *createFinishEnhancementCommand();
    GraphicsCollageLayer *collageLayer() const;
    void dropStepsAboveLostPicture(bool forRedo);

    Document *m_document;
    // Before the stacks: their steps give their pictures back when they go.
    PictureStore m_pictures;
    QUndoStack m_mainStack;
    // After the main stack, which it watches.
    SavePoints m_savePoints;
    QUndoStack m_collageStack;
    QUndoGroup m_group;
    bool m_lossReportPending = false;
};

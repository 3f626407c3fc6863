// Places a new text where the Text tool is pressed, and moves the selection and edit mode between
// existing texts.
#pragma once

#include <QPointer>

#include "canvas/abstracteventfilter.h"

class GraphicsTextItem;
class QGraphicsSceneMouseEvent;

class TextEventFilter : public AbstractEventFilter
{
public:
    using AbstractEventFilter::AbstractEventFilter;

    bool filter(QEvent *event) override;

private:
    bool press(const QGraphicsSceneMouseEvent *event);
    bool finishGesture();

    // Guarded: a text that was never typed deletes itself when it loses the selection.
    QPointer<GraphicsTextItem> m_textItem;
};

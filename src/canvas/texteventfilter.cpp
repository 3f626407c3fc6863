/*
 * Drives the Text tool through one press, drag and release. press asks TextPress what lies under
 * the pointer. It then selects the text pressed, leaves the current text, or asks the document for
 * a new text at the press point. Only that last case sets m_started. While it is set, moves
 * stretch the new text from the press point to the pointer. A release or a loss of focus ends the
 * gesture through finishGesture, which opens the text for editing and clears the press state.
 */
#include "canvas/texteventfilter.h"

#include <QGraphicsSceneMouseEvent>

#include "canvas/controlitem.h"
#include "canvas/renderengine.h"
#include "canvas/textpress.h"
#include "document/document.h"
#include "graphics/graphicstextitem.h"

bool TextEventFilter::filter(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // Losing focus mid-gesture ends it the same way a release does, so the placed text still
        // opens for editing.
        return m_started && finishGesture();
    case QEvent::GraphicsSceneMousePress:
        return press(static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseMove: {
        if (!m_started)
            return false;
        const auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        // The text may already be gone through the guarded pointer, or may never have been made
        // without a document; the move is consumed anyway.
        if (m_textItem)
            m_textItem->setRectFromPoints(m_pressPoint, mouse->scenePos(), mouse->modifiers());
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease:
        return m_started && finishGesture();
    default:
        return false;
    }
}

bool TextEventFilter::press(const QGraphicsSceneMouseEvent *event)
{
    if (!beginLeftPress(event))
        return false;
    m_textItem = nullptr;

    const TextPress textPress(m_scene, m_pressPoint);
    if (textPress.pressedText()) {
        textPress.selectPressedText();
        // The press is passed on, so the pressed text also gets the mouse itself.
        return false;
    }
    // A press beside the text being worked on only leaves it; the next one places a new text.
    if (textPress.currentText()) {
        textPress.leaveCurrentText();
        return true;
    }
    m_scene->deselectAll();
    m_started = true;
    // With no document no text is made, but the gesture still runs and ends normally.
    m_textItem = m_document ? m_document->addText(m_pressPoint) : nullptr;
    // While the text is being placed its frame must not offer handles to grab.
    if (auto *control = qobject_cast<ControlItem *>(m_scene->control(RenderEngine::ControlItemId)))
        control->setFramesEnabled(false);
    return true;
}

bool TextEventFilter::finishGesture()
{
    if (m_textItem)
        m_textItem->startEditing();
    resetPressPoint();
    m_started = false;
    m_leftPressed = false;
    return true;
}

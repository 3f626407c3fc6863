/*
 * Turns scene mouse events into calls to the stroke hooks. An allowed left or right press calls
 * pressStroke. When that accepts, the button is kept in m_pressedButton, so moves and the release
 * go to moveStroke and releaseStroke until the release clears it. While strokes are off the layer
 * ignores the mouse and reports an empty shape and no hits. Turning strokes off in the middle of a
 * gesture calls dropStroke.
 */
#include "graphics/graphicsstrokelayer.h"

#include <QGraphicsSceneMouseEvent>

namespace {

bool strokeLayerStrokeButton(int button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

GraphicsStrokeLayer::GraphicsStrokeLayer(const QString &name, QObject *parent)
    : GraphicsLayer(name, parent)
{
    // Strokes reach the layer through the scene's event filter only; at item level it lets
    // presses and hovers through to the items below.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

bool GraphicsStrokeLayer::strokesAllowed() const
{
    return m_strokesAllowed;
}

void GraphicsStrokeLayer::setStrokesAllowed(bool allowed)
{
    m_strokesAllowed = allowed;
    // Acts only when strokes are turned off during a gesture: the stroke is dropped and the button
    // forgotten, so the later release does not end a stroke.
    if (m_strokesAllowed || !strokeLayerStrokeButton(m_pressedButton))
        return;
    dropStroke();
    m_pressedButton = Qt::NoButton;
}

void GraphicsStrokeLayer::setPressedButton(int button)
{
    m_pressedButton = button;
}

bool GraphicsStrokeLayer::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        const auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (!m_strokesAllowed || !strokeLayerStrokeButton(mouse->button()))
            break;
        // A refused press clears the button, so later moves pass on to the base.
        if (pressStroke(mouse->button(), mouse->scenePos())) {
            m_pressedButton = mouse->button();
            return true;
        }
        m_pressedButton = Qt::NoButton;
        break;
    }
    case QEvent::GraphicsSceneMouseMove:
        if (m_strokesAllowed && strokeLayerStrokeButton(m_pressedButton)) {
            moveStroke(static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos());
            return true;
        }
        break;
    case QEvent::GraphicsSceneMouseRelease:
        if (m_strokesAllowed && strokeLayerStrokeButton(m_pressedButton)) {
            releaseStroke();
            m_pressedButton = Qt::NoButton;
            return true;
        }
        break;
    default:
        break;
    }
    // Unhandled events go to the base, including moves and releases without an accepted press.
    return GraphicsLayer::event(event);
}

QPainterPath GraphicsStrokeLayer::shape() const
{
    return m_strokesAllowed ? GraphicsLayer::shape() : QPainterPath();
}

bool GraphicsStrokeLayer::contains(const QPointF &point) const
{
    return m_strokesAllowed && GraphicsLayer::contains(point);
}

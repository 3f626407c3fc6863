/*
 * Keeps the freehand pen's finished strokes as paths in layer units and rasterises them into a
 * transparent pixmap canvas, multiplied by m_scale, which is created only when first needed. A
 * press starts m_current from the object's size, colour and opacity, moves extend it, and a
 * release appends it to m_strokes, draws it onto the canvas and pushes an undo step. Eraser
 * strokes clear canvas pixels at once as they move. Ordinary strokes are drawn live by paint()
 * until they are released. Any change to the stroke list or the canvas size repaints every stroke
 * from scratch through redrawCanvas.
 */
#include "graphics/graphicspenlayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "core/services.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"

namespace {

// A click alone still leaves a dot.
constexpr double penLayerDotSide = 0.1;

// Returns null when there are no services or no document, so callers simply skip the undo step.
UndoHistory *penLayerUndoHistory()
{
    const Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    return document ? document->undoHistory() : nullptr;
}

// The fully transparent colour is the eraser.
bool penLayerIsEraserColor(const QColor &color)
{
    // Only a valid colour whose packed ARGB value is zero counts, which means transparent black. A
    // transparent colour with nonzero RGB channels draws as an ordinary stroke.
    return color.isValid() && color.rgba() == 0;
}

QPen penLayerPen(QColor color, double alpha, double width)
{
    // Alpha is clamped to 0..1, so an opacity above 1 paints fully opaque. Round caps and joins
    // turn the tiny press square into a round dot and keep sharp turns from spiking.
    color.setAlphaF(qBound(0.0, alpha, 1.0));
    return QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Scales the path and the pen width by the same factor, so a width-10 stroke at scale 2 becomes a
// 20-pixel line on the canvas. An eraser uses Clear composition, which zeroes every pixel the pen
// covers whatever its colour. save/restore keeps these settings off the caller's painter.
void penLayerDrawStroke(QPainter *painter, const PenStroke &stroke, double scale)
{
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setCompositionMode(stroke.eraser ? QPainter::CompositionMode_Clear
                                              : QPainter::CompositionMode_SourceOver);
    painter->setPen(penLayerPen(stroke.color, stroke.opacity, scale * stroke.width));
    painter->drawPath(QTransform::fromScale(scale, scale).map(stroke.path));
    painter->restore();
}

// Canvas pixels per picture pixel: a fixed canvas height, bounded so that a long thin picture
// cannot ask for a canvas no pixmap can hold.
double penLayerScale(const QSize &size)
{
    const double width = size.width();
    const double height = size.height();
    // Must get a non-empty size, because it divides by width and height; setCanvasSize checks this
    // first.
    const double bySide = GraphicsPenLayer::MaxCanvasSide / qMax(width, height);
    const double byArea = std::sqrt(GraphicsPenLayer::MaxCanvasPixels / (width * height));
    // For 1000x500 the height rule gives 8, the side bound 16.384 and the area bound about 11.58,
    // so the scale is 8 and the canvas is 8000x4000. For 20000x100 the side bound 0.8192 wins over
    // 40 and about 5.79, which gives a canvas of 16384x82.
    return qMin(GraphicsPenLayer::CanvasHeight / height, qMin(bySide, byArea));
}

QSize penLayerCanvasSize(const QSize &size, double scale)
{
    // Each side is rounded to the nearest pixel and kept at least 1, so a 3x1000 picture at scale
    // 0.1 still gets a canvas 1 pixel wide.
    const QSize rounded(qMax(1, qRound(size.width() * scale)),
                        qMax(1, qRound(size.height() * scale)));
    if (qMax(rounded.width(), rounded.height()) <= GraphicsPenLayer::MaxCanvasSide &&
        qint64(rounded.width()) * rounded.height() <= GraphicsPenLayer::MaxCanvasPixels)
        return rounded;
    // Rounding up may cross a bound that the scale itself keeps.
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

} // namespace

GraphicsPenLayer::GraphicsPenLayer(QObject *parent)
    : GraphicsStrokeLayer(QStringLiteral("Pen layer"), parent)
{}

void GraphicsPenLayer::setCanvasSize(const QSize &size)
{
    setRect(QRectF(QPointF(0, 0), size));
    // An empty picture has nothing to draw on.
    m_scale = size.isEmpty() ? 1.0 : penLayerScale(size);
    m_canvasSize = size.isEmpty() ? QSize() : penLayerCanvasSize(size, m_scale);
    // The old pixmap is dropped so redrawCanvas rebuilds it at the new size, but only when there
    // are strokes. updatePen then rescales the pen width to the new scale.
    m_canvas = QPixmap();
    redrawCanvas();
    updatePen();
}

void GraphicsPenLayer::clear()
{
    // Leaves the rect, the pen and m_current as they are; the next setCanvasSize sets the scale
    // again.
    m_scale = 1.0;
    m_canvasSize = QSize();
    m_canvas = QPixmap();
    m_strokes.clear();
    update();
}

void GraphicsPenLayer::addStroke(const PenStroke &stroke)
{
    m_strokes.append(stroke);
    redrawCanvas();
}

void GraphicsPenLayer::removeLastStroke()
{
    if (m_strokes.isEmpty())
        return;
    m_strokes.removeLast();
    // The canvas keeps no record of single strokes, so the remaining ones are painted again from
    // the list.
    redrawCanvas();
}

void GraphicsPenLayer::setStrokes(const QList<PenStroke> &strokes, const QSize &canvasSize)
{
    // The list is replaced before setCanvasSize, so its redrawCanvas draws these strokes at the
    // new scale rather than the old ones.
    m_strokes = strokes;
    setCanvasSize(canvasSize);
}

const QList<PenStroke> &GraphicsPenLayer::strokes() const
{
    return m_strokes;
}

bool GraphicsPenLayer::isEmpty() const
{
    // Never made: nothing was ever drawn.
    if (m_canvas.isNull())
        return true;
    // Converted to premultiplied ARGB32 so that each pixel is one 32-bit QRgb. The check looks at
    // every pixel, so a canvas whose strokes were all erased also counts as empty.
    const QImage image = m_canvas.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplied: a transparent pixel is all zero.
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return pixel != 0; }))
            return false;
    }
    return true;
}

QPixmap GraphicsPenLayer::canvas() const
{
    // Creates the canvas if it is due, so callers get a transparent pixmap even before any stroke;
    // with an empty canvas size the result stays null.
    return ensureCanvas();
}

double GraphicsPenLayer::scale() const
{
    return m_scale;
}

// A full-size transparent canvas costs as much as the picture: it is made when a stroke needs it.
QPixmap &GraphicsPenLayer::ensureCanvas() const
{
    // Const because canvas() calls it; m_canvas is mutable for this. A pixmap that cannot be
    // allocated stays null, and every caller checks isNull before painting on it.
    if (m_canvas.isNull() && !m_canvasSize.isEmpty()) {
        m_canvas = QPixmap(m_canvasSize);
        if (m_canvas.isNull())
            qWarning() << "Pen canvas could not be created in the size" << m_canvasSize;
        else
            m_canvas.fill(Qt::transparent);
    }
    return m_canvas;
}

void GraphicsPenLayer::redrawCanvas()
{
    // Without strokes a canvas not made yet stays unmade.
    if (!m_canvas.isNull() || !m_strokes.isEmpty()) {
        QPixmap &canvas = ensureCanvas();
        if (!canvas.isNull()) {
            // Cleared first, then strokes are drawn oldest first, so an eraser later in the list
            // clears only what earlier strokes drew.
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            for (const PenStroke &stroke : qAsConst(m_strokes))
                penLayerDrawStroke(&painter, stroke, m_scale);
        }
    }
    // Repaints even when nothing was drawn, so a removed stroke also disappears from the screen.
    update();
}

void GraphicsPenLayer::renderCurrent()
{
    renderOnCanvas(m_current);
}

void GraphicsPenLayer::renderOnCanvas(const PenStroke &stroke)
{
    // Draws onto the existing canvas without clearing it, adding one stroke to what is already
    // there.
    QPixmap &canvas = ensureCanvas();
    if (!canvas.isNull()) {
        QPainter painter(&canvas);
        penLayerDrawStroke(&painter, stroke, m_scale);
    }
    update();
}

void GraphicsPenLayer::updatePen()
{
    GraphicsObject *layerObject = object();
    const double alpha =
            layerObject->hasOpacity() ? layerObject->opacity() : layerObject->fillColor().alphaF();
    // The width is Size in canvas pixels: Size 5 at scale 8 gives a 40-pixel pen.
    setPen(penLayerPen(layerObject->fillColor(), alpha,
                       layerObject->value(PropertyKey::Size).toInt() * m_scale));
}

bool GraphicsPenLayer::pressStroke(Qt::MouseButton button, const QPointF &scenePos)
{
    const QColor fill = object()->fillColor();
    const QVariant opacity = object()->value(PropertyKey::Opacity);
    m_current = PenStroke();
    // The Size property is mapped through the inverse of the item's transform, and the x of the
    // result becomes the stroke width.
    m_current.width = transform()
                              .inverted()
                              .map(QPointF(1, 1) * object()->value(PropertyKey::Size).toInt())
                              .x();
    m_current.eraser = button == Qt::RightButton || penLayerIsEraserColor(fill);
    // An invalid fill keeps the stroke's default black.
    if (fill.isValid())
        m_current.color = fill;
    // Opacity is stored as a percentage: 60 becomes 0.6, and an absent value means fully opaque.
    m_current.opacity = opacity.isValid() ? opacity.toInt() / 100.0 : 1.0;

    const QPointF point = mapFromScene(scenePos);
    m_current.path.moveTo(point);
    // The tiny square makes the path non-empty, so a lone click leaves a dot. Later lineTo calls
    // continue from the press point.
    m_current.path.addRect(QRectF(point, QSizeF(penLayerDotSide, penLayerDotSide)));
    // An eraser has to clear the canvas at once. An ordinary stroke is only drawn live by paint()
    // for now.
    if (m_current.eraser)
        renderCurrent();
    else
        update();
    return true;
}

void GraphicsPenLayer::moveStroke(const QPointF &scenePos)
{
    const QPointF from = m_current.path.currentPosition();
    const QPointF to = mapFromScene(scenePos);
    m_current.path.lineTo(to);
    if (m_current.eraser) {
        // Clearing is idempotent, so the new piece alone clears what the whole path would;
        // clearing the whole path at every move grows with its length.
        PenStroke piece = m_current;
        piece.path = QPainterPath(from);
        piece.path.lineTo(to);
        renderOnCanvas(piece);
        return;
    }
    // The live stroke changes only around its new piece.
    const double reach = m_current.width / 2 + 1;
    // A stroke of width 4 gives a reach of 3, so a move from (10,10) to (20,5) repaints only the
    // rectangle from (7,2) to (23,13).
    update(QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach));
}

void GraphicsPenLayer::releaseStroke()
{
    // Appended first so strokes() already holds the stroke. Only this stroke is then drawn on the
    // canvas, with no full redraw. The stroke stays even when there is no undo history to tell.
    m_strokes.append(m_current);
    renderCurrent();
    m_current = PenStroke();
    if (UndoHistory *history = penLayerUndoHistory())
        history->pushPenStroke();
}

void GraphicsPenLayer::dropStroke()
{
    const bool erased = m_current.eraser;
    m_current = PenStroke();
    // An eraser has already cleared canvas pixels, so the canvas is rebuilt from the finished
    // strokes to bring them back. An ordinary live stroke was never on the canvas and only needs a
    // repaint.
    if (erased)
        redrawCanvas();
    else
        update();
}

void GraphicsPenLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    // Without strokes the canvas is fully transparent: scaling it on every frame would cost
    // as much as painting the picture itself.
    const bool hasStroke = !m_strokes.isEmpty() || !m_current.path.isEmpty();
    if (!m_canvasSize.isEmpty() && hasStroke) {
        // Before its release the first stroke is only drawn live.
        if (!m_canvas.isNull()) {
            painter->save();
            painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // The canvas, sized in canvas pixels, is stretched onto the layer's size, which undoes
            // the scale.
            painter->drawPixmap(QRectF(QPointF(0, 0), size()).toRect(), m_canvas);
            painter->restore();
        }
        // The live stroke is drawn at scale 1 in layer units straight on the scene painter. An
        // eraser is skipped here because it acts on the canvas.
        if (!m_current.path.isEmpty() && !m_current.eraser)
            penLayerDrawStroke(painter, m_current, 1.0);
    }
    GraphicsStrokeLayer::paint(painter, option, widget);
}

void GraphicsPenLayer::onValueChanged(QLatin1String property, const QVariant &newValue,
                                      const QVariant &oldValue)
{
    if (property == PropertyKey::Opacity || property == PropertyKey::Size ||
        property == PropertyKey::FillColor) {
        updatePen();
    } else if (property == PropertyKey::PenAllowed) {
        // PenAllowed switches stroke input on the base layer; switching it off also drops a stroke
        // in progress.
        setStrokesAllowed(newValue.toBool());
    }
    GraphicsStrokeLayer::onValueChanged(property, newValue, oldValue);
}

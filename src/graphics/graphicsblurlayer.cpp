/*
 * Implements the blur brush layer. It keeps the loaded picture (m_source), a composition of that
 * picture plus every finished stroke, and a blurred copy of the composition made only when a
 * stroke needs it. A press opens a transparent overlay the size of the picture. Each move stamps
 * blurred pixels under the newest path piece into the overlay. Release cuts the stroke's pixels
 * out of the overlay, merges the overlay into the composition and pushes an undo step. addStroke
 * and removeLastStroke rebuild the composition from the source, and every change to the
 * composition drops the blurred copy.
 */
#include "graphics/graphicsblurlayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include "canvas/workplaceview.h"
#include "core/services.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/openglcontext.h"

namespace {

// The same strength goes to the context's blur for every stroke. Only the brush opacity varies
// with the Strength property.
constexpr float blurLayerStrength = 50.0f;
// A click alone still lays down a dot of the brush width.
constexpr double blurLayerDotSide = 0.1;

// Returns null at any missing link, and the undo steps are then skipped.
UndoHistory *blurLayerUndoHistory()
{
    const Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    return document ? document->undoHistory() : nullptr;
}

QImage blurLayerBlurred(const QImage &image)
{
    const Services *services = Services::instance();
    OpenGLContext *engine = services ? services->openGLContext() : nullptr;
    // Without a picture or a context the blurred copy is null. Patches cut from it are then null
    // too, and strokes lay down nothing.
    if (image.isNull() || !engine)
        return QImage();
    return engine->blur(image, blurLayerStrength);
}

// Strokes are painted into the picture, so it must be in a format a painter can open.
QImage blurLayerPaintable(const QImage &image)
{
    // Formats a painter can open pass through unchanged. Any other format is converted, keeping an
    // alpha channel if it had one.
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

} // namespace

GraphicsBlurLayer::GraphicsBlurLayer(QObject *parent)
    : GraphicsStrokeLayer(QStringLiteral("Blur layer"), parent)
{}

void GraphicsBlurLayer::setRootItem(GraphicsItem *rootItem)
{
    // A null root is ignored, and the previous root and picture stay.
    if (!rootItem)
        return;
    m_rootItem = rootItem;
    setParentItem(rootItem);
    loadRootImage();
}

void GraphicsBlurLayer::setSourceImage(const QImage &image)
{
    loadImage(image);
}

void GraphicsBlurLayer::loadRootImage()
{
    GraphicsObject *root = m_rootItem ? m_rootItem->object() : nullptr;
    loadImage(root ? qvariant_cast<QImage>(root->value(PropertyKey::Image)) : QImage());
}

void GraphicsBlurLayer::loadImage(const QImage &image)
{
    // Loading resets everything: the source and composition start as the same picture and the
    // stroke list is emptied. The rectangle is the picture size in layer units, so a layer
    // transform of scale 2 turns a 1000 x 800 picture into 500 x 400.
    m_composition = blurLayerPaintable(image);
    m_source = m_composition;
    setRect(transform().inverted().mapRect(QRectF(QPointF(0, 0), image.size())));
    forgetBlurred();
    m_strokes.clear();
    update();
}

void GraphicsBlurLayer::addStroke(const BlurStroke &stroke)
{
    // Used when replaying steps: the new stroke is drawn over the rebuilt composition along with
    // all earlier ones.
    m_strokes.append(stroke);
    recompose();
}

void GraphicsBlurLayer::removeLastStroke()
{
    if (m_strokes.isEmpty())
        return;
    m_strokes.removeLast();
    recompose();
}

void GraphicsBlurLayer::clear()
{
    m_strokes.clear();
    m_composition = QImage();
    m_overlay = QImage();
    forgetBlurred();
    m_segment = BlurStroke();
    m_stroke = BlurStroke();
    update();
}

QImage GraphicsBlurLayer::image() const
{
    return m_composition;
}

QImage GraphicsBlurLayer::sourceImage() const
{
    return m_source;
}

const QList<BlurStroke> &GraphicsBlurLayer::strokes() const
{
    return m_strokes;
}

void GraphicsBlurLayer::recompose()
{
    // Finished strokes are drawn oldest first at their saved rectangles, so later strokes cover
    // earlier ones.
    m_composition = m_source;
    if (!m_composition.isNull()) {
        QPainter painter(&m_composition);
        for (const BlurStroke &stroke : qAsConst(m_strokes)) {
            if (!stroke.image.isNull())
                painter.drawImage(stroke.rect, stroke.image);
        }
    }
    forgetBlurred();
    update();
}

void GraphicsBlurLayer::forgetBlurred()
{
    m_blurred = QImage();
    // The flag is kept apart from the image. A null result, for example with no context, still
    // counts as current and is not blurred again for every segment.
    m_blurredCurrent = false;
    m_patchSource = QImage();
}

QImage GraphicsBlurLayer::patchSource()
{
    // Blurring a large picture takes seconds: it waits for the first stroke, not every opening.
    if (!m_blurredCurrent) {
        m_blurred = blurLayerBlurred(m_composition);
        m_blurredCurrent = true;
    }
    const QTransform itemTransform = transform();
    // With an identity transform the blurred picture is already in layer coordinates.
    if (itemTransform.isIdentity())
        return m_blurred;
    if (m_patchSource.isNull() || m_patchTransform != itemTransform) {
        // Maps the blurred picture into layer units, so the layer-coordinate rectangles in
        // renderSegment can index it directly.
        m_patchSource = m_blurred.transformed(itemTransform.inverted(), Qt::SmoothTransformation);
        m_patchTransform = itemTransform;
    }
    return m_patchSource;
}

double GraphicsBlurLayer::brushWidth() const
{
    // Requires a bound object; Size is read as a whole number.
    const int size = object()->value(PropertyKey::Size).toInt();
    // The brush keeps its size on screen at any zoom.
    const QPointF inLayer = transform().inverted().map(QPointF(size, size));
    // Only the x component is used. Example: an identity layer at view zoom 2 turns a Size of 40
    // into a width of 20 layer units.
    return WorkplaceView::instance()->transform().inverted().map(inLayer).x();
}

bool GraphicsBlurLayer::event(QEvent *event)
{
    // Any press takes over the gesture, even one that starts no stroke.
    if (event->type() == QEvent::GraphicsSceneMousePress)
        setPressedButton(static_cast<QGraphicsSceneMouseEvent *>(event)->button());
    // The base class still handles the press after the button is recorded.
    return GraphicsStrokeLayer::event(event);
}

bool GraphicsBlurLayer::pressStroke(Qt::MouseButton, const QPointF &scenePos)
{
    // The start step is pushed before the empty-picture check, so it is pushed even when the press
    // is then refused.
    if (UndoHistory *history = blurLayerUndoHistory())
        history->pushStartBlur();
    // Nothing to blur: the press belongs to whatever lies below.
    if (m_composition.isNull()) {
        qWarning() << "Blur stroke ignored: the blur layer holds no picture";
        return false;
    }

    const QVariant strength = object()->value(PropertyKey::Strength);
    m_segment = BlurStroke();
    m_segment.width = brushWidth();
    // Strength is in percent, and a missing value means full. For example, 40 gives 0.4.
    m_segment.opacity = strength.isValid() ? strength.toInt() / 100.0 : 1.0;
    m_lastPoint = mapFromScene(scenePos);
    // The overlay covers the whole picture and gathers the entire stroke until release.
    m_overlay = QImage(m_composition.size(), QImage::Format_ARGB32_Premultiplied);
    m_overlay.fill(Qt::transparent);

    m_segment.path.moveTo(m_lastPoint);
    // The tiny rectangle gives a press without movement a non-empty path, which the stroker widens
    // to a dot.
    m_segment.path.addRect(QRectF(m_lastPoint, QSizeF(blurLayerDotSide, blurLayerDotSide)));
    // m_stroke gathers the whole centre line, while m_segment keeps only the newest piece to
    // render.
    m_stroke = m_segment;
    renderSegment();
    // The piece is cleared after rendering, so each render touches only new ground.
    m_segment.path = QPainterPath();
    return true;
}

void GraphicsBlurLayer::moveStroke(const QPointF &scenePos)
{
    // After a clear, the next piece restarts at the last point so that consecutive pieces join.
    if (m_segment.path.isEmpty()) {
        m_segment.path.moveTo(m_lastPoint);
        m_stroke.path.moveTo(m_lastPoint);
    }
    m_lastPoint = mapFromScene(scenePos);
    m_segment.path.lineTo(m_lastPoint);
    m_stroke.path.lineTo(m_lastPoint);
    renderSegment();
    m_segment.path = QPainterPath();
}

void GraphicsBlurLayer::releaseStroke()
{
    finishStroke();
    // Pushed after finishStroke has appended the stroke, so the step can see it.
    if (UndoHistory *history = blurLayerUndoHistory())
        history->pushChangeBlur();
}

void GraphicsBlurLayer::dropStroke()
{
    // The composition is untouched, because the overlay is merged only on release.
    m_overlay = QImage();
    m_segment = BlurStroke();
    m_stroke = BlurStroke();
    update();
}

void GraphicsBlurLayer::renderSegment()
{
    if (m_overlay.isNull())
        return;
    QPainterPathStroker stroker;
    stroker.setWidth(m_segment.width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The widened outline is united with the path itself, so the dot's rectangle is filled as
    // well.
    const QPainterPath area = stroker.createStroke(m_segment.path).united(m_segment.path);
    // A segment reaching far off the picture must not cut a patch of its whole extent.
    const QRect onPicture =
            transform().inverted().mapRect(QRectF(m_overlay.rect())).toAlignedRect();
    // Grown by a pixel for antialiased edges, then cut to the picture in layer units. For example,
    // a piece spanning (-50, -50) to (10, 10) keeps only the part from (0, 0).
    const QRect rect = area.boundingRect().adjusted(-1, -1, 1, 1).toRect().intersected(onPicture);
    if (rect.isEmpty())
        return;
    const QImage patch = patchSource().copy(rect);

    QPainter painter(&m_overlay);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's transform maps layer coordinates to overlay pixels. The patch and the clip
    // therefore land on the pixels the patch was blurred from.
    painter.setTransform(transform());
    // Where pieces of one stroke overlap, the patch is drawn over itself again: at opacity 0.5 the
    // overlap reaches 0.75.
    painter.setOpacity(m_segment.opacity);
    painter.setClipPath(area, Qt::ReplaceClip);
    painter.drawImage(rect.topLeft(), patch);
    painter.end();
    // Only the changed rectangle is repainted.
    update(rect);
}

void GraphicsBlurLayer::finishStroke()
{
    // Half the brush width plus one pixel, for example 11 for a width of 20.
    const double margin = m_stroke.width * 0.5 + 1;
    // The path is in layer units and the overlay in picture pixels, which differ once a resize
    // has scaled the layer. Pixels off the picture were never laid down; keeping them would only
    // cost memory.
    const QRect rect = transform()
                               .mapRect(m_stroke.path.boundingRect().adjusted(-margin, -margin,
                                                                              margin, margin))
                               .toRect()
                               .intersected(m_overlay.rect());
    // The cut holds only this stroke's pixels, so replay can draw it again over a rebuilt
    // composition.
    m_stroke.image = rect.isEmpty() ? QImage() : m_overlay.copy(rect);
    m_stroke.rect = rect;
    m_strokes.append(m_stroke);

    if (!m_composition.isNull() && !m_overlay.isNull()) {
        QPainter painter(&m_composition);
        // Both images are picture-sized, so the overlay is laid at the origin.
        painter.drawImage(0, 0, m_overlay);
    }
    m_overlay = QImage();
    m_segment = BlurStroke();
    m_stroke = BlurStroke();
    // The next stroke then blurs a picture that already contains this one.
    forgetBlurred();
    update();
}

void GraphicsBlurLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    // While strokes are not allowed, nothing is painted, not even by the base class.
    if (!strokesAllowed())
        return;
    const QRectF target(QPointF(0, 0), size());
    drawScaledImage(painter, target, m_composition);
    // The live overlay is drawn over the composition, so an unfinished stroke already shows.
    drawScaledImage(painter, target, m_overlay);
    GraphicsStrokeLayer::paint(painter, option, widget);
}

void GraphicsBlurLayer::onValueChanged(QLatin1String property, const QVariant &newValue,
                                       const QVariant &oldValue)
{
    // This is only honoured once a root has been set.
    if (property == PropertyKey::BlurAllowed && m_rootItem)
        setStrokesAllowed(newValue.toBool());
    GraphicsStrokeLayer::onValueChanged(property, newValue, oldValue);
}

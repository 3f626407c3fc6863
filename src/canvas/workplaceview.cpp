/*
 * A single shared graphics view over the RenderEngine scene. It is made on the first instance()
 * call and forgotten when destroyed. It switches between interactive editing, hand panning and
 * edge auto-scroll, where a timer nudges the scroll bars while the pointer is near a border. A
 * middle-button drag pans by feeding Qt a synthetic left press and release. For the cross and
 * circle tool cursors it paints its own pixmap, sized to the zoom and recoloured black or white
 * against the screen pixel under the pointer. It also zooms and animates toward a rect, proposes a
 * first size for inserted pictures, and renders scene parts into pixmaps with editing decorations
 * hidden, then restored.
 */
#include "canvas/workplaceview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "canvas/renderengine.h"
#include "core/hotkey.h"
#include "graphics/graphicsitem.h"
#include "theme/overlayscrollbars.h"
#include "theme/style.h"

namespace {

WorkplaceView *workplaceViewInstance = nullptr;

// Auto-scroll moves the bars by 10 units every 10 ms while the pointer sits in a border band.
constexpr int workplaceAutoScrollInterval = 10;
constexpr int workplaceAutoScrollStep = 10;
// The band is this fraction of the view: a 500-pixel-wide view scrolls when the pointer is within
// 30 pixels of its left or right edge.
constexpr double workplaceAutoScrollBand = 0.06;
constexpr int workplaceScrollDuration = 400;
constexpr int workplaceClosedHandCursor = 1;
constexpr int workplaceBlurCursor = 11;
// Smallest circle-cursor side, so a tiny brush still gives a visible ring.
constexpr int workplaceMinimumCircle = 8;
// Brush sizes come from sliders, but a huge size at a high zoom must not overflow the
// arithmetic or ask for a cursor pixmap of gigabytes.
constexpr double workplaceMaximumCircle = 4096;

int workplaceCircleSide(double side)
{
    // Rounds, then clamps: 3.4 gives 8, 10.6 gives 11, and 10000 gives 4096.
    return int(
            std::clamp(std::round(side), double(workplaceMinimumCircle), workplaceMaximumCircle));
}

// The colour of the screen pixel under a global position; invalid when no screen holds it.
QColor workplaceScreenPixel(const QPoint &globalPos)
{
    QScreen *found = nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Keeps the last screen whose geometry holds the point, so with overlapping geometries the
    // later one in the list wins.
    for (QScreen *screen : screens) {
        if (screen->geometry().contains(globalPos))
            found = screen;
    }
    if (!found)
        return QColor();
    const QPoint local = globalPos - found->geometry().topLeft();
    // Grabs a 1×1 area of the whole screen at the point's offset within that screen.
    const QImage pixel = found->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

} // namespace

WorkplaceView *WorkplaceView::instance()
{
    // Created lazily and without a parent, until something else adopts it.
    if (!workplaceViewInstance)
        workplaceViewInstance = new WorkplaceView;
    return workplaceViewInstance;
}

WorkplaceView::WorkplaceView(QWidget *parent)
    : QGraphicsView(parent)
    , OrbStyleable(-1)
    , m_syntheticEvent(QEvent::None, QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier)
    , m_scrollAnimation(new QVariantAnimation(this))
{
    // The interval is set once; the timer runs only in AutoScrollDrag mode.
    m_autoScrollTimer.setInterval(workplaceAutoScrollInterval);
    setMouseTracking(true);
    Style::polishGraphicsView(this);
    installOverlayScrollBars(Style::WT_ScrollBar_Overlay, this, 0);
    // The animation yields scene points, and each step recentres the view on one.
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &centre) { centerOn(centre.toPointF()); });
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &WorkplaceView::autoScrollStep);
}

WorkplaceView::~WorkplaceView()
{
    // The editor page owns the view once it has adopted it; a later call makes a new one
    // instead of handing out a dangling pointer.
    if (workplaceViewInstance == this)
        workplaceViewInstance = nullptr;
}

void WorkplaceView::applyStyle()
{
    Style::polishGraphicsView(this);
}

void WorkplaceView::setRenderEngine(RenderEngine *engine)
{
    // A null engine still detaches the old scene; only a real engine is initialised and given its
    // control texts.
    setScene(engine);
    if (!engine)
        return;
    engine->init(this);
    engine->retranslateControls();
}

RenderEngine *WorkplaceView::renderEngine() const
{
    return qobject_cast<RenderEngine *>(scene());
}

void WorkplaceView::retranslate()
{
    if (RenderEngine *engine = renderEngine())
        engine->retranslateControls();
}

void WorkplaceView::setDragMode(WorkplaceView::DragMode mode)
{
    switch (mode) {
    case NoDrag:
        setInteractive(true);
        QGraphicsView::setDragMode(QGraphicsView::NoDrag);
        m_autoScrollTimer.stop();
        break;
    case ScrollHandDrag:
        setInteractive(false);
        QGraphicsView::setDragMode(QGraphicsView::ScrollHandDrag);
        m_autoScrollTimer.stop();
        break;
    // Auto-scroll keeps Qt's drag mode off but stops item interaction, so the timer alone moves
    // the view.
    case AutoScrollDrag:
        setInteractive(false);
        QGraphicsView::setDragMode(QGraphicsView::NoDrag);
        m_autoScrollTimer.start();
        break;
    }
}

void WorkplaceView::autoScrollStep()
{
    // Worked case: w = 500 gives bandX = 30, so x = 480 scrolls right by 10, x = 10 scrolls left,
    // and x = 0 or a pointer outside the view does nothing, because the bounds are strict. Both
    // axes are checked on their own, so a corner scrolls diagonally.
    const QPoint p = mapFromGlobal(QCursor::pos());
    const int w = width();
    const int h = height();
    const int bandX = int(w * workplaceAutoScrollBand);
    const int bandY = int(h * workplaceAutoScrollBand);
    QScrollBar *horizontal = horizontalScrollBar();
    if (p.x() > w - bandX && p.x() < w)
        horizontal->setValue(horizontal->value() + workplaceAutoScrollStep);
    else if (p.x() > 0 && p.x() < bandX)
        horizontal->setValue(horizontal->value() - workplaceAutoScrollStep);
    QScrollBar *vertical = verticalScrollBar();
    if (p.y() > h - bandY && p.y() < h)
        vertical->setValue(vertical->value() + workplaceAutoScrollStep);
    else if (p.y() > 0 && p.y() < bandY)
        vertical->setValue(vertical->value() - workplaceAutoScrollStep);
}

bool WorkplaceView::event(QEvent *event)
{
    // The signals go out before the base class handles the event.
    if (event->type() == QEvent::Leave)
        emit leaved();
    else if (event->type() == QEvent::Enter)
        emit entered();
    return QGraphicsView::event(event);
}

void WorkplaceView::keyPressEvent(QKeyEvent *event)
{
    QGraphicsScene *scene = this->scene();
    // The scene gets the key first only while the view is interactive; a key it accepts goes no
    // further.
    if (scene && isInteractive()) {
        QCoreApplication::sendEvent(scene, event);
        if (event->isAccepted())
            return;
    }
    // A hotkey the scene leaves belongs to the editor page (Left and Right step through the
    // folder); the scroll area would take the arrows for scrolling and the page never see them.
    if (hotkeyIdFromKeyEvent(event) != 0) {
        // Ignored, so the key travels up to the parent widgets instead of being taken for
        // scrolling.
        event->ignore();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void WorkplaceView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit resized();
}

void WorkplaceView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // Emitted after the base scroll, so listeners see the new visible area.
    emit visibleSceneChanged();
}

void WorkplaceView::mousePressEvent(QMouseEvent *event)
{
    // Presses with other buttons, and middle presses during a hand drag already chosen, go to Qt
    // unchanged.
    if (event->button() != Qt::MiddleButton ||
        QGraphicsView::dragMode() == QGraphicsView::ScrollHandDrag) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // Qt's hand drag follows the left button only, so a middle press starts it as a left one.
    m_savedCursor = viewport()->cursor();
    m_middleDrag = true;
    setInteractive(false);
    QGraphicsView::setDragMode(QGraphicsView::ScrollHandDrag);
    m_autoScrollTimer.stop();
    // Same position and held buttons, but reported as the left button and without modifiers, which
    // is what Qt's hand drag reacts to.
    m_syntheticEvent =
            QMouseEvent(QEvent::MouseButtonPress, event->localPos(), event->windowPos(),
                        event->screenPos(), Qt::LeftButton, event->buttons(), Qt::NoModifier);
    QGraphicsView::mousePressEvent(&m_syntheticEvent);
    // Set after the base press, so it replaces any cursor that press chose.
    viewport()->setCursor(Style::cursor(workplaceClosedHandCursor));
}

void WorkplaceView::mouseReleaseEvent(QMouseEvent *event)
{
    // Ending the pan always returns to interactive NoDrag and a stopped timer, whatever mode was
    // active before the middle press.
    if (event->button() == Qt::MiddleButton && m_middleDrag) {
        m_middleDrag = false;
        setInteractive(true);
        QGraphicsView::setDragMode(QGraphicsView::NoDrag);
        m_autoScrollTimer.stop();
        m_syntheticEvent =
                QMouseEvent(QEvent::MouseButtonRelease, event->localPos(), event->windowPos(),
                            event->screenPos(), Qt::LeftButton, event->buttons(), Qt::NoModifier);
        QGraphicsView::mouseReleaseEvent(&m_syntheticEvent);
        viewport()->setCursor(m_savedCursor);
    }
    // The real middle release is still passed to the base class after the synthetic one.
    QGraphicsView::mouseReleaseEvent(event);
}

void WorkplaceView::mouseMoveEvent(QMouseEvent *event)
{
    // Checked only while the viewport shows the tool cursor, not the pan hand or another shape.
    if (hasToolCursor() && viewport()->cursor() == m_toolCursor) {
        // One screen pixel per move; the cursor is rebuilt only when the contrast flips.
        const QColor under = workplaceScreenPixel(QCursor::pos());
        // Lightness above one half gives a black cursor, anything else a white one.
        const QColor contrast = under.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        // Skipped during a middle drag, so the closed hand is not overwritten.
        if (contrast != m_toolCursorShape.color && !m_middleDrag) {
            m_toolCursorShape.color = contrast;
            applyToolCursor();
        }
    }
    QGraphicsView::mouseMoveEvent(event);
}

QPixmap WorkplaceView::toolCursorPixmap(const QTransform &transform) const
{
    QPixmap pixmap;
    // The cross is a fixed 15×15. The pen circle follows the given transform, so a size of 20 at
    // zoom 2 gives 40×40. The blur circle uses the raw size and ignores the zoom.
    switch (m_toolCursorShape.type) {
    case CrossCursor:
        pixmap = QPixmap(15, 15);
        break;
    case PenCursor: {
        const QPointF corner =
                transform.map(QPointF(m_toolCursorShape.size, m_toolCursorShape.size));
        pixmap = QPixmap(workplaceCircleSide(corner.x()), workplaceCircleSide(corner.y()));
        break;
    }
    case BlurCursor: {
        const int side = workplaceCircleSide(m_toolCursorShape.size);
        pixmap = QPixmap(side, side);
        break;
    }
    default:
        return QPixmap();
    }
    // Starts transparent, so only the outline and marks cover the canvas under the cursor.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(m_toolCursorShape.color);
    const int w = pixmap.width();
    const int h = pixmap.height();
    switch (m_toolCursorShape.type) {
    case CrossCursor:
        painter.drawLine(7, 0, 7, 15);
        painter.drawLine(0, 7, 15, 7);
        break;
    case PenCursor:
        painter.drawEllipse(1, 1, w - 2, h - 2);
        // The 16-pixel crosshair is drawn only when the circle is wider and taller than 18, so it
        // never crowds a small ring.
        if (w > 18 && h > 18) {
            painter.drawLine((w - 16) / 2, h / 2, (w + 16) / 2, h / 2);
            painter.drawLine(w / 2, (h - 16) / 2, w / 2, (h + 16) / 2);
        }
        break;
    case BlurCursor: {
        painter.drawEllipse(1, 1, w - 2, h - 2);
        const QPixmap blur = Style::cursor(workplaceBlurCursor).pixmap();
        // The blur icon is centred only in a circle wider than 40 and wider than the icon.
        if (blur.width() < w && w > 40)
            painter.drawPixmap((w - blur.width()) / 2, (h - blur.height()) / 2, blur);
        break;
    }
    }
    return pixmap;
}

bool WorkplaceView::hasToolCursor() const
{
    const int type = m_toolCursorShape.type;
    return type == CrossCursor || type == PenCursor || type == BlurCursor;
}

void WorkplaceView::applyToolCursor()
{
    // A hotspot of -1, -1 puts the hot point at the pixmap's centre, so the circle centres on the
    // pointer.
    m_toolCursor = QCursor(toolCursorPixmap(transform()), -1, -1);
    viewport()->setCursor(m_toolCursor);
}

void WorkplaceView::setToolCursorSize(int size)
{
    m_toolCursorShape.size = size;
    if (hasToolCursor())
        applyToolCursor();
}

// A type other than 0 to 3 leaves the current viewport cursor as it is.
void WorkplaceView::setToolCursorType(int type)
{
    m_toolCursorShape.type = type;
    if (hasToolCursor())
        applyToolCursor();
    else if (type == NoToolCursor)
        viewport()->unsetCursor();
}

void WorkplaceView::onZoomChanged(double scale)
{
    qDebug() << "Zoom changed:" << scale;
    // Rebuilt because the pen circle's size depends on the view transform.
    if (hasToolCursor())
        applyToolCursor();
    emit zoomChanged(scale);
}

void WorkplaceView::scrollToRect(const QRectF &rect)
{
    const QRectF visible =
            mapToScene(QRect(0, 0, viewport()->width(), viewport()->height())).boundingRect();
    const QRectF scene = sceneRect();
    // fitScene is the factor that would fit the whole scene in view; fitRect makes the rect fill
    // two thirds of it.
    const double fitScene =
            std::min(visible.height() / scene.height(), visible.width() / scene.width());
    const double fitRect =
            std::min(visible.height() / rect.height(), visible.width() / rect.width()) / 1.5;
    // The larger one wins, capped at 1, so this never zooms in. With a visible area of 800×600, a
    // rect of 1600×1200 gives fitRect = 0.5 / 1.5 ≈ 0.33; a 4000×3000 scene gives fitScene = 0.2;
    // the scale becomes a third of the old one.
    double factor = std::min(std::max(fitScene, fitRect), 1.0);
    // An empty viewport or a degenerate scene gives no usable factor; a singular transform would
    // stop every later zoom.
    if (!(factor > 0))
        factor = 1.0;
    const double scale = transform().m11() * factor;
    // The reset drops any rotation or shear, and the new scale comes from m11 alone.
    resetTransform();
    QGraphicsView::scale(scale, scale);
    emit zoomChanged(scale);

    // A running scroll is dropped and a new one starts from the centre seen before the rescale.
    m_scrollAnimation->stop();
    m_scrollAnimation->setCurrentTime(0);
    m_scrollAnimation->setStartValue(visible.center());
    m_scrollAnimation->setEndValue(rect.center());
    m_scrollAnimation->setDuration(workplaceScrollDuration);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_scrollAnimation->start();
}

QRectF WorkplaceView::visibleSceneRect() const
{
    return mapToScene(viewport()->geometry()).boundingRect();
}

QSize WorkplaceView::initialItemSize(const QSize &imageSize) const
{
    // An empty picture has no aspect ratio to follow.
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return QSize();
    const QSize visible = visibleSceneRect().toRect().size();
    if (visible.isEmpty())
        return QSize();
    const qint64 visibleHeight = visible.height();
    const qint64 w = imageSize.width();
    const qint64 h = imageSize.height();
    const qint64 side =
            0.2 * visibleHeight > h ? qint64(0.2 * visibleHeight) : std::min(visibleHeight / 2, h);
    // The 64-bit arithmetic keeps side * h from overflowing for huge pictures.
    QSizeF proposed(side, side * h / w);
    // The width follows the view and the height the picture's shape, so a tall narrow picture
    // would reach far beyond the view: it is brought into it, keeping its shape.
    if (proposed.width() > visible.width() || proposed.height() > visible.height())
        proposed = proposed.scaled(QSizeF(visible), Qt::KeepAspectRatio);
    // An extreme shape keeps at least one unit across, or it would vanish.
    return QSize(std::max(1, qRound(proposed.width())), std::max(1, qRound(proposed.height())));
}

QPixmap WorkplaceView::renderToPixmap(const QRectF &rect)
{
    return renderScene(rect, true);
}

QPixmap WorkplaceView::renderItemsToPixmap(const QRectF &rect)
{
    return renderScene(rect, false);
}

QPixmap WorkplaceView::renderImage()
{
    RenderEngine *engine = renderEngine();
    if (!engine || !engine->rootItem())
        return QPixmap();
    return renderToPixmap(engine->rootItem()->rect());
}

QPixmap WorkplaceView::renderScene(const QRectF &rect, bool withRoot)
{
    qDebug() << "get pixmap rect\t" << rect;
    RenderEngine *engine = renderEngine();
    // toSize rounds, so a rect under half a unit across gives an empty size and a null pixmap.
    const QSize size = rect.size().toSize();
    if (!engine || size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // A rect too large for memory leaves a pixmap that no painter can open.
    QPainter painter;
    if (!painter.begin(&pixmap))
        return QPixmap();
    painter.setRenderHint(QPainter::Antialiasing);

    engine->setCheckerboardVisible(false);
    engine->setEditingAidsVisible(false);
    // The selection is cleared for the render and is not brought back afterwards.
    engine->deselectAll();
    engine->hideControls();
    GraphicsItem *root = engine->rootItem();
    // The root's visibility, rect and the scene rect are saved first, because the steps below
    // change them.
    const bool rootVisible = root && root->isVisible();
    const QRectF rootRect = root ? root->rect() : QRectF();
    const QRectF sceneRect = engine->sceneRect();
    if (root)
        root->setVisible(withRoot);

    // The background layer is redrawn, so no cached checkerboard reaches the pixmap.
    engine->invalidate(rect, QGraphicsScene::BackgroundLayer);
    engine->setRenderRect(rect);
    // The source is the scene rect as it stands after setRenderRect, which is why the earlier
    // scene rect is saved and put back.
    engine->render(&painter, QRectF(pixmap.rect()), engine->sceneRect(), Qt::KeepAspectRatio);
    painter.end();

    // The picture keeps its own rect: a part rendered must not stretch the whole into it.
    if (root) {
        engine->setImageRect(rootRect.x(), rootRect.y(), rootRect.width(), rootRect.height());
        root->setVisible(rootVisible);
    }
    engine->setSceneRect(sceneRect);
    // The hidden decorations return in the reverse order of hiding.
    engine->restoreControls();
    engine->setEditingAidsVisible(true);
    engine->setCheckerboardVisible(true);
    return pixmap;
}

/*
 * Shows one picture and follows the loader's results for it. open takes a cached image when there
 * is one; otherwise it requests the image and, if none is cached, a preview. Results are matched
 * by path: the image wins over a preview, and a running animation wins over a late still. A
 * single-shot timer steps through the frames, each step restarting it. PreviewWidget keeps a zoom
 * mode, refits on resize in Fit mode, reports zoom through the owner and handles drag-panning and
 * the wheel. GraphicsImageItem paints in device pixels with one cached shrunk copy.
 */
#include "library/viewimagewidget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <cmath>

#include "core/utils.h"
#include "library/imagemanager.h"
#include "library/libraryimagereader.h"
#include "styles/orbstylemanager.h"
#include "theme/overlayscrollbars.h"
#include "theme/style.h"
#include "widgets/orblabel.h"

namespace {

constexpr int errorLabelType = 1073;
// Milliseconds after a Ctrl-zoom or a scroll during which a wheel turn that cannot scroll is not
// passed on to step files.
constexpr int idleInterval = 1000;
// Zoom bounds in percent, enforced by the clamp in setZoom.
constexpr int minimumZoom = 10;
constexpr int maximumZoom = 1000;
// Each Ctrl-wheel step multiplies or divides the percent: 100 becomes 115, and 115 / 1.15 gives
// 100 again.
constexpr double zoomFactor = 1.15;
// Cursor kinds passed to Style::cursor; the plain arrow uses Qt::ArrowCursor instead.
constexpr int viewerClosedHand = 1;
constexpr int viewerOpenHand = 2;
constexpr int checkerCell = 8;

} // namespace

class ViewImageWidget::Private
{
public:
    // The loader is not owned here; its signals are connected in the constructor.
    ImageManager *manager = nullptr;
    QImage image;
    PreviewWidget *view = nullptr;
    OrbLabel *errorLabel = nullptr;
    QString path;
    ImageAnimation animation;
    // Index of the frame that nextFrame shows next; it wraps to 0 after the last one.
    int frameIndex = 0;
    // Single-shot: each step restarts it, so while playback runs it is active between frames.
    QTimer frameTimer;
    // The loader's own result for the path arrived, so a preview no longer replaces it.
    bool imageDelivered = false;
    // The loader delivered nothing readable for the path: only then the error shows.
    bool failed = false;
    // The damage of the file was told during this showing of it.
    bool damageAnnounced = false;
};

ViewImageWidget::ViewImageWidget(ImageManager *manager, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->manager = manager;
    d->view = new PreviewWidget(this);
    d->errorLabel = new OrbLabel(errorLabelType);
    d->errorLabel->setAlignment(Qt::AlignCenter);
    // The file name is shown as it is, never read as markup.
    d->errorLabel->setTextFormat(Qt::PlainText);
    // Wrapped anywhere, so that a long name, with or without spaces, does not widen the window.
    d->errorLabel->setWordWrap(true);
    d->errorLabel->setWrapAnywhere(true);
    d->errorLabel->hide();
    d->frameTimer.setSingleShot(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
    layout->addWidget(d->errorLabel);

    connect(&d->frameTimer, &QTimer::timeout, this, &ViewImageWidget::nextFrame);
    connect(manager, &ImageManager::imageLoaded, this,
            [this](const QImage &image, const QString &path, const QString &damage) {
                // Results for a file no longer shown are dropped, because the loader may finish
                // after open has moved on.
                if (path != d->path)
                    return;
                // Set even when the still is skipped below, so a later preview cannot replace an
                // animation frame.
                d->imageDelivered = true;
                // A still arriving after playback began would show the first frame out of turn.
                if (!d->frameTimer.isActive()) {
                    // A null image here means the loader could not read the file, and showPicture
                    // then shows the error label.
                    d->failed = image.isNull();
                    d->image = image;
                    // false keeps any zoom the user chose; only open resets to Fit.
                    showPicture(false);
                }
                // The damage is still told during playback, at most once per showing.
                announceDamage(damage);
            });
    // A preview stands in for the picture until the picture itself arrives.
    connect(manager, &ImageManager::previewLoaded, this,
            [this](const QImage &image, const QString &path) {
                // A preview is also dropped while any picture is shown, such as the one kept over
                // a turn or an animation frame, so a preview only ever fills an empty view.
                if (path != d->path || d->imageDelivered || !d->image.isNull())
                    return;
                d->image = image;
                showPicture(false);
            });
    connect(manager, &ImageManager::animationLoaded, this,
            [this](const ImageAnimation &animation, const QString &path) {
                if (path == d->path)
                    startAnimation(animation);
            });
}

ViewImageWidget::~ViewImageWidget() = default;

void ViewImageWidget::open(const QString &path)
{
    // Opening the path that is already visible counts as the same showing: the damage is not told
    // again, and the old picture may stay on screen.
    const bool sameShowing = path == d->path && !isHidden();
    if (!sameShowing)
        d->damageAnnounced = false;
    show();
    // Playback of the earlier open stops here; a new one may start at the end.
    d->frameTimer.stop();
    d->path = path;
    d->failed = false;
    // The loader's caches answer only for the file as it is now.
    QImage shown = d->manager->image(path);
    // A cached image is final, so previews for this path are ignored from now on.
    d->imageDelivered = !shown.isNull();
    if (!d->imageDelivered) {
        d->manager->loadImage(path);
        const QImage preview = d->manager->preview(path);
        // A new preview load starts at Viewer priority only when no preview is cached.
        if (preview.isNull())
            d->manager->loadPreview(path, ImageManager::previewBox(),
                                    ImageManager::Priority::Viewer);
        // Within the same showing (a turn, a hand-over of the file shown) the picture shown stays
        // until the file's own arrives, rather than a blank view.
        shown = preview.isNull() && sameShowing ? d->image : preview;
    }
    d->image = shown;
    // true resets the zoom to Fit for every open.
    showPicture(true);
    // The damage of a cached image is told now; otherwise the imageLoaded handler tells it on
    // arrival.
    if (d->imageDelivered)
        announceDamage(d->manager->imageDamage(path));
    // The file is opened here only to ask whether its format can animate. Cached frames start at
    // once; otherwise the loader is asked for them.
    LibraryImageReader file(path);
    QImageReader *reader = file.reader();
    if (reader && reader->supportsAnimation()) {
        const ImageAnimation animation = d->manager->animation(path);
        if (animation.isEmpty())
            d->manager->loadAnimation(path);
        else
            startAnimation(animation);
    }
}

void ViewImageWidget::close()
{
    // Hidden, the widget makes the next open a new showing, so damage is told again.
    hide();
    // Frames are dropped as well, so a later open takes them from the loader again.
    stopAnimation();
}

void ViewImageWidget::retranslate()
{
    // Rebuilds the error text in the current language; false keeps the zoom.
    showPicture(false);
}

ViewImageWidget::PreviewWidget *ViewImageWidget::view() const
{
    return d->view;
}

QString ViewImageWidget::path() const
{
    return d->path;
}

QImage ViewImageWidget::image() const
{
    return d->image;
}

bool ViewImageWidget::isErrorShown() const
{
    // Uses isHidden, so the result follows the label's own flag even while the whole viewer is off
    // screen.
    return !d->errorLabel->isHidden();
}

QString ViewImageWidget::errorText() const
{
    return d->errorLabel->text();
}

void ViewImageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The view accepts its own presses and releases, so this runs for clicks elsewhere in the
    // widget, such as on the error label.
    emit viewClose();
}

void ViewImageWidget::wheelEvent(QWheelEvent *event)
{
    // Only a wheel turn with no modifier steps files from here.
    if (event->modifiers() == Qt::NoModifier)
        emit wheelChanged(event->angleDelta().y());
}

void ViewImageWidget::showPicture(bool resetZoom)
{
    d->view->setImage(d->image);
    if (resetZoom)
        d->view->zoom(PreviewWidget::Fit);
    else
        d->view->fit();
    const bool hasImage = !d->image.isNull();
    // The view shows whenever there is a picture or no failure, and so stays blank while loading.
    // The error label shows only with no picture after a failed load.
    d->view->setVisible(hasImage || !d->failed);
    d->errorLabel->setVisible(!hasImage && d->failed);
    // The text is set even while hidden, so errorText always matches the current path and
    // language.
    d->errorLabel->setText(
            QCoreApplication::translate("Dialog_FileInfo",
                                        "bad %1 \nIt look like we don't support this file format.")
                    .arg(QFileInfo(d->path).fileName()));
}

void ViewImageWidget::announceDamage(const QString &damage)
{
    // Empty reports and repeats within one showing are ignored.
    if (damage.isEmpty() || d->damageAnnounced)
        return;
    d->damageAnnounced = true;
    emit damagedPictureShown(d->path, damage);
}

void ViewImageWidget::startAnimation(const ImageAnimation &animation)
{
    // An empty animation leaves the current picture and any running playback as they are.
    if (animation.isEmpty())
        return;
    d->animation = animation;
    d->frameIndex = 0;
    // Frame 0 is drawn only when the first timeout fires, so the still or preview stays until
    // then; QList::value gives 0 past the end of the list.
    d->frameTimer.start(d->animation.delays.value(0));
}

void ViewImageWidget::stopAnimation()
{
    d->animation = ImageAnimation();
    d->frameIndex = 0;
    d->frameTimer.stop();
}

void ViewImageWidget::nextFrame()
{
    const int count = d->animation.frames.size();
    if (count > 0) {
        // Shows the frame at the index, then moves the index on: with 3 frames the order is 0, 1,
        // 2, 0.
        d->image = d->animation.frames.at(d->frameIndex);
        d->frameIndex = (d->frameIndex + 1) % count;
        d->frameTimer.start(d->animation.delays.value(d->frameIndex));
    }
    // Also runs with no frames, which refreshes the view; false keeps the zoom.
    showPicture(false);
}

ViewImageWidget::PreviewWidget::PreviewWidget(ViewImageWidget *owner)
    : QGraphicsView(owner)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("ImageViewer"));
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Zooming and resizing keep the scene point under the cursor fixed.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // With no viewport fill and a transparent brush, whatever lies behind the viewer shows around
    // the picture.
    setBackgroundBrush(Qt::transparent);
    installOverlayScrollBars(Style::WT_ScrollBar_Overlay, this, 0);
    setScene(new QGraphicsScene(this));
    // Tracking lets moves without a pressed button update m_overImage and the cursor.
    setMouseTracking(true);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleInterval);
}

ViewImageWidget::PreviewWidget::~PreviewWidget() = default;

void ViewImageWidget::PreviewWidget::setImage(const QImage &image)
{
    // The item is made on the first call and reused after that.
    if (!m_item) {
        m_item = new GraphicsImageItem(image);
        scene()->addItem(m_item);
    } else {
        m_item->setImage(image);
    }
    // The scene rect follows the item, so a null image gives an empty rect and fit does nothing.
    setSceneRect(m_item->sceneBoundingRect());
}

void ViewImageWidget::PreviewWidget::fit()
{
    if (m_zoomMode != Fit || !scene() || sceneRect().isEmpty())
        return;
    // One scene unit on screen equals the current scale; dividing it out first returns to scale 1,
    // so a 2x view is scaled by 0.5 before the fit scale is applied.
    const QRectF unit = transform().mapRect(QRectF(0, 0, 1, 1));
    if (unit.width() <= 0 || unit.height() <= 0)
        return;
    scale(1 / unit.width(), 1 / unit.height());
    OrbStyle *style = currentStyle();
    const OrbMargins margins =
            style ? style->margins(Style::MG_Viewer_Content) : OrbMargins(100, 32, 100, 32);
    const QRect available = viewport()->rect().adjusted(margins.left(), margins.top(),
                                                        -margins.right(), -margins.bottom());
    if (available.isEmpty())
        return;
    const QRectF scene = sceneRect();
    // For example, a viewport of 1200 x 800 less margins 100/32 leaves 1000 x 736; a 2000 x 1000
    // picture gives k = min(0.5, 0.736) = 0.5.
    const double k = qMin(available.width() / scene.width(), available.height() / scene.height());
    scale(k, k);
    centerOn(scene.center());
    announceZoom();
}

void ViewImageWidget::PreviewWidget::setZoom(int percent)
{
    // Out-of-range percents are clamped: 5 becomes 10 and 2000 becomes 1000.
    const double factor = qBound(minimumZoom, percent, maximumZoom) / 100.0;
    const QTransform current = transform();
    // Only the two scale entries are replaced, with the same factor on both axes; all other
    // entries keep their values.
    setTransform(QTransform(factor, current.m12(), current.m13(), current.m21(), factor,
                            current.m23(), current.m31(), current.m32(), current.m33()));
    announceZoom();
}

void ViewImageWidget::PreviewWidget::zoom(int mode, int value)
{
    // The mode is stored first, so any mode other than Fit stops resizeEvent from refitting.
    m_zoomMode = mode;
    const int current = zoomPercent();
    switch (mode) {
    case Fit:
        fit();
        break;
    case ZoomIn:
        // With rounding, 10 becomes 12 (11.5 rounds up), and 1000 becomes 1150, which is clamped
        // to 1000. Zooming out from 10 gives 9, which is clamped back to 10.
        setZoom(int(std::lround(current * zoomFactor)));
        break;
    case ZoomOut:
        setZoom(int(std::lround(current / zoomFactor)));
        break;
    default:
        setZoom(value);
        break;
    }
}

int ViewImageWidget::PreviewWidget::zoomPercent() const
{
    // Taken from the horizontal scale only: 0.735 gives 74, since 73.5 rounds away from zero.
    return int(std::lround(100 * transform().m11()));
}

bool ViewImageWidget::PreviewWidget::canScroll() const
{
    // Scrolling is possible when either scroll bar has a range.
    return horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum() ||
           verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

void ViewImageWidget::PreviewWidget::announceZoom()
{
    const int step = zoomPercent();
    // Only changes are sent; m_lastZoom starts at 100, so a first fit at 100% sends nothing.
    if (step == m_lastZoom)
        return;
    m_lastZoom = step;
    // Sent through the owner's signal, because PreviewWidget has no Q_OBJECT and so no signals of
    // its own.
    emit m_owner->zoomChanged(step);
}

void ViewImageWidget::PreviewWidget::mousePressEvent(QMouseEvent *event)
{
    // Whether the release closes the viewer is decided at press: a left click that is not on the
    // picture.
    m_closeOnRelease = event->button() == Qt::LeftButton && !itemAt(event->pos());
    // (-1, -1) means no drag is under way; a drag starts only when the view can scroll.
    if (m_pressPosition == QPoint(-1, -1) && canScroll()) {
        m_pressPosition = event->pos();
        m_pressScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }
    updateCursor();
    // Accepted, so the press does not reach the owner.
    event->accept();
}

void ViewImageWidget::PreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_overImage = itemAt(event->pos()) != nullptr;
    if (m_pressPosition != QPoint(-1, -1)) {
        // The bars move opposite to the mouse: dragging 30 px right lowers the horizontal value by
        // 30, so the picture follows the hand.
        horizontalScrollBar()->setValue(m_pressScroll.x() + m_pressPosition.x() - event->pos().x());
        verticalScrollBar()->setValue(m_pressScroll.y() + m_pressPosition.y() - event->pos().y());
    }
    updateCursor();
    QGraphicsView::mouseMoveEvent(event);
}

void ViewImageWidget::PreviewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool close = m_closeOnRelease;
    // Clearing the press position ends the drag and lets the next press start a new one.
    m_pressPosition = QPoint(-1, -1);
    m_pressScroll = QPoint(-1, -1);
    m_closeOnRelease = false;
    updateCursor();
    if (close)
        emit m_owner->viewClose();
}

void ViewImageWidget::PreviewWidget::wheelEvent(QWheelEvent *event)
{
    const double angle = event->angleDelta().y();
    // Ctrl zooms by direction; a zero or downward turn zooms out.
    if (event->modifiers() & Qt::ControlModifier) {
        m_idleTimer.start();
        zoom(angle > 0 ? ZoomIn : ZoomOut);
    } else if (canScroll()) {
        m_idleTimer.start();
        QGraphicsView::wheelEvent(event);
    } else if (!m_idleTimer.isActive()) {
        emit m_owner->wheelChanged(angle);
    }
    // Accepted, so the turn does not also reach the owner's wheelEvent, which would emit
    // wheelChanged a second time.
    event->accept();
}

void ViewImageWidget::PreviewWidget::resizeEvent(QResizeEvent *event)
{
    // The base lays out the viewport first; fitting before it would use the old size.
    QGraphicsView::resizeEvent(event);
    fit();
}

void ViewImageWidget::PreviewWidget::updateCursor()
{
    int kind = Qt::ArrowCursor;
    // A drag gives the closed hand; the pointer over a scrollable picture gives the open hand;
    // anything else gives the arrow.
    if (m_pressPosition != QPoint(-1, -1))
        kind = viewerClosedHand;
    else if (m_overImage && canScroll())
        kind = viewerOpenHand;
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    // Rendered from its picture on every call, so only set when the kind changes.
    viewport()->setCursor(kind == Qt::ArrowCursor ? QCursor(Qt::ArrowCursor) : Style::cursor(kind));
}

ViewImageWidget::PreviewWidget::GraphicsImageItem::GraphicsImageItem(const QImage &image)
    : m_image(image)
{
    setFlag(ItemUsesExtendedStyleOption);
}

void ViewImageWidget::PreviewWidget::GraphicsImageItem::setImage(const QImage &image)
{
    // Must come before the image changes, because boundingRect depends on the image size.
    prepareGeometryChange();
    m_image = image;
    // The cached copy belongs to the old image and is made again on the next paint.
    m_scaled = QImage();
    update();
}

QRectF ViewImageWidget::PreviewWidget::GraphicsImageItem::boundingRect() const
{
    if (m_image.isNull())
        return QRectF();
    const double ratio = m_image.devicePixelRatio();
    // Given in device-independent units: a 3000 px wide image at ratio 2 is 1500 wide.
    return QRectF(0, 0, std::round(m_image.width() / ratio), std::round(m_image.height() / ratio));
}

void ViewImageWidget::PreviewWidget::GraphicsImageItem::paint(QPainter *painter,
                                                              const QStyleOptionGraphicsItem *,
                                                              QWidget *)
{
    if (m_image.isNull())
        return;
    // Device pixels: the view's transform, the widget's place in the window and the screen's
    // pixel ratio together.
    const QTransform device = painter->deviceTransform();
    // The horizontal scale stands for both axes, since setZoom and fit scale the axes equally.
    const double scale = device.m11();
    // For example, scale 0.5 on a 4000 x 3000 image gives a 2000 x 1500 target at the device
    // offset.
    const QRect target(int(std::lround(device.dx())), int(std::lround(device.dy())),
                       int(std::lround(m_image.width() * scale)),
                       int(std::lround(m_image.height() * scale)));
    if (target.isEmpty())
        return;
    painter->save();
    // What stays after the reset is the widget's place and the pixel ratio: drawing goes
    // through their inverse so that the picture lands on the target's device pixels.
    painter->resetTransform();
    const QTransform remaining = painter->deviceTransform();
    // A zero or negative ratio falls back to 1 to keep the division below valid.
    const double ratio = remaining.m11() > 0 ? remaining.m11() : 1.0;
    const QPointF origin = remaining.inverted().map(QPointF(target.topLeft()));
    // The shown rect is in logical units: a 2000 x 1500 target at ratio 2 covers 1000 x 750.
    const QRectF shown(origin, QSizeF(target.size()) / ratio);
    // What is transparent shows as such, not as the blurred grid behind the viewer.
    if (m_image.hasAlphaChannel())
        drawCheckerboardUnder(painter, shown, checkerCell);
    // Shrinking is taken only when the target fits within the image in both dimensions.
    if (target.width() <= m_image.width() && target.height() <= m_image.height()) {
        // Shrunk pictures are scaled once per zoom, not on every paint.
        if (m_scaled.size() != target.size()) {
            m_scaled =
                    m_image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // With the ratio set, the copy's device pixels fall one to one on the target's.
        m_scaled.setDevicePixelRatio(ratio);
        painter->drawImage(origin, m_scaled);
    } else {
        // A copy enlarged for a close zoom could take gigabytes: the painter scales only the
        // part that shows.
        m_scaled = QImage();
        painter->drawImage(shown, m_image);
    }
    painter->restore();
}

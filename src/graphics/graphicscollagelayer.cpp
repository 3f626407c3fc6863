/*
 * Lays out the collage cells and their frame. setSetting sizes the layer and then
 * applyCollageSetting looks up the template's outlines, grows or shrinks the cell list to the cell
 * count, and gives each cell its rotation, z value, outline, icon centre and pen. Cells live in
 * m_cells by index and are made on demand by takeCell, which wires their hover, drop and move
 * signals to the layer. One highlight path follows the hovered cell named by m_hoveredCell. The
 * frame colour and size form one pen that outlines every cell and fills the layer's ground.
 */
#include "graphics/graphicscollagelayer.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPen>

#include "graphics/collageitem.h"
#include "graphics/graphicspath.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

// Marks the cell that holds the document's picture, both as its name and as its image path.
const QLatin1String collageLayerRootName("root");
// Their overlay picture makes the frame meaningless; they keep the pen they are given.
const QLatin1String collageLayerPostTemplate("collage_12");
const QLatin1String collageLayerPostsTemplate("collage_13");
constexpr int collageLayerHighlightRole = Style::CL_Accent_Pressed;
// Above the default cell z and above every template's z values.
constexpr qreal collageLayerHighlightZ = 20;
// Keeps the background picture under every cell.
constexpr qreal collageLayerBackgroundZ = -1;
constexpr qreal collageLayerDefaultCellZ = 2;

} // namespace

GraphicsCollageLayer::GraphicsCollageLayer(QGraphicsItem *parent)
    : GraphicsLayer(QStringLiteral("Collage layer"), nullptr)
    , m_highlight(new GraphicsPath(this))
    , m_overlayItem(new QGraphicsPixmapItem(this))
    , m_backgroundItem(new QGraphicsPixmapItem(this))
{
    setParentItem(parent);
    m_highlight->setPen(QPen(QBrush(currentStyle()->color(collageLayerHighlightRole)), 10,
                             Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_highlight->setBrush(QColor(0, 0, 0, 64));
    m_highlight->setZValue(collageLayerHighlightZ);
    m_highlight->hide();
    m_overlayItem->hide();
    m_backgroundItem->hide();
    updateFramePen();
}

void GraphicsCollageLayer::setSetting(const Collage::Setting &setting)
{
    setRect(QRectF(QPointF(0, 0), setting.size));
    applyCollageSetting(setting);
    // Emitted only after the cells have been laid out.
    emit settingChanged(setting);
}

QString GraphicsCollageLayer::settingName() const
{
    return m_setting.preview;
}

void GraphicsCollageLayer::applyCollageSetting(const Collage::Setting &setting)
{
    qInfo() << "set current setting\t" << setting.preview << setting.size;
    m_setting = setting;
    // The preview's base name picks the geometry: ":/collage/preview/collage_10.png" gives
    // "collage_10".
    const QString templateId = QFileInfo(setting.preview).baseName();
    // A template without a geometry of its own (the plain picture) keeps the outlines it had.
    const CollageCellGeometry geometry = collageCellGeometry(templateId, QSizeF(setting.size));
    if (!geometry.isEmpty())
        m_geometry = geometry;
    if (templateId != collageLayerPostTemplate && templateId != collageLayerPostsTemplate)
        updateFramePen();

    // The overlay's z is the cell count: for collage_13 that is 7, above its cells at 3 to 5 and
    // below the highlight.
    placePicture(m_overlayItem, setting.overlay, setting.overlayRect, setting.count);
    placePicture(m_backgroundItem, setting.background, setting.backgroundRect,
                 collageLayerBackgroundZ);

    // A negative count counts as zero. Surplus cells are deleted from the end, and the kept cells
    // keep their pictures.
    const int count = qMax(0, setting.count);
    while (m_cells.size() > count)
        delete m_cells.takeLast().data();
    for (int index = 0; index < count; ++index) {
        CollageItem *cell = takeCell(index);
        cell->setRotation(setting.rotations.value(index, 0));
        cell->setZValue(setting.zValues.value(index, collageLayerDefaultCellZ));
        const QPair<QPainterPath, QPointF> &outline = m_geometry[index];
        cell->setCellPath(outline.first);
        cell->setIconCentre(outline.second);
        // Each cell gets the layer's current pen, so the two post templates keep whatever pen was
        // last set.
        cell->setCellPen(pen());
    }

    // The pointer may rest on a cell whose outline changed, or on none any more.
    const int hovered = m_hoveredCell;
    // hideHighlight resets m_hoveredCell to -1, so showHighlight's same-cell guard lets the
    // outline be rebuilt.
    hideHighlight(hovered);
    if (cellAt(hovered))
        showHighlight(hovered);
}

void GraphicsCollageLayer::placePicture(QGraphicsPixmapItem *item, const QString &path,
                                        const QRectF &rect, qreal z)
{
    // A missing path, empty included, hides the picture left by an earlier template.
    if (!QFile::exists(path)) {
        item->hide();
        return;
    }
    const QRect target = rect.toRect();
    // The picture is stretched to the rounded rectangle without keeping its aspect ratio.
    item->setPixmap(
            QPixmap(path).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    item->setPos(target.topLeft());
    item->setZValue(z);
    item->show();
}

CollageItem *GraphicsCollageLayer::cellAt(int index) const
{
    // Returns null for an index out of range or for a cell that was deleted.
    return index >= 0 && index < m_cells.size() ? m_cells.at(index).data() : nullptr;
}

CollageItem *GraphicsCollageLayer::takeCell(int index)
{
    if (CollageItem *cell = cellAt(index))
        return cell;
    // The new cell's id is its index. Skipped indexes are filled with null pointers by resize.
    auto *cell = new CollageItem(index, this);
    if (index >= m_cells.size())
        m_cells.resize(index + 1);
    m_cells[index] = cell;
    connect(cell, &CollageItem::hoverEnter, this, &GraphicsCollageLayer::showHighlight);
    connect(cell, &CollageItem::hoverLeave, this, &GraphicsCollageLayer::hideHighlight);
    connect(cell, &CollageItem::addedImage, this, &GraphicsCollageLayer::addedImage);
    connect(cell, &CollageItem::moveIndex, this, [this](int from, int to) {
        // A payload from elsewhere may name a cell this collage does not have.
        if (cellAt(from) && cellAt(to))
            emit movedIndex(from, to);
    });
    return cell;
}

// A repeated enter on the same cell is ignored.
void GraphicsCollageLayer::showHighlight(int index)
{
    if (index == m_hoveredCell)
        return;
    const QPainterPath outline = m_geometry[index].first;
    const QRectF bounds = outline.boundingRect();
    m_hoveredCell = index;
    m_highlight->setRotation(m_setting.rotations.value(index, 0));
    m_highlight->setPos(bounds.topLeft());
    // The outline is moved to its own origin, with the item placed at the outline's corner. The
    // rotation then turns about the same corner the cell turns about.
    m_highlight->setPath(outline.translated(-bounds.topLeft()));
    m_highlight->show();
}

void GraphicsCollageLayer::hideHighlight(int index)
{
    // A late leave from a cell other than the hovered one keeps the highlight.
    if (index != m_hoveredCell)
        return;
    m_hoveredCell = -1;
    m_highlight->setRotation(0);
    m_highlight->setPos(0, 0);
    m_highlight->setPath(QPainterPath());
    m_highlight->hide();
}

void GraphicsCollageLayer::addImage(int index, const QString &path)
{
    CollageItem *cell = cellAt(index);
    if (!cell)
        return;
    // The index is logged counting from 1.
    qInfo() << "add collage index\t" << index + 1 << path;
    cell->setCellName(path);
    cell->setCellPen(pen());
    // Reads and shows the file; the document's picture has no file.
    cell->setImagePath(path);
    // The image path "root" shows nothing, so the stored document picture is given directly.
    if (path == collageLayerRootName)
        cell->setCellPixmap(m_rootPixmap);
}

void GraphicsCollageLayer::removeImage(int index)
{
    CollageItem *cell = cellAt(index);
    if (!cell)
        return;
    qInfo() << "del collage index\t" << index + 1;
    if (cell->hasImage())
        cell->setCellPixmap(QPixmap());
}

void GraphicsCollageLayer::swapImages(int a, int b)
{
    CollageItem *first = cellAt(a);
    CollageItem *second = cellAt(b);
    // Nothing happens unless both cells exist.
    if (first && second)
        first->swapContent(second);
}

void GraphicsCollageLayer::setRootCell(const QPixmap &pixmap)
{
    m_rootPixmap = pixmap;
    // Cell 0 is created if missing and takes the document's picture.
    CollageItem *cell = takeCell(0);
    cell->setCellName(collageLayerRootName);
    cell->setImagePath(collageLayerRootName);
    cell->setCellPen(pen());
    cell->setZValue(collageLayerDefaultCellZ);
    cell->setCellPixmap(pixmap);
}

// Only the first cell named as the document's picture is updated. The stored picture stays
// unchanged if no cell carries that name.
void GraphicsCollageLayer::updateRootPixmap(const QPixmap &pixmap)
{
    for (const QPointer<CollageItem> &cell : qAsConst(m_cells)) {
        if (cell && cell->imagePath() == collageLayerRootName) {
            cell->setCellPixmap(pixmap);
            m_rootPixmap = pixmap;
            return;
        }
    }
}

void GraphicsCollageLayer::deleteHoveredImage()
{
    const CollageItem *cell = cellAt(m_hoveredCell);
    // Only asks for the deletion. removeImage empties the cell when the request comes back.
    if (cell && cell->hasImage())
        emit deletedImage(m_hoveredCell, cell->imagePath());
}

void GraphicsCollageLayer::setColor(const QColor &color)
{
    GraphicsLayer::setColor(color);
    m_frameColor = color;
    updateFramePen();
}

QColor GraphicsCollageLayer::frameColor() const
{
    return m_frameColor;
}

void GraphicsCollageLayer::setFrameSize(int size)
{
    // Beyond the canvas a wider line changes nothing but the work of drawing it.
    m_frameSize = qBound(0, size, qMax(m_setting.size.width(), m_setting.size.height()));
    updateFramePen();
}

int GraphicsCollageLayer::frameSize() const
{
    return m_frameSize;
}

QRectF GraphicsCollageLayer::renderedRect() const
{
    return sceneBoundingRect();
}

void GraphicsCollageLayer::updateFramePen()
{
    QPen framePen(Qt::NoPen);
    // There is no pen when the size is 0 or the colour equals fully transparent black.
    if (m_frameSize != 0 && m_frameColor != QColor(Qt::transparent))
        framePen = QPen(QBrush(m_frameColor), m_frameSize, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin);
    for (const QPointer<CollageItem> &cell : qAsConst(m_cells)) {
        if (cell)
            cell->setCellPen(framePen);
    }
    // Scene bounds are compared around setPen, so the signal fires only when they actually moved.
    const QRectF before = renderedRect();
    setPen(framePen);
    if (renderedRect() != before)
        emit renderedRectChanged();
}

void GraphicsCollageLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                 QWidget *widget)
{
    const QPen framePen = pen();
    // With no pen, no ground is drawn and the space between cells stays empty.
    if (framePen != QPen(Qt::NoPen)) {
        // The frame colour fills the ground between and around the cells.
        painter->save();
        painter->setPen(framePen);
        // The whole layer is filled with the frame colour and edged with the frame pen.
        painter->setBrush(framePen.color());
        painter->drawRect(QRectF(QPointF(0, 0), size()));
        painter->restore();
    }
    GraphicsLayer::paint(painter, option, widget);
}

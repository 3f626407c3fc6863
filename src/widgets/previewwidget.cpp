/*
 * A picture button: paintEvent draws the picture, fitted to the area inside padding and border,
 * into an off-screen canvas that masks it to the rounded content shape, then lets OrbButton paint
 * its own parts over it. The picture also drives the size: heightForWidth follows its aspect ratio
 * and setMaximumPreviewHeight caps the width to match. setImage repaints and recomputes the
 * geometry, while clearImage leaves both to the caller.
 */
#include "widgets/previewwidget.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>

#include "core/utils.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

PreviewWidget::PreviewWidget(int styleType, QWidget *parent)
    : OrbButton(styleType, parent)
{}

PreviewWidget::~PreviewWidget() = default;

QImage PreviewWidget::image() const
{
    return m_image;
}

void PreviewWidget::setImage(const QImage &image)
{
    m_image = image;
    update();
    updateGeometry();
}

void PreviewWidget::setPixmap(const QPixmap &pixmap)
{
    setImage(pixmap.toImage());
}

void PreviewWidget::loadImage(const QString &path)
{
    QImage image;
    image.load(path);
    setImage(image);
}

void PreviewWidget::clearImage()
{
    m_image = QImage();
}

void PreviewWidget::setCheckerboardVisible(bool visible)
{
    m_checkerboardVisible = visible;
}

void PreviewWidget::setMaximumPreviewHeight(int height)
{
    setMaximumHeight(height);
    const QWidget *parent = parentWidget();
    // The width is capped only when the parent's hinted width would make the picture taller than
    // the new maximum height.
    if (!parent || heightForWidth(parent->sizeHint().width()) <= maximumHeight())
        return;
    if (m_image.isNull())
        setMaximumWidth(width());
    else
        setMaximumWidth(
                m_image.size().scaled(0, maximumHeight(), Qt::KeepAspectRatioByExpanding).width());
}

int PreviewWidget::heightForWidth(int width) const
{
    if (m_image.isNull())
        return OrbButton::heightForWidth(width);
    // A 400 by 200 picture at width 300 gives a height of 150.
    return m_image.size().scaled(width, 0, Qt::KeepAspectRatioByExpanding).height();
}

bool PreviewWidget::hasHeightForWidth() const
{
    return !m_image.isNull() || OrbButton::hasHeightForWidth();
}

QRect PreviewWidget::pictureRect() const
{
    return rect().marginsRemoved(padding()).marginsRemoved(borderWidths());
}

void PreviewWidget::paintEvent(QPaintEvent *event)
{
    const QRect content = pictureRect();
    if (!m_image.isNull() && !content.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Content narrower than 100 pixels would ask for cells of no size.
        if (m_checkerboardVisible)
            drawCheckerboardUnder(&painter, content, std::max(1, content.width() / 100));

        // The canvas matches the screen's pixels so the picture stays sharp on scaled displays.
        const qreal ratio = devicePixelRatioF();
        QImage canvas(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        const OrbStyle *style = currentStyle();
        // Outside the hole the canvas covers the widget with the window colour; with no style it
        // stays transparent.
        canvas.fill(style ? style->color(Style::CL_Window_Fill) : QColor(Qt::transparent));

        // A transparent hole of the button's shape, then the picture only where the hole is.
        QPainter shape(&canvas);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.setCompositionMode(QPainter::CompositionMode_Source);
        shape.setPen(Qt::NoPen);
        shape.setBrush(Qt::transparent);
        const OrbMargins radii = cornerRadii();
        shape.drawRoundedRect(content, radii.bottom(), radii.left(), Qt::AbsoluteSize);
        // SourceOut keeps the picture only where the canvas is transparent, inside the hole;
        // transparent parts of the picture stay transparent, so the checkerboard painted earlier
        // shows through them.
        shape.setCompositionMode(QPainter::CompositionMode_SourceOut);
        drawScaledImage(&shape, content, m_image);
        shape.end();

        painter.drawImage(0, 0, canvas);
    }
    // Called with or without a picture, so the button's own drawing always comes last, on top of
    // the picture.
    OrbButton::paintEvent(event);
}

#include "library/bluroverlay.h"

#include <QPaintEvent>
#include <QPainter>

#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

BlurOverlay::BlurOverlay(QWidget *source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
{
    setObjectName(QStringLiteral("BlurOverlay"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It covers the grid whole: the grid below is not painted again with every paint of the
    // viewer above, as an animation's frames or a zoom would have it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OrbStyle *style = currentStyle();
    m_blurRadius = style ? style->metric(Style::MT_Library_BlurRadius) : 20;
    m_foldTimer.setSingleShot(true);
    connect(&m_foldTimer, &QTimer::timeout, this, &BlurOverlay::dropSnapshot);
}

void BlurOverlay::invalidate()
{
    // Already due: the next paint grabs what the source shows then.
    if (m_foldTimer.isActive() || m_snapshot.isNull())
        return;
    // Each preview that arrives invalidates; a blurred grab of the whole grid per preview would
    // keep the GUI thread busy while a folder loads.
    const qint64 since = m_sinceGrab.isValid() ? m_sinceGrab.elapsed() : foldInterval;
    if (since >= foldInterval)
        dropSnapshot();
    else
        m_foldTimer.start(int(foldInterval - since));
}

void BlurOverlay::dropSnapshot()
{
    m_foldTimer.stop();
    m_snapshot = QPixmap();
    update();
}

void BlurOverlay::paintEvent(QPaintEvent *)
{
    if (m_grabbing)
        return;
    if (m_snapshot.isNull()) {
        m_grabbing = true;
        m_snapshot = darkenedGrab();
        m_grabbing = false;
        ++m_grabCount;
        m_sinceGrab.start();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_snapshot);
}

QPixmap BlurOverlay::darkenedGrab() const
{
    const QPixmap grab = OrbPainting::grabWidget(
            m_source, m_blurRadius, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const qreal ratio = devicePixelRatioF();
    QPixmap darkened(size() * ratio);
    darkened.setDevicePixelRatio(ratio);
    darkened.fill(Qt::black);
    QPainter painter(&darkened);
    painter.drawPixmap(0, 0, grab);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.35 * 255)));
    return darkened;
}

void BlurOverlay::resizeEvent(QResizeEvent *event)
{
    dropSnapshot();
    QWidget::resizeEvent(event);
}

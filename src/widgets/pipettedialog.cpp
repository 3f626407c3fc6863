#include "widgets/pipettedialog.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "canvas/workplaceview.h"
#include "utils/orbgeometryutils.h"
#include "widgets/pipettepreview.h"

namespace {
constexpr int pipettePreviewSize = 176;
constexpr int pipetteTickMs = 10;
} // namespace

PipetteDialog::PipetteDialog(QObject *parent)
    : QObject(parent)
    , m_view(WorkplaceView::instance())
    , m_cursor(QPixmap(QStringLiteral(":/svg/colorpicker.svg")), 4, 19)
    , m_timer(new QTimer(this))
{
    m_preview = new PipettePreview(m_view);
    m_preview->setAttribute(Qt::WA_TranslucentBackground);
    // The magnifier sits at the pointer: taking the pointer from the view, it would hide itself
    // on the view's leave and come back on its enter, and a click between would pick nothing.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->setFixedSize(pipettePreviewSize, pipettePreviewSize);
    m_preview->hide();
    auto *shadow = new QGraphicsDropShadowEffect(m_preview);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 12);
    shadow->setColor(QColor(0, 0, 0, 64));
    m_preview->setGraphicsEffect(shadow);

    m_timer->setInterval(pipetteTickMs);
    connect(m_timer, &QTimer::timeout, m_preview, &PipettePreview::updateFromCursor);
}

PipetteDialog::~PipetteDialog()
{
    stop();
    delete m_preview;
}

void PipetteDialog::start()
{
    if (m_active)
        return;
    qApp->installEventFilter(this);
    m_timer->start();
    if (m_view)
        m_view->setDragMode(WorkplaceView::AutoScrollDrag);
    QApplication::setOverrideCursor(m_cursor);
    m_active = true;
}

void PipetteDialog::stop()
{
    if (!m_active)
        return;
    qApp->removeEventFilter(this);
    m_timer->stop();
    if (m_preview) {
        m_preview->hide();
        m_preview->close();
    }
    if (m_view) {
        m_view->removeEventFilter(this);
        m_view->setDragMode(WorkplaceView::NoDrag);
    }
    QApplication::restoreOverrideCursor();
    m_active = false;
}

bool PipetteDialog::isActive() const
{
    return m_active;
}

PipettePreview *PipetteDialog::preview() const
{
    return m_preview;
}

bool PipetteDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            stop();
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        if (!m_preview || m_preview->isHidden()) {
            stop();
            return true;
        }
        const QRect viewRect = m_view ? OrbUtils::globalRect(m_view) : QRect();
        const QColor color = m_preview->color();
        stop();
        if (viewRect.contains(static_cast<QMouseEvent *>(event)->globalPos())) {
            emit colorSelected(color);
            return true;
        }
        return false;
    }
    case QEvent::Enter:
        // Shown over the picture only, as at every tick: shown on any enter, it would let a
        // press before the next tick pick a colour outside the picture.
        if (m_view && m_preview && watched == m_view->viewport())
            m_preview->updateFromCursor();
        break;
    case QEvent::Leave:
        if (m_view && m_preview && watched == m_view->viewport())
            m_preview->hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

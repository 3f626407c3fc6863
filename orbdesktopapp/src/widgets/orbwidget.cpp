/*
 * Re-emits a widget's own visibility, geometry, focus and enabled changes as signals, so other
 * objects can follow them by connecting rather than filtering events.
 */
#include "widgets/orbwidget.h"

#include <QFocusEvent>
#include <QMoveEvent>

OrbWidget::OrbWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{}

OrbWidget::~OrbWidget() = default;

bool OrbWidget::event(QEvent *event)
{
    // Qt handles the event first and its result is returned unchanged, so the signals only report
    // and never consume an event.
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::FocusIn:
        emit focused(static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        emit focusLost();
        break;
    // These follow the widget's own visible flag, unlike showEvent and hideEvent, which also
    // depend on its ancestors.
    case QEvent::ShowToParent:
        emit visibilityToParentChanged(true);
        emit showedToParent();
        break;
    case QEvent::HideToParent:
        emit visibilityToParentChanged(false);
        emit hidedToParent();
        break;
    case QEvent::EnabledChange:
        emit enabledChanged(isEnabled());
        break;
    default:
        break;
    }
    return result;
}

void OrbWidget::moveEvent(QMoveEvent *event)
{
    emit moved(event->pos());
    emit geometryChanged(geometry());
}

void OrbWidget::resizeEvent(QResizeEvent *)
{
    emit resized(size());
    emit geometryChanged(geometry());
}

void OrbWidget::showEvent(QShowEvent *)
{
    emit visibilityChanged(true);
    emit showed();
}

void OrbWidget::hideEvent(QHideEvent *)
{
    emit visibilityChanged(false);
    emit hided();
}

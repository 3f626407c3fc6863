/*
 * Reports Enter and Delete as signals, and turns Ctrl+wheel into a requested grid size.
 */
#include "library/listview.h"

#include <QKeyEvent>
#include <QWheelEvent>

ListView::ListView(QWidget *parent)
    : QListView(parent)
{}

void ListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit keyPressed(Enter);
        break;
    case Qt::Key_Delete:
        emit keyPressed(Delete);
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void ListView::wheelEvent(QWheelEvent *event)
{
    // Only Ctrl on its own zooms; any other modifiers scroll as usual.
    if (event->modifiers() != Qt::ControlModifier) {
        QListView::wheelEvent(event);
        return;
    }
    const QSize step(5, 5);
    // One notch up on a 100×100 grid proposes 105×105.
    emit zoomChanged(event->angleDelta().y() > 0 ? gridSize() + step : gridSize() - step);
    event->accept();
}

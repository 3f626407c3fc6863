// Keeps Enter and Leave of the widgets inside a scroll area right while the content moves under a
// cursor that stands still (wheel scrolling, relayout): Qt only updates them on mouse moves.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractScrollArea;
class QWidget;

class OrbScrollAreaWatcher : public QObject
{
public:
    // A child of the area.
    explicit OrbScrollAreaWatcher(QAbstractScrollArea *area);
    ~OrbScrollAreaWatcher() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateHovered(const QPoint &globalPos);
    void syncHover();
    QWidget *contentWidget() const;

    QPointer<QAbstractScrollArea> m_area;
    QPointer<QWidget> m_hovered;
    QTimer m_timer;
};

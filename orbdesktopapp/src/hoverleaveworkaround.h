// Keeps Qt's hover state right in frameless windows: follows every mouse move the application
// delivers to a window, sends the Enter and Leave events Qt missed, and takes back a Leave that
// arrives while the cursor is still over the widget.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QMouseEvent;
class QWidget;
class QWindow;

class HoverLeaveWorkaround : public QObject
{
    Q_OBJECT

public:
    explicit HoverLeaveWorkaround(QObject *parent = nullptr);
    ~HoverLeaveWorkaround() override;

    // Called after the move (client or non-client area) has been delivered to the window.
    void mouseMoved(QObject *receiver, const QMouseEvent &event);

    bool isTracking() const;
    QPoint lastGlobalPos() const;
    QWidget *currentWidget() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *widgetUnderMove(QWindow *window, const QPoint &localPos) const;
    void setCurrentWidget(QWidget *widget);
    void recheck();

    bool m_tracking = false;
    QPoint m_lastGlobalPos{-1, -1};
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_pending;
    QTimer m_recheckTimer;
};

// Takes the focus from a widget when the user presses a mouse button outside it, in any window of
// the application. A mouse watcher runs only while the widget has the focus.
#pragma once

#include <QObject>
#include <QPointer>

class OrbGlobalMouseWatcher;
class QWidget;

class OrbClearFocusOnClickFilter : public QObject
{
public:
    // A child of the widget.
    explicit OrbClearFocusOnClickFilter(QWidget *widget);
    ~OrbClearFocusOnClickFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mousePressed(const QPoint &devicePos);

    QPointer<QWidget> m_widget;
    QPointer<OrbGlobalMouseWatcher> m_mouseWatcher;
};

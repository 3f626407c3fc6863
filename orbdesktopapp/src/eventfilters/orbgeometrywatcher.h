// Reports a widget's visibility, parent and geometry as signals: relative to its parent, within
// its top-level window or on the screen. Each signal is emitted only on a change.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

class OrbGeometryWatcher : public QObject
{
    Q_OBJECT

public:
    enum Mode {
        ParentMode = 0,
        WindowMode = 1,
        ScreenMode = 2,
    };

    // A child of the widget. Emits nothing during construction.
    OrbGeometryWatcher(QWidget *widget, int mode);
    ~OrbGeometryWatcher() override;

signals:
    void visibilityChanged(bool value);
    void geometryChanged(QRect value);
    void windowGeometryChanged(QRect value);
    void screenGeometryChanged(QRect value);
    void parentWidgetChanged(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkParent();
    void checkVisibility();
    void checkGeometry();
    void updateWindowFilter();

    bool m_initialised = false;
    int m_mode;
    QWidget *m_widget;
    // The widget's top-level window, filtered in window and screen mode so that moves of the
    // window reach the widget's rectangle.
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_parent;
    bool m_visible = false;
    QRect m_lastGeometry;
    QRect m_lastWindowRect;
    QRect m_lastScreenRect;
};

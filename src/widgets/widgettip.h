// The tooltip window of tool and menu buttons: the widget's tooltip text and its hotkey, centred
// under the widget. At most one exists; it closes 300 ms after the pointer leaves anything, or at
// once on a wheel turn, and deletes itself.
#pragma once

#include <QBasicTimer>
#include <QPointer>

#include "windows/orbwindow.h"

class OrbLabel;

class WidgetTip : public OrbWindow
{
public:
    WidgetTip(int styleType, QWidget *parent = nullptr, bool noStyle = false,
              const QString &objectName = QString());
    ~WidgetTip() override;

    void showForWidget(QWidget *widget);

    // The existing tip, null when there is none.
    static WidgetTip *currentTip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void closeLater();

    QBasicTimer m_closeTimer;
    OrbLabel *m_textLabel = nullptr;
    OrbLabel *m_shortcutLabel = nullptr;
    // Guarded: the widget may go while its tip shows.
    QPointer<QWidget> m_currentWidget;
};

// Reports every mouse move and button press in the application's own windows, with screen
// positions in device pixels. All watchers share one application-wide event filter: the first
// watcher installs it, the last one removes it.
#pragma once

#include <QObject>
#include <QPoint>

class OrbGlobalMouseWatcher : public QObject
{
    Q_OBJECT

public:
    explicit OrbGlobalMouseWatcher(QObject *parent = nullptr);
    ~OrbGlobalMouseWatcher() override;

signals:
    // Positions are global positions times the window's device pixel ratio.
    void mouseMoved(QPoint rawGlobal1xPos);
    void mousePressed(QPoint rawGlobal1xPos, Qt::MouseButton button);
};

// The top-level windows another process of the test has mapped on the X display, found through
// the X server (with no window manager they are children of the root window).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class X11Windows
{
public:
    struct Window
    {
        quint32 id = 0;
        QString title;
        bool splash = false;
    };

    // The mapped top-level windows whose _NET_WM_PID is pid.
    static QList<Window> mapped(qint64 pid);
    // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW); true
    // once the X server has passed the request on.
    static bool requestClose(quint32 id);
};

// The framework's popup window. While it is open it decides per press what happens: presses go on
// to a widget that grabs the mouse or to registered click-through widgets (typically the button
// that opened it, so that a second click closes rather than reopens), and otherwise close every
// open popup. A forwarded gesture follows its widget to the last release, and a popup that hides
// mid-gesture still releases every button the widget saw pressed.
#pragma once

#include "windows/orbwindow.h"

class OrbPopup : public OrbWindow
{
    Q_OBJECT

public:
    OrbPopup(int styleType, WindowParams params, QWidget *parent = nullptr,
             ShadowType shadowType = Default, bool noStyle = false);
    ~OrbPopup() override;

    // Duplicates are kept; a widget that dies stays as a null entry that never matches.
    void addClickThroughWidget(QWidget *widget);
    // Removes the first entry for the widget.
    void removeClickThroughWidget(QWidget *widget);

    // Closes the active popup until none is left, at most 1024 times: a popup that refuses to
    // close cannot keep it looping.
    static void closeAllPopups();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Private;
    Private *d;
};

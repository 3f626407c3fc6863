// Finds the editor's side bar, the panel host beside the canvas, for pop-ups placed next to it.
#pragma once

class QWidget;

// The main window's first descendant whose class is exactly "SideBar"; null when there is no
// main window or no side bar.
QWidget *findSideBar();

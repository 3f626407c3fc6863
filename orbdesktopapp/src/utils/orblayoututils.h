// Layout helpers: emptying a layout, finding a widget's outermost window, and making a widget or
// layout tree recompute its geometry.
#pragma once

class QLayout;
class QWidget;

namespace OrbUtils {

// Deletes every item, widget and nested layout; the layout itself stays. Null is ignored.
void clearLayout(QLayout *layout);
// The outermost window containing the widget, following windows up to their parent widgets.
QWidget *rootWindow(QWidget *widget);
// The widget and every descendant widget (windows excepted) recompute their geometry.
void updateGeometryRecursive(QWidget *widget);
// Invalidates the layout and every nested layout and item, then activates it.
void invalidateLayoutRecursive(QLayout *layout);

} // namespace OrbUtils

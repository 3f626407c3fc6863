// An item's pixels at the resolution a painter shows them, drawn through that painter. For the
// view they are kept between frames, so a repaint or a pan makes only what comes into view; for
// any other target (a save, a copy, a colour sample) they are made for that paint alone and let
// go with it, so a large render leaves nothing held after it.
#pragma once

#include <QSize>
#include <QTransform>

#include <functional>

#include "graphics/keptpart.h"

class QPainter;
class QWidget;
class ShownPart;

class ShownPixels
{
public:
    // Paints the item in its own coordinates, clipped to what is missing.
    using Fill = std::function<void(QPainter *painter)>;

    // Draws what `shown` holds of the item; `view` is the widget painted on, as Qt hands it to an
    // item's paint: null for a render into a picture.
    void draw(QPainter *painter, const ShownPart &shown, const QWidget *view, const Fill &fill);
    // The item's look changed: its pixels are made anew, and their memory serves the next.
    void clear();

private:
    KeptPart m_kept;
    // What the kept pixels were made for.
    QSize m_shownSize;
    QTransform m_toShown;
};

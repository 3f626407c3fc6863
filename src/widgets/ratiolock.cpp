/*
 * Keeps a width box and a height box in one proportion: both edit entry points go through follow,
 * which writes only the box that was not edited, unless that one hits its floor or maximum.
 */
#include "widgets/ratiolock.h"

#include <cmath>

#include "core/utils.h"
#include "widgets/orbspinbox.h"

RatioLock::RatioLock(OrbSpinBox *widthBox, OrbSpinBox *heightBox, const QSize &floor)
    : m_widthBox(widthBox)
    , m_heightBox(heightBox)
    , m_floor(floor)
{}

bool RatioLock::widthEdited(int width, double ratio) const
{
    return follow(Qt::Horizontal, width, ratio);
}

bool RatioLock::heightEdited(int height, double ratio) const
{
    return follow(Qt::Vertical, height, ratio);
}

bool RatioLock::follow(Qt::Orientation edited, int value, double ratio) const
{
    // A ratio near zero would give an unbounded height from a width.
    if (std::abs(ratio) <= 1e-12)
        return false;
    const bool widthEdited = edited == Qt::Horizontal;
    OrbSpinBox *editedBox = widthEdited ? m_widthBox : m_heightBox;
    OrbSpinBox *otherBox = widthEdited ? m_heightBox : m_widthBox;
    // The floor used is that of the side being written, hence the swap.
    const int floor = widthEdited ? m_floor.height() : m_floor.width();
    // A width gives its height by dividing, a height its width by multiplying.
    const auto across = [ratio](int side, bool fromWidth) {
        return boundedRound(fromWidth ? side / ratio : side * ratio);
    };
    const int other = across(value, widthEdited);
    // Example with ratio 1.5 and a height floor of 10: width 300 gives height 200, written alone;
    // width 12 gives 8, so the height becomes 10 and the width is worked out again as 15.
    if (other >= floor && other <= otherBox->maximum()) {
        otherBox->setValueSilently(other);
        return true;
    }
    otherBox->setValueSilently(other < floor ? floor : otherBox->maximum());
    // The box may not hold the floor: its range has the last word.
    editedBox->setValueSilently(across(otherBox->value(), !widthEdited));
    return true;
}

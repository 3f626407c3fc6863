// Keeps a width and a height spin box in one proportion while the user edits either: the other
// side follows, and where it would leave its range it stops at the floor or at its maximum and the
// edited side is worked out again from what it took.
#pragma once

#include <QSize>
#include <Qt>

class OrbSpinBox;

class RatioLock
{
public:
    // The floor is the smallest side the lock gives the other box; where it lies above that box's
    // maximum the box keeps its maximum.
    RatioLock(OrbSpinBox *widthBox, OrbSpinBox *heightBox, const QSize &floor);

    // After the user set one box, with the ratio width / height: writes the boxes without
    // signals, halves rounded up. False, with nothing written, for a ratio of about 0.
    bool widthEdited(int width, double ratio) const;
    bool heightEdited(int height, double ratio) const;

private:
    bool follow(Qt::Orientation edited, int value, double ratio) const;

    OrbSpinBox *m_widthBox;
    OrbSpinBox *m_heightBox;
    QSize m_floor;
};

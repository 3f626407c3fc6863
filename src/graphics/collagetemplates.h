// The collage templates: the value that describes one layout and the fixed table of layouts the
// collage maker offers, in gallery order.
#pragma once

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QSize>
#include <QString>

namespace Collage {

// One template. Its preview path is also its identity: the base name selects the cell geometry
// and two settings are the same template when their previews are equal.
struct Setting
{
    QString preview;
    int count = 0;
    QSize size{3264, 3264};
    // Per cell, indexed by cell; a missing entry means 0 degrees.
    QList<qreal> rotations;
    // Per cell; a missing entry means 2.
    QList<int> zValues;
    QString overlay;
    QRectF overlayRect;
    QString background;
    QRectF backgroundRect;
};

} // namespace Collage

Q_DECLARE_METATYPE(Collage::Setting)

// The fifteen templates; row 0 is the plain picture, no collage.
QList<Collage::Setting> collageTemplates();

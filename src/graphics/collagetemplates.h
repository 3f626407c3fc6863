// Placeholder until the collage templates land: the template value and the no-collage row.
#pragma once

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QSize>
#include <QString>

namespace Collage {

struct Setting
{
    QString preview;
    int count = 0;
    QSize size{3264, 3264};
    QList<qreal> rotations;
    QList<int> zValues;
    QString overlay;
    QRectF overlayRect;
    QString background;
    QRectF backgroundRect;
};

} // namespace Collage

Q_DECLARE_METATYPE(Collage::Setting)

// A copy of row 0 of the template table, the plain picture.
Collage::Setting defaultCollageTemplate();

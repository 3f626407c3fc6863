// Display text and swatch of any property value, for log lines and the service mode.
#pragma once

#include <QString>
#include <QVariant>

// One line of text; an invalid variant gives an empty text. Value types of other parts reach
// text through the QString converter they register with QMetaType, enumerations through their
// registered type name.
QString variantToString(const QVariant &value);

// A 16 x 16 QPixmap for colours, brushes, pens, pixmaps, images and cursors, the icon itself for
// a QIcon, otherwise an invalid variant. Meant for Qt::DecorationRole.
QVariant variantToDecoration(const QVariant &value);

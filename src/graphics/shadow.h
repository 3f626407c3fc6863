// The drop shadow of an item as its "Shadow" property carries it.
#pragma once

#include <QMetaType>
#include <QPointF>

class QDataStream;
class QVariant;

namespace Shadow {

struct Data
{
    bool enabled = false;
    // Also the kind of shadow the settings offer.
    int blurRadius = 8;
    // Alpha of the black shadow colour, 0 to 1.
    double opacity = 0.3;
    QPointF offset{8.0, 8.0};
};

bool operator==(const Data &a, const Data &b);
bool operator!=(const Data &a, const Data &b);
QDataStream &operator<<(QDataStream &stream, const Data &data);
QDataStream &operator>>(QDataStream &stream, Data &data);

// The shadow a property value holds; anything that is no shadow (such as the int 0 that new
// images start with) gives the disabled default.
Data fromVariant(const QVariant &value);

} // namespace Shadow

Q_DECLARE_METATYPE(Shadow::Data)

/*
 * Builds new hashes of starting property values; each call returns its own hash. Opacity 100 is a
 * percentage, which GraphicsObject::opacity reads as 1.0, and the image's outline colour has zero
 * alpha.
 */
#include "document/newobjectdefaults.h"

#include <QColor>

#include "core/enums.h"
#include "document/propertykeys.h"

namespace NewObjectDefaults {

QHash<QLatin1String, QVariant> image()
{
    return {{PropertyKey::Opacity, 100},
            {PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::RectangleShape)},
            {PropertyKey::ZIndex, 0},
            {PropertyKey::RoundedCorners, 0},
            {PropertyKey::Count, 3},
            {PropertyKey::OutlineSize, 0},
            {PropertyKey::OutlineColor, QColor(0, 0, 0, 0)},
            {PropertyKey::Shadow, 0}};
}

QHash<QLatin1String, QVariant> sticker()
{
    return {{PropertyKey::Opacity, 100}, {PropertyKey::ZIndex, 0}, {PropertyKey::Shadow, 0}};
}

} // namespace NewObjectDefaults

#include "toolpanels/imageobjectsettings.h"

#include <QColor>

#include "document/enums.h"
#include "document/propertykeys.h"

ImageObjectSettings::ImageObjectSettings()
{
    setStoredValues(defaultValues());
}

ImageObjectSettings *ImageObjectSettings::instance()
{
    static auto *panel = new ImageObjectSettings;
    return panel;
}

QHash<QLatin1String, QVariant> ImageObjectSettings::defaultValues()
{
    return {
            {PropertyKey::Opacity, 100},
            {PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::RectangleShape)},
            {PropertyKey::ZIndex, 0},
            {PropertyKey::RoundedCorners, 0},
            {PropertyKey::Count, 3},
            {PropertyKey::OutlineSize, 0},
            {PropertyKey::OutlineColor, QColor(0, 0, 0, 0)},
            {PropertyKey::Shadow, 0},
    };
}

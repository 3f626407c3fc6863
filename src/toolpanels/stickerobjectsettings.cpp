#include "toolpanels/stickerobjectsettings.h"

#include "document/propertykeys.h"

StickerObjectSettings::StickerObjectSettings()
{
    setStoredValues(defaultValues());
}

StickerObjectSettings *StickerObjectSettings::instance()
{
    static auto *panel = new StickerObjectSettings;
    return panel;
}

QHash<QLatin1String, QVariant> StickerObjectSettings::defaultValues()
{
    return {
            {PropertyKey::Opacity, 100},
            {PropertyKey::ZIndex, 0},
            {PropertyKey::Shadow, 0},
    };
}

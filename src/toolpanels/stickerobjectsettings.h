// Placeholder until the sticker settings panel lands: the one shared panel and its default values.
#pragma once

#include "toolpanels/abstractsettings.h"

class StickerObjectSettings : public AbstractSettings
{
    Q_OBJECT

public:
    // Created hidden and without parent on the first call.
    static StickerObjectSettings *instance();
    static QHash<QLatin1String, QVariant> defaultValues();

private:
    StickerObjectSettings();
};

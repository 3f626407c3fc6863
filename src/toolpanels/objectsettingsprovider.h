// Placeholder until the object settings panels land: the reset the document asks for when a
// project starts, and the shared panel of each settings type.
#pragma once

#include <QObject>

#include "document/enums.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/stickerobjectsettings.h"

class ObjectSettingsProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Every panel drops its object and shows its own stored values; no panels exist yet.
    void resetPanels() {}

    // Only the image and sticker panels exist so far.
    AbstractSettings *settings(int type) const
    {
        switch (Enums::SettingsType(type)) {
        case Enums::SettingsType::ImageSetting:
            return ImageObjectSettings::instance();
        case Enums::SettingsType::StickerSetting:
            return StickerObjectSettings::instance();
        default:
            return nullptr;
        }
    }
};

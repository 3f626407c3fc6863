// The settings panel of stickers: opacity, drop shadow and stacking order. Remembers only what
// the user edited in this run.
#pragma once

#include <memory>

#include "toolpanels/abstractsettings.h"

class StickerObjectSettings : public AbstractSettings
{
    Q_OBJECT

public:
    explicit StickerObjectSettings(QWidget *parent = nullptr);
    ~StickerObjectSettings() override;

    static StickerObjectSettings *instance();
    // Hands the shared panel over to the caller, which deletes it.
    static StickerObjectSettings *takeInstance();
    // What a new sticker starts with before the panel's own values.
    static QHash<QLatin1String, QVariant> defaultValues();

    void setObject(GraphicsObject *object) override;
    void retranslate() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The settings panel of text objects: font, size, styles, spacings, alignment, colours, outline,
// opacity, shadow and stacking order. Unlike the other panels it keeps every control in step
// with its remembered values, and shows an object key by key without hiding rows.
#pragma once

#include <memory>

#include "toolpanels/abstractsettings.h"

class TextObjectSettings : public AbstractSettings
{
    Q_OBJECT

public:
    enum TextType { Default = 0, Circle = 1, Path = 2 };
    Q_ENUM(TextType)

    explicit TextObjectSettings(QWidget *parent = nullptr);
    // Remembers the values for the next run, without outline and shadow.
    ~TextObjectSettings() override;

    static TextObjectSettings *instance();
    // Hands the shared panel over to the caller, which deletes it.
    static TextObjectSettings *takeInstance();
    static QHash<QLatin1String, QVariant> defaultValues();

    void setObject(GraphicsObject *object) override;
    void retranslate() override;
    // Takes the hash as the remembered values, completed from the controls, and shows them.
    void setValues(const QHash<QLatin1String, QVariant> &values) override;
    void loadValues(const QHash<QLatin1String, QVariant> &values);
    // Shows one value without any signal of the panel.
    void loadValue(QLatin1String key, const QVariant &value);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// Edits the drop shadow of an object: a header toggle switches it on and off, three picture tiles
// choose its kind, and two integer selectors set its opacity and size.
#pragma once

#include "graphics/shadow.h"
#include "widgets/interfaceselector.h"

class IntSelector;
class OrbButton;
class OrbExclusiveButtonGroup;
class OrbLabel;

class ShadowSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    // The number is the shadow's blur radius.
    enum ShadowType { None = -1, Retro = 0, Standard = 8, Soft = 16 };
    Q_ENUM(ShadowType)

    explicit ShadowSelector(QWidget *parent = nullptr);

    void setSizeVisible(bool visible);
    void retranslate();

    // Anything that is no shadow shows the default one; nothing is emitted.
    void loadValue(QVariant value) override;
    void setTitle(const QString &text) override;

signals:
    // Always the property "Shadow" with the whole shadow value.
    void valueChanged(QLatin1String property, QVariant value);

private:
    void emitShadow();

    OrbButton *m_header;
    OrbExclusiveButtonGroup *m_typeGroup;
    QWidget *m_content;
    OrbLabel *m_softLabel;
    OrbLabel *m_standardLabel;
    OrbLabel *m_retroLabel;
    IntSelector *m_opacity;
    IntSelector *m_size;
    Shadow::Data m_shadow;
};

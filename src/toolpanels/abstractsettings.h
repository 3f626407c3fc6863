// The base of the object settings panels: the values the next new object of the panel's kind
// receives, the editors that show them, and the one signal every edit of the panel ends in.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QPointer>
#include <QVariant>

#include "core/properties.h"
#include "widgets/orbwidget.h"

class ColorSelector;
class GraphicsObject;
class IntSelector;
class InterfaceSelector;
class SettingsProvider;
class ShadowSelector;
class ZIndexSelector;

class AbstractSettings : public OrbWidget
{
    Q_OBJECT

public:
    explicit AbstractSettings(QWidget *parent = nullptr);

    // With an object its properties, with null the remembered values; emits nothing.
    virtual void setObject(GraphicsObject *object) = 0;
    virtual void retranslate() = 0;
    // Loads every editor of `editors` from the hash without a signal; `values` stays as it is.
    virtual void setValues(const QHash<QLatin1String, QVariant> &values);

    QHash<QLatin1String, QVariant> values() const;
    // Every editor's change ends here. "ZIndex" is a one-step move command, never remembered.
    void setValue(QLatin1String key, const QVariant &value);

    // The home of a shared panel that no provider shows: the main window, or none while it is
    // being built.
    static QWidget *sharedPanelHome();

signals:
    void changedValue(QLatin1String key, QVariant value);

protected:
    // The shared panel of a kind, built hidden on first use (and again after a provider deleted
    // it).
    template <typename Panel>
    static Panel *sharedPanel(QPointer<Panel> &slot)
    {
        if (!slot) {
            slot = new Panel(sharedPanelHome());
            slot->hide();
        }
        return slot;
    }
    // Hands the shared panel to the caller, who deletes it; the next use builds a fresh one.
    template <typename Panel>
    static Panel *takeSharedPanel(QPointer<Panel> &slot)
    {
        Panel *panel = slot;
        slot = nullptr;
        return panel;
    }
    // Reads the remembered values through the getter (the panel's defaults without settings) and
    // loads the editors with them.
    void restoreValues(Properties (SettingsProvider::*getter)() const, Properties (*defaults)());
    // Writes the remembered values through the setter, unless the settings are gone already.
    void storeValues(void (SettingsProvider::*setter)(const Properties &)) const;
    // Every edit in the editor ends in setValue: under the key, under the key the shadow names,
    // or as the one-step "ZIndex" move.
    void forwardEdits(QLatin1String key, IntSelector *selector);
    void forwardEdits(QLatin1String key, ColorSelector *selector);
    void forwardEdits(ShadowSelector *selector);
    void forwardEdits(ZIndexSelector *selector);

    QHash<QLatin1String, QVariant> m_values;
    QHash<QLatin1String, InterfaceSelector *> m_editors;
};

// An enumeration property as its number: the stored value, else the converted one, else 0. Texts,
// NaN and numbers beyond int read as 0.
int enumNumberOf(const QVariant &value, int enumMetaType);

template <typename Enum>
Enum enumValueOf(const QVariant &value)
{
    return Enum(enumNumberOf(value, qMetaTypeId<Enum>()));
}

// Shows the settings panel of the selected object's kind. The shape, text, sticker and image
// panels exist once in the program; every provider shows those same four, each in the provider
// that showed it last, and every provider passes on each of their edits.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "document/panelvalues.h"

class AbstractSettings;
class GraphicsObject;
class QVBoxLayout;

class ObjectSettingsProvider : public QWidget, public PanelValues
{
    Q_OBJECT

public:
    explicit ObjectSettingsProvider(QWidget *parent = nullptr);
    // The first provider destroyed deletes the shared panels, which then keep their values.
    ~ObjectSettingsProvider() override;

    void setObject(GraphicsObject *object);
    // Shows nothing by itself: the panel follows when the provider is next shown.
    void setSettingsType(int type);
    // Null for a type without a panel.
    AbstractSettings *settings(int type) const;
    QHash<QLatin1String, QVariant> panelValues(int settingsType) const override;
    // Every panel drops its object and shows its remembered values.
    void resetPanels();
    void retranslate();

signals:
    void valueChanged(QLatin1String key, QVariant value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AbstractSettings *currentSettings() const;
    void showCurrentSettings();
    void detachOtherPanels();

    // Guarded: another provider may delete the shared panels while this one lives on.
    QHash<int, QPointer<AbstractSettings>> m_panels;
    QVBoxLayout *m_panelLayout;
    int m_settingsType = -1;
};

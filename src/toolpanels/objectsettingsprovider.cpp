/*
 * Shows the settings panel for the selected object's type, using four panel singletons that all
 * providers share and forwarding each panel's changedValue as valueChanged. setObject reads the
 * type from the object's SettingType value. showCurrentSettings, which also runs on showEvent,
 * moves that panel into this provider's layout after sending any other panel in the layout back to
 * the shared home, hidden. Because the panels are shared, adding one here takes it out of
 * whichever provider held it before.
 */
#include "toolpanels/objectsettingsprovider.h"

#include <QVBoxLayout>

#include "core/enums.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/stickerobjectsettings.h"
#include "toolpanels/textobjectsettings.h"

ObjectSettingsProvider::ObjectSettingsProvider(QWidget *parent)
    : QWidget(parent)
    , m_panelLayout(new QVBoxLayout)
{
    // Keys are the SettingsType values that setObject reads from an object's SettingType property;
    // for a type missing here, currentSettings is null.
    m_panels.insert(int(Enums::SettingsType::PolygonSetting), DrawObjectSettings::instance());
    m_panels.insert(int(Enums::SettingsType::TextSetting), TextObjectSettings::instance());
    m_panels.insert(int(Enums::SettingsType::StickerSetting), StickerObjectSettings::instance());
    m_panels.insert(int(Enums::SettingsType::ImageSetting), ImageObjectSettings::instance());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);
    layout->addLayout(m_panelLayout);

    // Every provider connects to the same four panels, so each living provider re-emits an edit of
    // a shared panel, whether or not it is showing that panel.
    for (const QPointer<AbstractSettings> &panel : qAsConst(m_panels)) {
        connect(panel, &AbstractSettings::changedValue, this,
                [this](QLatin1String key, const QVariant &value) {
                    emit valueChanged(key, value);
                });
    }
}

// After these singletons are deleted, the QPointer entries in every other provider read as null,
// which the loops below check for.
ObjectSettingsProvider::~ObjectSettingsProvider()
{
    // Each panel saves its remembered values while it is destroyed.
    delete DrawObjectSettings::takeInstance();
    delete TextObjectSettings::takeInstance();
    delete StickerObjectSettings::takeInstance();
    delete ImageObjectSettings::takeInstance();
}

void ObjectSettingsProvider::setObject(GraphicsObject *object)
{
    if (!object) {
        if (AbstractSettings *panel = currentSettings())
            panel->setObject(nullptr);
        // With no object nothing is current, so detachOtherPanels sends every panel in the layout
        // away.
        m_settingsType = -1;
        detachOtherPanels();
        return;
    }
    m_settingsType = int(enumValueOf<Enums::SettingsType>(object->value(PropertyKey::SettingType)));
    // A type without a panel still stores the type but leaves the layout as it was.
    if (AbstractSettings *panel = currentSettings()) {
        panel->setObject(object);
        showCurrentSettings();
    }
}

void ObjectSettingsProvider::setSettingsType(int type)
{
    m_settingsType = type;
}

AbstractSettings *ObjectSettingsProvider::settings(int type) const
{
    return m_panels.value(type);
}

QHash<QLatin1String, QVariant> ObjectSettingsProvider::panelValues(int settingsType) const
{
    const AbstractSettings *panel = settings(settingsType);
    return panel ? panel->values() : QHash<QLatin1String, QVariant>();
}

void ObjectSettingsProvider::resetPanels()
{
    for (const QPointer<AbstractSettings> &panel : qAsConst(m_panels)) {
        if (panel)
            panel->setObject(nullptr);
    }
}

void ObjectSettingsProvider::retranslate()
{
    for (const QPointer<AbstractSettings> &panel : qAsConst(m_panels)) {
        if (panel)
            panel->retranslate();
    }
}

void ObjectSettingsProvider::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showCurrentSettings();
}

AbstractSettings *ObjectSettingsProvider::currentSettings() const
{
    return m_panels.value(m_settingsType);
}

void ObjectSettingsProvider::showCurrentSettings()
{
    AbstractSettings *panel = currentSettings();
    // Visible in another provider that is still shown is not shown here.
    if (!panel || (panel->isVisible() && m_panelLayout->indexOf(panel) >= 0))
        return;
    detachOtherPanels();
    m_panelLayout->addWidget(panel);
    panel->show();
}

void ObjectSettingsProvider::detachOtherPanels()
{
    AbstractSettings *current = currentSettings();
    int index = 0;
    // Walks the layout until it meets the current panel or runs out of entries. For example, if
    // the layout holds only the text panel while the image panel is current, entry 0 is reparented
    // away and the layout shrinks. The index stays 0, and itemAt(0) then returns null.
    while (QLayoutItem *entry = m_panelLayout->itemAt(index)) {
        QWidget *widget = entry->widget();
        if (widget && widget == current)
            return;
        if (!widget) {
            ++index;
            continue;
        }
        // Reparenting takes it out of this layout.
        widget->setParent(AbstractSettings::sharedPanelHome());
        widget->hide();
        // The index advances only while the widget still sits at that place; once it has left the
        // layout, the next entry has moved down to the same index.
        if (m_panelLayout->indexOf(widget) == index)
            ++index;
    }
}

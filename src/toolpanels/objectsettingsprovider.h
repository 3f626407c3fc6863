// Placeholder until the object settings panels land: the reset the document asks for when a
// project starts.
#pragma once

#include <QObject>

class ObjectSettingsProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Every panel drops its object and shows its own stored values; no panels exist yet.
    void resetPanels() {}
};

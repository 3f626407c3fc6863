#include "app/applicationstyles.h"

#include "styles/orbstylemanager.h"
#include "widgets/animatedicons.h"
#include "widgets/darkstyle.h"
#include "widgets/lightstyle.h"

bool registerApplicationStyles(OrbStyleManager *manager)
{
    if (!manager)
        return false;
    // The registration order is the order of the theme buttons in the settings.
    manager->registerStyle(new LightStyle(manager));
    auto *dark = new DarkStyle(manager);
    manager->registerStyle(dark);
    const bool restored = manager->restoreSavedStyle(dark->id());
    // The indicator icons take their first colours from the theme just made current.
    AnimatedIcons::registerIcons();
    return restored;
}

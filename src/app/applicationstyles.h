// The start-up registration of the application's themes, until the UI controller takes it over.
#pragma once

class OrbStyleManager;

// Registers a light and then a dark theme, both owned by the manager, and makes the saved theme
// current; the dark one when nothing usable is saved, then registers the animated indicator
// icons. False when no theme could be made current.
bool registerApplicationStyles(OrbStyleManager *manager);

// The start-up splash of the application. Long start-up work calls processEvents between its
// steps so that the splash keeps animating without the work giving way to every event.
#pragma once

class OrbSplash;

class Splash
{
public:
    // Shows the splash for at least minDurationMs with the version and an endless progress
    // animation; with handOver it shows the main window when it goes. Null without a screen.
    static OrbSplash *showSplash(int minDurationMs, bool handOver);

    // While the splash is visible, lets Qt process pending events (no user input, no socket
    // notifiers) when more than 33 ms have passed since it last did; otherwise returns at once.
    // GUI thread only.
    static void processEvents();
};

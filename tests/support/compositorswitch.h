// Turns the display's compositing manager off and on while the test runs, as a user does: xfwm4's
// own compositor through its settings, on the manager's session bus
// (LUMOGRAPH_WINDOW_MANAGER_BUS), and under any other manager xcompmgr beside it. Each call
// returns once the compositor's selection has changed hands. The display gets back the compositor
// it had when the switch goes.
#pragma once

#include <QProcess>

class CompositorSwitch
{
public:
    CompositorSwitch();
    ~CompositorSwitch();
    CompositorSwitch(const CompositorSwitch &) = delete;
    CompositorSwitch &operator=(const CompositorSwitch &) = delete;

    bool turnOn();
    bool turnOff();

private:
    bool set(bool on);
    // Sets xfwm4's use_compositing; false when the manager's settings cannot be reached.
    bool setManagerCompositing(bool on);

    const bool m_wasOn;
    QProcess m_xcompmgr;
};

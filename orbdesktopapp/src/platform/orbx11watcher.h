// What the X server tells the program about the desktop as a whole: whether a compositing manager
// runs, as it comes and goes, and what happens to the top-level windows of every client (the
// window manager's frames among them): restacked, mapped, unmapped, reparented. One per
// application, made at first use; outside the xcb platform no compositor runs and nothing is
// reported.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class OrbX11Watcher : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Null without an application.
    static OrbX11Watcher *instance();

    bool isCompositorRunning() const;
    // The window manager says it draws a shadow a client hands it (_KDE_NET_WM_SHADOW). It does
    // so only while it composites.
    bool doesManagerDrawShadows() const;

signals:
    void compositorChanged(bool running);
    void managerShadowsChanged(bool drawn);
    // Some top-level windows were restacked, moved or resized. Qt merges a run of these reports
    // into its last, so which ones is not told: ask the server for the stacking.
    void topLevelsConfigured();
    void topLevelMapped(quint32 window, bool mapped);
    // Put into a frame, or back onto the root window.
    void topLevelReparented(quint32 window);

private:
    explicit OrbX11Watcher(QObject *parent);
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

    // Asked once: a selection event of any other selection, the clipboard's among them, costs
    // nothing.
    const quint32 m_compositorSelection = 0;
    const quint32 m_managerSupported = 0;
    bool m_compositorRunning = false;
    bool m_managerDrawsShadows = false;
};

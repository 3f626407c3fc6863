// The translucent veil over a framework window while a modal window blocks it. It fades in and
// out; its colour and timing come from the current theme.
#pragma once

#include <QColor>
#include <QWidget>

#include "styles/orbstyleable.h"

class OrbProgressAnimator;
class OrbWindow;

class OrbWindowBlockedOverlay : public QWidget, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbWindowBlockedOverlay(OrbWindow *window);
    ~OrbWindowBlockedOverlay() override;

    // Fades in or out; the widget itself is shown with the first step and hidden at the end.
    void setVisible(bool visible) override;
    void applyStyle() override;

    // The veil's current opacity, 0 hidden to 1 fully shown.
    double progress() const;
    QColor veilColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_veilColor;
    OrbProgressAnimator *m_animator;
};

// Draws its widget at an opacity. Thin placeholder until the graphics-effects work lands: the
// constructor and the opacity accessors the animators use.
#pragma once

#include <QGraphicsEffect>

class OrbGraphicsOpacityEffect : public QGraphicsEffect
{
    // A meta-object of its own, so that qobject_cast tells it from Qt's effects.
    Q_OBJECT

public:
    // Installs itself on the widget (also its parent).
    explicit OrbGraphicsOpacityEffect(QWidget *widget);
    ~OrbGraphicsOpacityEffect() override;

    double opacity() const;
    // Held to 0..1 (NaN counts as 0).
    void setOpacity(double opacity);

protected:
    void draw(QPainter *painter) override;

private:
    double m_opacity = 1.0;
};

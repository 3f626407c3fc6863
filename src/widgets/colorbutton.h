// A round colour swatch button: the presets and the current colour of the colour selector and
// the colour dialog. Without a colour, or with a transparent one, it shows the no-colour icon.
#pragma once

#include <QColor>

#include "widgets/orbbutton.h"

class ColorButton : public OrbButton
{
public:
    explicit ColorButton(int styleType, QWidget *parent = nullptr, bool noStyle = false);

    void setColor(const QColor &color);
    QColor color() const;
    // The button only reports clicks; its checked state is set by its owner alone.
    void setClickOnly(bool on);

    // Keeps the colour's icon and tint through a theme change.
    void applyStyle() override;

protected:
    bool event(QEvent *event) override;
    void paintButton(OrbPaintContext &context) override;

private:
    bool m_colorUnset = true;
    bool m_clickOnly = false;
    QColor m_color;
};

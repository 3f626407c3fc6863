/*
 * Colour helpers for painting: source-over compositing, interpolation, resolving a set of state
 * colours against an animator, a darkness test and palette setters. colorForState chains the
 * others: it interpolates normal to checked by checked progress, composites a hover or press
 * overlay faded in by hover progress, then fades towards the disabled entry. The palette setters
 * write the active and inactive groups alike and give the disabled group its own value, turning on
 * background fill for background roles.
 */
#include "painting/orbcolors.h"

#include <QAbstractSpinBox>
#include <QWidget>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "styles/orbstyle.h"

namespace {

// Progress or t at or below this counts as zero.
constexpr double colorEpsilon = 1e-12;

// Mixing treats an invalid colour as absent.
QColor presentColor(const QColor &color)
{
    return color.isValid() ? color : QColor(Qt::transparent);
}

bool isActiveProgress(double progress)
{
    return std::abs(progress) > colorEpsilon;
}

double mixChannel(double from, double to, double t)
{
    // Squares are mixed before the root, so halfway between channels 0 and 1 gives about 0.707
    // instead of 0.5; the result is never darker than a linear mix.
    return std::sqrt((1.0 - t) * from * from + t * to * to);
}

void applyPalette(QWidget *widget, const QPalette &palette, QPalette::ColorRole role)
{
    widget->setPalette(palette);
    // Autofill makes the widget paint its background from the palette colour just set.
    if (role == QPalette::Base || role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

} // namespace

QColor blendColors(const QColor &background, const QColor &overlay)
{
    const QColor under = presentColor(background).toRgb();
    const QColor over = presentColor(overlay).toRgb();
    // A missing or transparent overlay returns the background as passed, and an opaque one
    // replaces it.
    if (!overlay.isValid() || over.alpha() == 0)
        return background;
    if (over.alpha() == 255)
        return overlay;

    const double ab = under.alphaF();
    const double ao = over.alphaF();
    // Source-over alpha: background alpha 1 under overlay alpha 0.5 gives 1, and each channel
    // becomes half overlay plus half background.
    const double a = 1.0 - (1.0 - ab) * (1.0 - ao);
    if (std::abs(a) <= 1e-5)
        return QColor(Qt::transparent);
    const auto channel = [&](double b, double o) {
        return o * ao / a + b * (1.0 - ao) * ab / a;
    };
    return QColor::fromRgbF(channel(under.redF(), over.redF()),
                            channel(under.greenF(), over.greenF()),
                            channel(under.blueF(), over.blueF()), a);
}

QColor interpolateColors(const QColor &from, const QColor &to, double t)
{
    if (from == to)
        return from;
    // NaN counts as 0, and t is clamped to 0..1.
    t = std::isnan(t) ? 0.0 : qBound(0.0, t, 1.0);
    if (t <= colorEpsilon)
        return from;
    // t within about 1e-12 of 1 returns the target unchanged.
    if (qMin(std::abs(t), 1.0) >= std::abs(t - 1.0) * 1e12)
        return to;

    const QColor a = presentColor(from).toRgb();
    const QColor b = presentColor(to).toRgb();
    if (a.alpha() > 0 && b.alpha() > 0) {
        return QColor::fromRgbF(
                mixChannel(a.redF(), b.redF(), t), mixChannel(a.greenF(), b.greenF(), t),
                mixChannel(a.blueF(), b.blueF(), t), (1.0 - t) * a.alphaF() + t * b.alphaF());
    }
    if (a.alpha() == 0 && b.alpha() == 0)
        return to;
    // One side is transparent: keep the other's colour and fade its alpha.
    QColor result = a.alpha() > 0 ? a : b;
    // One transparent side keeps the other's RGB: from transparent to alpha 200 at t 0.25 gives
    // alpha 50.
    result.setAlpha(int(a.alpha() + (b.alpha() - a.alpha()) * t));
    return result;
}

QColor colorForState(const OrbStateColors &colors, const OrbWidgetStateAnimator &animator)
{
    const double checked = animator.checkedProgress();
    const double hovered = animator.hoveredProgress();
    const double pressed = animator.pressedProgress();
    const double disabled = animator.disabledProgress();

    QColor result = interpolateColors(colors[OrbStateColors::Normal],
                                      colors[OrbStateColors::Checked], checked);

    if (isActiveProgress(hovered) || isActiveProgress(pressed)) {
        QColor hoverColor(Qt::transparent);
        if (isActiveProgress(hovered))
            hoverColor = interpolateColors(colors[OrbStateColors::Hovered],
                                           colors[OrbStateColors::CheckedHovered], checked);
        QColor pressColor(Qt::transparent);
        if (isActiveProgress(pressed))
            pressColor = interpolateColors(colors[OrbStateColors::Pressed],
                                           colors[OrbStateColors::CheckedPressed], checked);
        // The overlay runs from hover colour to press colour by pressed progress, and its
        // composite over the base is faded in by hovered progress.
        const QColor overlay = interpolateColors(hoverColor, pressColor, pressed);
        result = interpolateColors(result, blendColors(result, overlay), hovered);
    }

    if (isActiveProgress(disabled)) {
        const QColor disabledColor = colors[animator.isChecked() ? OrbStateColors::CheckedDisabled
                                                                 : OrbStateColors::Disabled];
        if (disabledColor.isValid() && disabledColor.alpha() > 0) {
            result = interpolateColors(result, disabledColor, disabled);
        } else {
            // An invalid entry fades by the disabled opacity; a transparent one hides the colour.
            const double factor = disabledColor.isValid() ? 0.0 : animator.opacity();
            result.setAlphaF(qBound(0.0, result.alphaF() * factor, 1.0));
        }
    }
    return result;
}

bool isDarkColor(const QColor &color)
{
    // Invalid and fully transparent colours never count as dark.
    if (!color.isValid() || color == QColor(Qt::transparent))
        return false;
    const QColor rgb = color.toRgb();
    // Weights 11, 16 and 5 out of 32 give a luma below 128 for dark colours; pure red gives 11 *
    // 255 = 2805 < 4096, so it is dark.
    return 11 * rgb.red() + 16 * rgb.green() + 5 * rgb.blue() < 32 * 128;
}

QColor colorWithAlpha(const QColor &color, double alphaF)
{
    QColor result = color;
    result.setAlphaF(std::isnan(alphaF) ? 0.0 : qBound(0.0, alphaF, 1.0));
    return result;
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // The comparison uses the palette's current colour group only.
    if (palette.color(role) == color)
        return;
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    // The disabled group gets the colour at 60% alpha.
    palette.setColor(QPalette::Disabled, role, colorWithAlpha(color, 0.6));
    applyPalette(widget, palette, role);
}

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    if (widget)
        setPaletteColor(widget, widget->backgroundRole(), color);
}

void setForegroundColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    // A spin box shows its value through its line edit, which paints with the text role.
    const QPalette::ColorRole role =
            qobject_cast<QAbstractSpinBox *>(widget) ? QPalette::Text : widget->foregroundRole();
    // The foreground role of most widgets, but the text role for spin boxes.
    setPaletteColor(widget, role, color);
}

void setBackgroundBrush(QWidget *widget, const QBrush &brush)
{
    if (!widget)
        return;
    const QPalette::ColorRole role = widget->backgroundRole();
    QPalette palette = widget->palette();
    if (palette.brush(role) == brush)
        return;
    // Unlike setPaletteColor, all three groups get the same brush.
    palette.setBrush(QPalette::Active, role, brush);
    palette.setBrush(QPalette::Inactive, role, brush);
    palette.setBrush(QPalette::Disabled, role, brush);
    applyPalette(widget, palette, role);
}

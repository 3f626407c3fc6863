/*
 * Supplies the building blocks for a page that previews one theme, which may differ from the
 * application's current theme. Every label and sample is created unstyled and then coloured from
 * the page's own OrbStyle. fill() paints the page in that theme's window colour and calls four
 * hooks, empty here, in this order: text colours, fill colours, other colours, widgets. Subclasses
 * build rows inside the hooks with the label, button and colour-row helpers. fill() has to be
 * called after construction, because only then do the hooks dispatch to the subclass's overrides.
 */
#include "service/orbservicepage_style.h"

#include <QGridLayout>

#include "painting/orbcolors.h"
#include "styles/orbstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {

// Unstyled: the page shows its own theme, which need not be the current one.
constexpr int unstyledStyleLabel = -1;

// Returns an invalid colour when there is no style; m_style is a QPointer, so it reads null once
// the style object is deleted.
QColor stylePageColor(const OrbStyle *style)
{
    return style ? style->color(OrbStyle::CL_Window_Base) : QColor();
}

// A padded swatch whose background and text colours are set on the label itself; its fixed height
// keeps the grid rows even.
OrbLabel *styleSwatchLabel(const QString &text, const QColor &background, const QColor &textColor)
{
    auto *label = new OrbLabel(unstyledStyleLabel);
    label->setText(text);
    label->setContentsMargins(8, 4, 8, 4);
    label->setAutoFillBackground(true);
    setBackgroundColor(label, background);
    setForegroundColor(label, textColor);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

OrbServicePage_Style::OrbServicePage_Style(OrbStyle *style, QWidget *parent)
    : OrbServicePage(parent)
    , m_style(style)
{
    setObjectName(QStringLiteral("Style"));
}

OrbServicePage_Style::~OrbServicePage_Style() = default;

// Null once the style object has been deleted, because m_style is a QPointer.
OrbStyle *OrbServicePage_Style::style() const
{
    return m_style;
}

void OrbServicePage_Style::fill()
{
    widget()->setAutoFillBackground(true);
    setBackgroundColor(widget(), stylePageColor(m_style));
    addTextColors();
    addFillColors();
    addOtherColors();
    addWidgets();
}

// Without a style, the caption gets no theme look beyond its text.
OrbLabel *OrbServicePage_Style::titleLabel(const QString &text) const
{
    auto *label = new OrbLabel(unstyledStyleLabel);
    label->setText(text);
    if (m_style)
        m_style->applyLabelStyle(label, OrbStyle::WT_Label_Caption);
    return label;
}

OrbLabel *OrbServicePage_Style::textLabel(const QString &text, const QColor &color) const
{
    auto *label = new OrbLabel(unstyledStyleLabel);
    label->setText(text);
    label->setAlignment(Qt::AlignVCenter);
    label->setContentsMargins(8, 4, 8, 4);
    // An invalid colour falls back to the theme's text colour; when there is no style, the invalid
    // colour is passed on unchanged.
    const QColor textColor = color.isValid() || !m_style ? color : m_style->defaultTextColor();
    setForegroundColor(label, textColor);
    return label;
}

OrbLabel *OrbServicePage_Style::colorLabel(const QString &text, const QColor &color) const
{
    // Appends the colour's name in parentheses with no space; for example, "Accent" with pure red
    // gives "Accent(#ff0000)".
    return textLabel(text + QLatin1Char('(') + color.name() + QLatin1Char(')'), color);
}

OrbButton *OrbServicePage_Style::sampleButton(int styleType, const QString &text,
                                              const QString &iconName) const
{
    // Unstyled for the current theme; the page's theme sets it up.
    auto *button = new OrbButton(styleType, iconName, nullptr, true);
    if (m_style)
        m_style->applyButtonStyle(button, styleType, iconName);
    button->setText(text);
    return button;
}

// Each call appends one row at grid->rowCount(), so rows stack in call order.
void OrbServicePage_Style::addColorRow(QGridLayout *grid, const QString &name,
                                       const QColor &color) const
{
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const int row = grid->rowCount();
    // The colour is first laid over the page colour, so a translucent role shows as it would on
    // the page. The text colour is then picked for that result, and is black when there is no
    // style.
    const QColor base = blendColors(stylePageColor(m_style), color);
    const QColor text = m_style ? m_style->textColorFor(base) : QColor(Qt::black);

    struct Overlay
    {
        const char *name;
        QColor color;
    };
    // Four fixed overlays come first: white at alpha 60 and 30, then black at 24 and 46. The
    // theme's hover and pressed overlays for the base follow; they are invalid colours when there
    // is no style.
    const Overlay overlays[] = {
            {"LightestOverlay", QColor(255, 255, 255, 60)},
            {"LighterOverlay", QColor(255, 255, 255, 30)},
            {"DarkerOverlay", QColor(0, 0, 0, 24)},
            {"DarkestOverlay", QColor(0, 0, 0, 46)},
            {"HoverOverlay", m_style ? m_style->hoverOverlay(base) : QColor()},
            {"PressedOverlay", m_style ? m_style->pressedOverlay(base) : QColor()},
    };

    // Row layout: the base swatch in column 0, a spacer, the four fixed overlays in columns 2–5, a
    // spacer, the two state overlays in columns 7–8, then an expanding spacer in column 9 that
    // keeps the swatches to the left.
    int column = 0;
    grid->addWidget(styleSwatchLabel(name, base, text), row, column++);
    for (int i = 0; i < int(std::size(overlays)); ++i) {
        // Spacers set the four fixed overlays apart from the base and from the state overlays.
        if (i == 0 || i == 4)
            grid->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed), row, column++);
        grid->addWidget(styleSwatchLabel(QString::fromLatin1(overlays[i].name),
                                         blendColors(base, overlays[i].color), text),
                        row, column++);
    }
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), row, column);
}

// All four hooks are empty in the base page.
void OrbServicePage_Style::addTextColors() {}

void OrbServicePage_Style::addFillColors() {}

void OrbServicePage_Style::addOtherColors() {}

void OrbServicePage_Style::addWidgets() {}

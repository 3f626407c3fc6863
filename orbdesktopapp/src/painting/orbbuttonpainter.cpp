/*
 * Keeps a button's texts, fonts, icon, arrow parameters and state colours, and turns them into
 * four cached rects inside the frame's content rect. Setters that change a text or a font call
 * remeasure to drop the measured text sizes and relayout to drop the geometry, while colour
 * setters only request an update. ensureGeometryIsValid measures texts first, lets the frame
 * painter validate its own geometry, then runs layoutContents while the layout is flagged dirty.
 * drawButton resolves colours from the animator's progress and paints the icon itself, then passes
 * texts and arrow to drawContents, which draws from the cached rects.
 */
#include "painting/orbbuttonpainter.h"

#include <QPainter>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpaintcontext.h"
#include "utils/orbgeometryutils.h"

namespace {

const QString fontFamily = QStringLiteral("Segoe UI");
// Measured to give the narrowest width an elidable text can take in the minimum size hint.
const QString ellipsis = QStringLiteral("...");

// A default QSize has negative extents and counts as absent here, just as a zero size does.
bool isPresent(const QSize &size)
{
    return !size.isEmpty();
}

// Margins count too: an arrow of size 0x0 with margins of 2 on each side has a 4x4 extent and
// still reserves space, while drawContents skips drawing it because its size is empty.
bool isPresent(const OrbArrowParams &arrow)
{
    return !arrow.size.grownBy(arrow.margins).isEmpty();
}

bool isVisibleColor(const QColor &color)
{
    return color.isValid() && color.alpha() > 0;
}

// Unknown positions centre the icon in the content rect.
Qt::Alignment iconAlignmentFor(int position)
{
    switch (position) {
    case Qt::TopEdge:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Qt::LeftEdge:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Qt::RightEdge:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Qt::BottomEdge:
        return Qt::AlignHCenter | Qt::AlignBottom;
    default:
        return Qt::AlignCenter;
    }
}

// The rect narrowed to the area's width; its height stays, since text is drawn from the rect's
// centre line.
QRectF heldTo(const QRectF &rect, const QRectF &area)
{
    const double left = qMax(rect.left(), area.left());
    const double right = qMin(rect.right(), area.right());
    // qMax keeps the width non-negative when the rect lies wholly outside the area, e.g. rect
    // 90..100 in area 20..80 gives width 0. Such a rect is not valid, so drawContents draws
    // nothing for it.
    return QRectF(left, rect.top(), qMax(0.0, right - left), rect.height());
}

bool isVerticalIconPosition(int position)
{
    return position == Qt::TopEdge || position == Qt::BottomEdge;
}

} // namespace

OrbButtonPainter::OrbButtonPainter(QWidget *widget)
    : OrbFramePainter(widget)
{}

OrbButtonPainter::~OrbButtonPainter() = default;

QString OrbButtonPainter::text() const
{
    return m_text;
}

// Equal text returns early, so textChanged fires only on a real change, after sizes and layout
// were dropped.
void OrbButtonPainter::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    remeasure();
    relayout();
    textChanged(m_text);
}

QString OrbButtonPainter::secondaryText() const
{
    return m_secondaryText;
}

void OrbButtonPainter::setSecondaryText(const QString &text)
{
    if (text == m_secondaryText)
        return;
    m_secondaryText = text;
    remeasure();
    relayout();
    secondaryTextChanged(m_secondaryText);
}

QFont OrbButtonPainter::font() const
{
    const QWidget *owner = widget();
    // Without a widget the painter keeps its own font in m_font.
    return owner ? owner->font() : m_font;
}

void OrbButtonPainter::setFont(int pixelSize, int weight)
{
    const QFont font = OrbUtils::makeFont(pixelSize, weight, fontFamily);
    if (QWidget *owner = widget()) {
        // A widget that still follows its parent's font takes it in any case.
        if (font == owner->font() && owner->testAttribute(Qt::WA_SetFont))
            return;
        owner->setFont(font);
    } else {
        if (font == m_font)
            return;
        m_font = font;
    }
    remeasure();
    relayout();
}

void OrbButtonPainter::setSecondaryFont(const QFont &font)
{
    if (font == m_secondaryFont)
        return;
    m_secondaryFont = font;
    remeasure();
    relayout();
}

void OrbButtonPainter::setSecondaryFont(int pixelSize, int weight)
{
    setSecondaryFont(OrbUtils::makeFont(pixelSize, weight, fontFamily));
}

// Alignment moves texts but not their measured sizes, so no remeasure is needed.
void OrbButtonPainter::setTextAlignment(int alignment)
{
    if (alignment == m_textAlignment)
        return;
    m_textAlignment = alignment;
    relayout();
}

void OrbButtonPainter::setSecondaryTextOrientation(int orientation)
{
    if (orientation == m_secondaryTextOrientation)
        return;
    m_secondaryTextOrientation = orientation;
    relayout();
}

void OrbButtonPainter::setSecondaryTextSpacing(int spacing)
{
    if (spacing == m_secondaryTextSpacing)
        return;
    m_secondaryTextSpacing = spacing;
    relayout();
}

void OrbButtonPainter::setSpacing(int spacing)
{
    // Both gaps take the one value; the call returns early only when both already hold it.
    if (spacing == m_hSpacing && spacing == m_vSpacing)
        return;
    m_hSpacing = spacing;
    m_vSpacing = spacing;
    relayout();
}

void OrbButtonPainter::setIconPosition(int position)
{
    if (position == m_iconPosition)
        return;
    m_iconPosition = position;
    relayout();
}

void OrbButtonPainter::setIconSize(const QSize &size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    relayout();
}

void OrbButtonPainter::setIcon(const QString &name)
{
    OrbIconsProvider *provider = iconsProvider();
    // Without a provider the icon becomes null, which hasIcon treats as no icon.
    setIcon(provider ? provider->icon(name) : nullptr);
}

void OrbButtonPainter::setIcon(const char *name)
{
    setIcon(QString::fromUtf8(name));
}

// The pointer is compared by identity and is not owned here.
void OrbButtonPainter::setIcon(OrbIcon *icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    relayout();
}

OrbIcon *OrbButtonPainter::icon() const
{
    return m_icon;
}

bool OrbButtonPainter::hasIcon() const
{
    return m_icon && m_icon->isValid();
}

void OrbButtonPainter::setColorizeIcon(bool on)
{
    if (on == m_colorizeIcon)
        return;
    m_colorizeIcon = on;
    invalidateGeometry();
    update();
}

void OrbButtonPainter::setIconColors(const OrbStateColors &colors)
{
    // The flag tells explicitly set colours from the defaults, so the first call always applies;
    // from then on the icon no longer borrows the text colour.
    if (m_iconColorsSet && colors == m_iconColors)
        return;
    m_iconColors = colors;
    m_iconColorsSet = true;
    if (!m_colorizeIcon)
        setColorizeIcon(true);
    update();
}

OrbStateColors OrbButtonPainter::textColors() const
{
    return m_textColors;
}

void OrbButtonPainter::setTextColors(const OrbStateColors &colors)
{
    if (colors == m_textColors)
        return;
    m_textColors = colors;
    update();
}

void OrbButtonPainter::setSecondaryTextColors(const OrbStateColors &colors)
{
    // Like the icon colours, the flag makes the secondary text stop falling back to the text
    // colour.
    if (m_secondaryColorsSet && colors == m_secondaryTextColors)
        return;
    m_secondaryTextColors = colors;
    m_secondaryColorsSet = true;
    update();
}

void OrbButtonPainter::setArrowColors(const OrbStateColors &colors)
{
    if (colors == m_arrowColors)
        return;
    m_arrowColors = colors;
    update();
}

void OrbButtonPainter::setArrows(const OrbArrowParams &arrow, const OrbArrowParams &checkedArrow)
{
    if (arrow == m_arrow && checkedArrow == m_checkedArrow)
        return;
    m_arrow = arrow;
    m_checkedArrow = checkedArrow;
    relayout();
}

void OrbButtonPainter::invalidateTextLayout()
{
    remeasure();
    relayout();
}

// The rect accessors validate geometry lazily, so each may run the layout first.
QRect OrbButtonPainter::iconRect()
{
    ensureGeometryIsValid();
    return m_iconRect;
}

QRect OrbButtonPainter::textRect()
{
    ensureGeometryIsValid();
    // toAlignedRect rounds outward to the smallest integer rect covering the floating text rect.
    return m_textRect.toAlignedRect();
}

QRect OrbButtonPainter::secondaryTextRect()
{
    ensureGeometryIsValid();
    return m_secondaryTextRect.toAlignedRect();
}

QRect OrbButtonPainter::arrowRect()
{
    ensureGeometryIsValid();
    return m_arrowRect;
}

// Only flags the layout; the rects are recomputed by the next ensureGeometryIsValid.
void OrbButtonPainter::geometryChanged()
{
    m_layoutDirty = true;
    update();
}

void OrbButtonPainter::textChanged(const QString &) {}

void OrbButtonPainter::secondaryTextChanged(const QString &) {}

void OrbButtonPainter::relayout()
{
    invalidateGeometry();
    requestGeometryUpdate();
}

void OrbButtonPainter::remeasure()
{
    // Measuring is deferred to updateTextSizes, so several changes in a row cost one measurement.
    m_textSizesValid = false;
}

QFontMetrics OrbButtonPainter::metricsFor(const QFont &font) const
{
    const QWidget *owner = widget();
    // Metrics tied to the widget take its paint device's resolution into account.
    return owner ? QFontMetrics(font, owner) : QFontMetrics(font);
}

void OrbButtonPainter::updateTextSizes()
{
    if (m_textSizesValid)
        return;
    const QFont textFont = font();
    const QFontMetrics metrics = metricsFor(textFont);
    // Texts are drawn on one baseline, so they are measured as one line.
    const auto measure = [](const QFontMetrics &fm, const QString &text, QSize *size,
                            QSize *elideSize, int *capExtent) {
        // An empty text gets null sizes, which contentsSizeHint treats as a missing text.
        if (text.isEmpty()) {
            *size = QSize();
            *elideSize = QSize();
            *capExtent = 0;
            return;
        }
        *size = fm.size(Qt::TextSingleLine, text);
        *elideSize = fm.size(Qt::TextSingleLine, ellipsis);
        *capExtent = fm.capHeight();
    };
    measure(metrics, m_text, &m_textSize, &m_textElideSize, &m_textCapExtent);
    // The secondary text reuses the primary metrics when both fonts are equal.
    if (m_secondaryFont == textFont)
        measure(metrics, m_secondaryText, &m_secondaryTextSize, &m_secondaryElideSize,
                &m_secondaryCapExtent);
    else
        measure(metricsFor(m_secondaryFont), m_secondaryText, &m_secondaryTextSize,
                &m_secondaryElideSize, &m_secondaryCapExtent);
    m_textSizesValid = true;
}

QSize OrbButtonPainter::iconExtent() const
{
    if (!hasIcon())
        return QSize(0, 0);
    // An explicit size beats the icon's own; without a valid icon the extent is 0x0, so layout and
    // hints reserve nothing.
    return m_iconSize.isValid() ? m_iconSize : m_icon->size1x();
}

bool OrbButtonPainter::hasArrow() const
{
    return isPresent(m_arrow) || isPresent(m_checkedArrow);
}

QSize OrbButtonPainter::arrowExtent() const
{
    // The larger of both arrows is reserved, e.g. 8x4 with margins of 2 on each side gives 12x8,
    // and a checked 6x6 without margins leaves 12x8, so checking does not move the content.
    return m_arrow.size.grownBy(m_arrow.margins)
            .expandedTo(m_checkedArrow.size.grownBy(m_checkedArrow.margins));
}

void OrbButtonPainter::ensureGeometryIsValid()
{
    // Text sizes come first because layoutContents aligns rects to them.
    updateTextSizes();
    OrbFramePainter::ensureGeometryIsValid();
    if (!m_layoutDirty)
        return;
    // While the frame geometry is still dirty, the rects are cleared and m_layoutDirty stays set,
    // so a later call lays out again.
    if (isGeometryDirty()) {
        m_iconRect = QRect();
        m_textRect = QRectF();
        m_secondaryTextRect = QRectF();
        m_arrowRect = QRect();
        return;
    }
    layoutContents(contentRect());
}

void OrbButtonPainter::layoutContents(const QRect &content)
{
    // Resetting first leaves each missing part as a null rect that drawContents skips. An invalid
    // content rect returns here with the layout still dirty.
    m_iconRect = QRect();
    m_textRect = QRectF();
    m_secondaryTextRect = QRectF();
    m_arrowRect = QRect();
    if (!content.isValid())
        return;

    const bool hasText = !m_text.isEmpty();
    const bool hasSecondary = !m_secondaryText.isEmpty();
    const bool arrow = hasArrow();
    const bool icon = hasIcon();

    if (icon) {
        // A lone icon is centred whatever its position.
        const Qt::Alignment alignment = hasText || hasSecondary || arrow
                                                ? iconAlignmentFor(m_iconPosition)
                                                : Qt::Alignment(Qt::AlignCenter);
        m_iconRect = OrbUtils::alignRect(alignment, content, iconExtent(), false);
    }
    if (arrow)
        m_arrowRect = OrbUtils::alignRect(Qt::AlignRight | Qt::AlignVCenter, content, arrowExtent(),
                                          false);

    if (hasText || hasSecondary) {
        // The text area loses the icon's extent plus the gap on the icon's side, e.g. content
        // 0..100 wide with a 16 px icon on the left and spacing 4 starts the text area at 20.
        QRectF area(content);
        if (icon) {
            const QSize extent = iconExtent();
            switch (m_iconPosition) {
            case Qt::TopEdge:
                area.setTop(area.top() + extent.height() + m_vSpacing);
                break;
            case Qt::LeftEdge:
                area.setLeft(area.left() + extent.width() + m_hSpacing);
                break;
            case Qt::RightEdge:
                area.setRight(area.right() - extent.width() - m_hSpacing);
                break;
            case Qt::BottomEdge:
                area.setBottom(area.bottom() - extent.height() - m_vSpacing);
                break;
            default:
                break;
            }
        }
        // The arrow side is cut as well, even when the icon also sits on the right.
        if (arrow)
            area.setRight(area.right() - m_arrowRect.width() - m_hSpacing);

        // Text rects are held to the space left for them, so that a text too long for it is
        // elided to that width.
        const Qt::Alignment alignment(m_textAlignment);
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
        if (hasText && !hasSecondary) {
            m_textRect = heldTo(OrbUtils::alignRectF(alignment, area, m_textSize, false), area);
        } else if (!hasText) {
            m_secondaryTextRect =
                    heldTo(OrbUtils::alignRectF(alignment, area, m_secondaryTextSize, false), area);
        } else if (m_secondaryTextOrientation == Qt::Horizontal) {
            // Centred texts side by side are centred as a group: area 100 wide, texts 30 and 20,
            // spacing 4 give width 54 and inset 23, so the area becomes 23..77.
            if (alignment & Qt::AlignHCenter) {
                const double width = m_textSize.width() + m_secondaryTextSize.width() + m_hSpacing;
                const double inset = (area.width() - width) / 2.0;
                area.adjust(inset, 0, -inset, 0);
            }
            // The secondary text takes the right end of the area and the text gets what is left of
            // it: in the example the secondary sits at 57..77 and the text area ends at 53,
            // fitting the 30 px text at 23..53.
            m_secondaryTextRect = heldTo(OrbUtils::alignRectF(vertical | Qt::AlignRight, area,
                                                              m_secondaryTextSize, false),
                                         area);
            area.setRight(m_secondaryTextRect.left() - m_hSpacing);
            m_textRect = heldTo(OrbUtils::alignRectF(alignment, area, m_textSize, false), area);
        } else {
            // Vertical alignment bits are ignored here; the pair is centred. Area height 40, text
            // 16, secondary 12, spacing 2 give raise 19, so the text spans 5..21 and the secondary
            // 23..35, leaving 5 above and 5 below.
            const double raise = (area.height() + m_secondaryTextSpacing +
                                  m_secondaryTextSize.height() - m_textSize.height()) /
                                 2.0;
            QRectF textArea = area;
            textArea.setBottom(area.bottom() - raise);
            m_textRect = heldTo(
                    OrbUtils::alignRectF(horizontal | Qt::AlignBottom, textArea, m_textSize, false),
                    area);
            QRectF secondaryArea = area;
            secondaryArea.setTop(m_textRect.bottom() + m_secondaryTextSpacing);
            m_secondaryTextRect =
                    heldTo(OrbUtils::alignRectF(horizontal | Qt::AlignTop, secondaryArea,
                                                m_secondaryTextSize, false),
                           area);
        }

        // For a left icon with spacing 4, icon 0..15 and text starting at 40, moveRight(35) puts
        // the icon at 20..35; the -1 accounts for QRect's inclusive right edge. The icon only ever
        // moves towards the text.
        if (icon && (alignment & Qt::AlignHCenter)) {
            // The icon keeps its distance to centred text.
            if (m_iconPosition == Qt::LeftEdge) {
                double edge = content.right();
                for (const QRectF &rect : {m_textRect, m_secondaryTextRect})
                    if (!rect.isEmpty())
                        edge = qMin(edge, rect.left());
                if (edge - m_hSpacing > m_iconRect.right())
                    m_iconRect.moveRight(int(std::round(edge - m_hSpacing)) - 1);
            } else if (m_iconPosition == Qt::RightEdge) {
                double edge = content.left();
                for (const QRectF &rect : {m_textRect, m_secondaryTextRect})
                    if (!rect.isEmpty())
                        edge = qMax(edge, rect.right());
                if (edge + m_hSpacing < m_iconRect.left())
                    m_iconRect.moveLeft(int(std::round(edge + m_hSpacing)) + 1);
            }
        }
    }
    // Reached only after a full layout, so a failed pass keeps the flag set.
    m_layoutDirty = false;
}

// Icon 16x16 on the left, text 40x14 over secondary 30x12 and spacing 4 give width 16+40+4 = 60
// and height max(16, 26) = 26 before the frame's share is added.
QSize OrbButtonPainter::contentsSizeHint(const QSize &textSize, const QSize &secondarySize)
{
    const bool text = isPresent(textSize);
    const bool secondary = isPresent(secondarySize);
    const QSize textPart = text ? textSize : QSize(0, 0);
    const QSize secondaryPart = secondary ? secondarySize : QSize(0, 0);
    const bool icon = hasIcon();
    const QSize iconPart = iconExtent();
    const bool arrow = hasArrow();
    const bool beside = m_secondaryTextOrientation == Qt::Horizontal;

    int width = 0;
    int height = 0;
    if (!isVerticalIconPosition(m_iconPosition)) {
        width = iconPart.width() + (beside ? textPart.width() + secondaryPart.width()
                                           : qMax(textPart.width(), secondaryPart.width()));
        height = beside ? qMax(iconPart.height(), qMax(textPart.height(), secondaryPart.height()))
                        : qMax(iconPart.height(), textPart.height() + secondaryPart.height());
        const int parts = int(icon) + int(text || secondary) + int(arrow);
        width += qMax(0, parts - 1) * m_hSpacing;
        // Side-by-side texts need one more gap between each other.
        if (beside && text && secondary)
            width += m_hSpacing;
    } else {
        // Top or bottom icons stack parts; the arrow needs a gap only when something stands beside
        // it.
        const bool anythingElse = icon || text || secondary;
        if (beside) {
            const int texts =
                    textPart.width() + secondaryPart.width() + (text && secondary ? m_hSpacing : 0);
            width = qMax(iconPart.width(), texts);
            height = iconPart.height() + (icon && (text || secondary) ? m_vSpacing : 0) +
                     qMax(textPart.height(), secondaryPart.height());
        } else {
            width = qMax(iconPart.width(), qMax(textPart.width(), secondaryPart.width()));
            const int parts = int(icon) + int(text) + int(secondary);
            height = iconPart.height() + textPart.height() + secondaryPart.height() +
                     qMax(0, parts - 1) * m_vSpacing;
        }
        if (arrow && anythingElse)
            width += m_hSpacing;
    }
    if (arrow) {
        const QSize extent = arrowExtent();
        width += extent.width();
        height = qMax(height, extent.height());
    }
    // The frame painter's own hint is added on top of the content.
    return QSize(width, height) + OrbFramePainter::sizeHint();
}

QSize OrbButtonPainter::sizeHint()
{
    updateTextSizes();
    return contentsSizeHint(m_textSize, m_secondaryTextSize);
}

QSize OrbButtonPainter::minimumSizeHint()
{
    const QWidget *owner = widget();
    // A shrinkable horizontal policy lets the widget shrink until each text shows only the
    // ellipsis; heights then come from the ellipsis too.
    if (owner && (owner->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag)) {
        updateTextSizes();
        return contentsSizeHint(m_textElideSize, m_secondaryElideSize);
    }
    return sizeHint();
}

void OrbButtonPainter::drawButton(OrbPaintContext &context, const OrbWidgetStateAnimator &animator)
{
    const bool hasText = !m_text.isEmpty();
    const bool hasSecondary = !m_secondaryText.isEmpty();
    const bool iconValid = hasIcon();

    QColor textColor;
    // The text colour is resolved only when something uses it: the text, or a secondary text or
    // icon without their own colours.
    if (hasText || (hasSecondary && !m_secondaryColorsSet) || (iconValid && !m_iconColorsSet))
        textColor = colorForState(m_textColors, animator);
    const QColor secondaryColor = m_secondaryColorsSet && hasSecondary
                                          ? colorForState(m_secondaryTextColors, animator)
                                          : textColor;

    ensureGeometryIsValid();
    QPainter *painter = context.painter();
    // The icon is drawn here with its animated paint; drawContents later gets a transparent icon
    // colour and skips it. Opacity is multiplied by the colour's alpha, e.g. 0.8 times 0.5 gives
    // 0.4, and the tint is passed opaque so alpha is not applied twice.
    if (iconValid && m_iconRect.isValid() && painter->isActive()) {
        const QColor iconColor =
                m_iconColorsSet ? colorForState(m_iconColors, animator) : textColor;
        if (isVisibleColor(iconColor)) {
            const double opacity = painter->opacity();
            painter->setOpacity(opacity * iconColor.alphaF());
            m_icon->paintAnimated(painter, m_iconRect, Qt::AlignCenter, m_iconRect.size(),
                                  m_colorizeIcon ? colorWithAlpha(iconColor, 1.0) : QColor(),
                                  &animator);
            painter->setOpacity(opacity);
        }
    }
    const QColor arrowColor = hasArrow() ? colorForState(m_arrowColors, animator) : QColor();
    drawContents(context, Qt::transparent, textColor, secondaryColor, arrowColor,
                 animator.isChecked() ? OrbPainting::Checked : OrbPainting::Normal);
}

// Draws with the colours and state given, from the cached rects.
void OrbButtonPainter::drawContents(OrbPaintContext &context, const QColor &iconColor,
                                    const QColor &textColor, const QColor &secondaryColor,
                                    const QColor &arrowColor, OrbPainting::WidgetState state)
{
    ensureGeometryIsValid();
    QPainter *painter = context.painter();
    if (!painter->isActive())
        return;

    if (m_iconRect.isValid() && hasIcon() && isVisibleColor(iconColor)) {
        const double opacity = painter->opacity();
        painter->setOpacity(opacity * iconColor.alphaF());
        m_icon->paint(painter, m_iconRect, Qt::AlignCenter, m_iconRect.size(),
                      m_colorizeIcon ? colorWithAlpha(iconColor, 1.0) : QColor(), state);
        painter->setOpacity(opacity);
    }

    if (m_textRect.isValid() || m_secondaryTextRect.isValid()) {
        // Save and restore keep the font and pen changes of drawText from leaking to later
        // painting.
        painter->save();
        if (m_textRect.isValid())
            drawText(painter, m_text, font(), m_textRect, m_textSize, m_textCapExtent, textColor);
        if (m_secondaryTextRect.isValid())
            drawText(painter, m_secondaryText, m_secondaryFont, m_secondaryTextRect,
                     m_secondaryTextSize, m_secondaryCapExtent, secondaryColor);
        painter->restore();
    }

    if (m_arrowRect.isValid()) {
        // A checked state uses the checked arrow only if it is present, else the normal one.
        const OrbArrowParams &params =
                OrbPainting::isCheckedState(state) && isPresent(m_checkedArrow) ? m_checkedArrow
                                                                                : m_arrow;
        // An arrow of no size has nothing to point with.
        if (!params.size.isEmpty() && isVisibleColor(arrowColor))
            OrbPainting::drawArrow(painter, context.snapRect(QRectF(m_arrowRect)), arrowColor,
                                   params);
    }
}

void OrbButtonPainter::drawText(QPainter *painter, const QString &text, const QFont &font,
                                const QRectF &rect, const QSize &size, int capExtent,
                                const QColor &color)
{
    if (!isVisibleColor(color))
        return;
    painter->setFont(font);
    // A device of another resolution would resolve the font to another pixel size.
    const int pixelSize = QFontInfo(font).pixelSize();
    if (painter->fontInfo().pixelSize() != pixelSize) {
        QFont forced = font;
        forced.setPixelSize(pixelSize);
        painter->setFont(forced);
    }
    painter->setPen(color);
    QString shown = text;
    // Only a rect narrower than the measured text, as heldTo produces, triggers eliding.
    if (rect.width() < size.width())
        shown = metricsFor(font).elidedText(text, Qt::TextElideMode(m_elideMode),
                                            int(std::floor(rect.width())));
    // The baseline sits half a cap height below the rect's centre, so capitals are centred on it:
    // centre 20 and cap height 10 put the baseline at 25 and capitals at 15..25.
    painter->drawText(QPointF(rect.x(), rect.center().y() + capExtent / 2.0), shown);
}

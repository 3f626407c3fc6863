/*
 * A QScrollBar subclass that works either alone or, once bound, as a mirror of a scroll area's own
 * bar. After binding, changes to that bar's range or value are copied in, this bar's value changes
 * are sent back, and the area's bar is switched off. Range changes drive the unavailable mode and
 * the availability signal, and painting is skipped for a blank bar when there is nothing to
 * scroll.
 */
#include "widgets/orbscrollbar.h"

#include <QAbstractScrollArea>

#include "styles/orbqmenustyler.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

OrbScrollBar::OrbScrollBar(int styleType, Qt::Orientation orientation, int unavailableMode,
                           QWidget *parent, bool noStyle)
    : QScrollBar(orientation, parent)
    , OrbStyleable(styleType)
    , m_unavailableMode(unavailableMode)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("OrbHorizontalScrollBar")
                                                : QStringLiteral("OrbVerticalScrollBar"));
    // The bar paints no background of its own, so whatever lies beneath it shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    connect(this, &QScrollBar::rangeChanged, this, &OrbScrollBar::onRangeChanged);
    new OrbQMenuStyler(this, OrbStyle::WT_Menu_Default);
    if (!noStyle && isStyled())
        OrbScrollBar::applyStyle();
}

OrbScrollBar::OrbScrollBar(int styleType, QAbstractScrollArea *area, Qt::Orientation orientation,
                           int unavailableMode, QWidget *parent, bool noStyle)
    : OrbScrollBar(styleType, orientation, unavailableMode, parent, noStyle)
{
    bindToArea(area);
}

OrbScrollBar::~OrbScrollBar() = default;

void OrbScrollBar::bindToArea(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // The area's bar is picked by this bar's orientation at the time of binding.
    m_areaBar = orientation() == Qt::Horizontal ? area->horizontalScrollBar()
                                                : area->verticalScrollBar();
    copyState(m_areaBar);
    if (orientation() == Qt::Horizontal)
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area's own bar stays the model; this one is its view and its handle.
    connect(this, &QScrollBar::valueChanged, m_areaBar, &QScrollBar::setValue);
    // QAbstractSlider emits valueChanged only on a real change, so the echo of a copied-back value
    // stops after one round.
    const auto copyBack = [this] {
        copyState(m_areaBar);
    };
    connect(m_areaBar, &QScrollBar::rangeChanged, this, copyBack);
    connect(m_areaBar, &QScrollBar::valueChanged, this, copyBack);
}

QScrollBar *OrbScrollBar::areaBar() const
{
    return m_areaBar;
}

int OrbScrollBar::unavailableMode() const
{
    return m_unavailableMode;
}

bool OrbScrollBar::isScrollAvailable() const
{
    // Any range wider than zero counts: 0 to 0 is unavailable, 0 to 50 is available.
    return maximum() != minimum();
}

void OrbScrollBar::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyScrollBarStyle(this, styleType());
}

void OrbScrollBar::paintEvent(QPaintEvent *event)
{
    // In blank mode the bar keeps its place but draws nothing while there is nothing to scroll.
    if (m_unavailableMode == BlankWhenUnavailable && !isScrollAvailable())
        return;
    QScrollBar::paintEvent(event);
}

void OrbScrollBar::showEvent(QShowEvent *event)
{
    QScrollBar::showEvent(event);
    // Re-reads the bound bar on each show; this does nothing when the bar is unbound.
    copyState(m_areaBar);
}

void OrbScrollBar::copyState(const QScrollBar *from)
{
    if (!from)
        return;
    // The range is set before the value, so the value is not clamped against the old range.
    setOrientation(from->orientation());
    setMinimum(from->minimum());
    setMaximum(from->maximum());
    setSingleStep(from->singleStep());
    setPageStep(from->pageStep());
    setValue(from->value());
}

void OrbScrollBar::onRangeChanged()
{
    // Availability is recomputed and announced on every range change, whatever the mode.
    const bool available = isScrollAvailable();
    // A bar without a parent is never shown by it: it would open as a window of its own.
    if (m_unavailableMode == HideWhenUnavailable && (parentWidget() || !available))
        setVisible(available);
    emit scrollAvailableChanged(available);
}

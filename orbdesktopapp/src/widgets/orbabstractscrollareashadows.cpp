/*
 * Puts a soft shadow strip along chosen edges of a scroll area and, for edges marked automatic,
 * shows each strip only while the matching scroll bar can still move towards that edge. A private
 * QObject child holds the guarded area pointer, the strips keyed by Qt::Edge and the connections
 * to both scroll bars. It is also the area's event filter, so each show re-evaluates the strips
 * without animation. setShadowEdges removes the old strips and connections before building new
 * ones. updateShadowsVisibility reads the bars' range and value afresh on every call.
 */
#include "widgets/orbabstractscrollareashadows.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QScrollBar>

#include "widgets/orblinearshadowwidget.h"

// A QObject so it can be the context of the bar connections and the area's event filter; the
// controller's destructor deletes it.
class OrbAbstractScrollAreaShadows::Private : public QObject
{
public:
    Private(OrbAbstractScrollAreaShadows *owner, QAbstractScrollArea *area)
        : QObject(owner)
        , owner(owner)
        , area(area)
    {}
    // The strips are children of the area's parent, not of the controller.
    ~Private() override { deleteShadows(); }

    void deleteShadows();
    void connectBars();
    void disconnectBars();

    OrbAbstractScrollAreaShadows *owner;
    // Guarded: once the area is destroyed, connectBars, setShadowEdges and updateShadowsVisibility
    // find it null and do nothing with it.
    QPointer<QAbstractScrollArea> area;
    // Bitmask of Qt::Edge values whose strips follow the scroll position; updateShadowsVisibility
    // leaves strips outside it untouched.
    int autoEdges = 0;
    // Guarded pointers let shadowEdges skip strips deleted elsewhere, and deleting a null data()
    // does nothing.
    QMap<int, QPointer<OrbLinearShadowWidget>> shadows;
    // Kept so disconnectBars drops exactly the connections connectBars made, and no others on the
    // bars.
    QList<QMetaObject::Connection> barConnections;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

void OrbAbstractScrollAreaShadows::Private::deleteShadows()
{
    for (const QPointer<OrbLinearShadowWidget> &shadow : qAsConst(shadows))
        delete shadow.data();
    shadows.clear();
}

void OrbAbstractScrollAreaShadows::Private::disconnectBars()
{
    for (const QMetaObject::Connection &connection : qAsConst(barConnections))
        disconnect(connection);
    barConnections.clear();
}

void OrbAbstractScrollAreaShadows::Private::connectBars()
{
    if (!area)
        return;
    // Scroll-driven changes animate. rangeChanged covers content or viewport size changing while
    // the value stays put.
    const auto update = [this] {
        owner->updateShadowsVisibility(true);
    };
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        // A missing bar adds no connections.
        if (!bar)
            continue;
        barConnections << connect(bar, &QScrollBar::valueChanged, this, update)
                       << connect(bar, &QScrollBar::rangeChanged, this, update);
    }
}

bool OrbAbstractScrollAreaShadows::Private::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the area also hides while it is destroyed, when reading the guarded
    // pointer would name a half-destroyed object.
    if (event->type() == QEvent::Show && watched == area && area->isVisible())
        owner->updateShadowsVisibility(false);
    // Passes every event on; the filter only watches.
    return QObject::eventFilter(watched, event);
}

OrbAbstractScrollAreaShadows::OrbAbstractScrollAreaShadows(QObject *parent,
                                                           QAbstractScrollArea *area)
    : QObject(parent)
    , d(new Private(this, area))
{
    // With a null area there is no filter, and setShadowEdges creates no strips.
    if (area)
        area->installEventFilter(d);
}

OrbAbstractScrollAreaShadows::~OrbAbstractScrollAreaShadows()
{
    delete d;
}

void OrbAbstractScrollAreaShadows::setShadowEdges(int edges, int styleType, int autoEdges)
{
    // Old strips and connections go first, so repeated calls never stack duplicates.
    d->deleteShadows();
    d->disconnectBars();
    if (d->area) {
        for (int edge : {Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge, Qt::BottomEdge}) {
            if (edges & edge) {
                d->shadows.insert(edge, new OrbLinearShadowWidget(styleType, edge,
                                                                  OrbLinearShadowWidget::Inside,
                                                                  d->area, false));
            }
        }
    }
    d->autoEdges = autoEdges;
    // With no automatic edge, the bars stay unconnected and nothing is evaluated here.
    if (edges && autoEdges) {
        d->connectBars();
        // At once, so a newly built strip shows its right state without fading.
        updateShadowsVisibility(false);
    }
}

int OrbAbstractScrollAreaShadows::shadowEdges() const
{
    // Built from the map, so a strip deleted elsewhere drops out of the result.
    int edges = 0;
    for (auto it = d->shadows.cbegin(); it != d->shadows.cend(); ++it) {
        if (it.value())
            edges |= it.key();
    }
    return edges;
}

OrbLinearShadowWidget *OrbAbstractScrollAreaShadows::shadowWidget(Qt::Edge edge) const
{
    // A missing key gives a null pointer, as does a strip already deleted.
    return d->shadows.value(edge);
}

void OrbAbstractScrollAreaShadows::updateShadowsVisibility(bool animated)
{
    QAbstractScrollArea *area = d->area;
    if (!area)
        return;
    // Equal minimum and maximum means nothing to scroll: a range of 0..0 gives no strip on either
    // side.
    const auto scrollable = [](const QScrollBar *bar) {
        return bar && bar->maximum() != bar->minimum();
    };
    const QScrollBar *h = area->horizontalScrollBar();
    const QScrollBar *v = area->verticalScrollBar();
    const bool hScroll = scrollable(h);
    const bool vScroll = scrollable(v);
    // Example, vertical range 0..100: at value 0 only the bottom shows, at 40 both show, at 100
    // only the top.
    const QList<QPair<int, bool>> wanted = {
            {Qt::LeftEdge, hScroll && h->value() > h->minimum()},
            {Qt::RightEdge, hScroll && h->value() < h->maximum()},
            {Qt::TopEdge, vScroll && v->value() > v->minimum()},
            {Qt::BottomEdge, vScroll && v->value() < v->maximum()},
    };
    // An area hidden on purpose keeps its strips hidden; its next show evaluates them again.
    const bool shown = !area->isHidden();
    for (const auto &edge : wanted) {
        if (!(d->autoEdges & edge.first))
            continue;
        OrbLinearShadowWidget *shadow = d->shadows.value(edge.first);
        if (!shadow)
            continue;
        const bool visible = shown && edge.second;
        shadow->setVisibleAnimated(visible, animated);
        // A strip the target's show has just shown may sit at opacity 0 already, where the
        // animator sees nothing to change; a switch at once must hold whatever it finds.
        if (!animated)
            shadow->setVisible(visible);
    }
}

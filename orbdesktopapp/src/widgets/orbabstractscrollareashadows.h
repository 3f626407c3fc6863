// Soft shadows along the edges of a scroll area that tell the user more content lies beyond: one
// strip per requested edge, shown or hidden by the scroll position for the automatic edges.
#pragma once

#include <QObject>

class QAbstractScrollArea;
class OrbLinearShadowWidget;

class OrbAbstractScrollAreaShadows : public QObject
{
public:
    OrbAbstractScrollAreaShadows(QObject *parent, QAbstractScrollArea *area);
    ~OrbAbstractScrollAreaShadows() override;

    // Replaces the strips by one per Qt::Edge bit in edges; those also in autoEdges follow the
    // scroll position, the others show whenever the area does.
    void setShadowEdges(int edges, int styleType, int autoEdges);
    // The edges that have a strip.
    int shadowEdges() const;
    // Null without a strip on that edge.
    OrbLinearShadowWidget *shadowWidget(Qt::Edge edge) const;

    // Animated when the scroll position changed, at once otherwise.
    void updateShadowsVisibility(bool animated);

private:
    class Private;
    // A child object that is also the event filter on the area.
    Private *d;
};

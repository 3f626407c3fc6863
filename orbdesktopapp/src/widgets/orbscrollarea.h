// The framework's scroll area: frameless and transparent, its content widget resized with it,
// with smooth wheel scrolling, optional edge shadows, an optional auto-size mode in which the area
// takes its content's size, scrolling to a widget with margins, and signals for its visibility,
// geometry and the visible part of its content.
#pragma once

#include <QMargins>
#include <QScrollArea>

#include "styles/orbstyleable.h"

class OrbAbstractScrollAreaShadows;
class OrbWheelAnimator;

class OrbScrollArea : public QScrollArea, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbScrollArea(int styleType = -1, QWidget *parent = nullptr, bool noStyle = false);
    ~OrbScrollArea() override;

    // Makes a descendant of the content widget visible with the scroll-to margins around it;
    // animated through the viewport's kinetic scroller.
    void scrollTo(QWidget *widget, bool animated = false);
    // Rect in content coordinates.
    void ensureRectVisible(const QRect &rect, bool animated = false);
    void setScrollToMargins(const QMargins &margins);
    QMargins scrollToMargins() const;

    // The area takes its content widget's size hint; set the content widget first.
    void setAutoSizeEnabled(bool enabled);
    bool isAutoSizeEnabled() const;

    // The visible part of the content, in content coordinates; null while hidden.
    QRect visibleWidgetRect() const;

    OrbAbstractScrollAreaShadows *shadows() const;
    OrbWheelAnimator *wheelAnimator() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

signals:
    void showed();
    void hided();
    void visibilityChanged(bool visible);
    void moved(QPoint pos);
    void resized(QSize size);
    void geometryChanged(QRect geometry);
    void autoSizeEnabledChanged(bool value);
    void visibleWidgetRectChanged(QRect rc);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateVisibleWidgetRect();

    class Private;
    // A child object of the area.
    Private *d;
};

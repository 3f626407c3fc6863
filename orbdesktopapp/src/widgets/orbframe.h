// A styled container: carries the frame painter, takes margins, borders, radii and state colours
// from the current theme by its style type, and paints its background and border by its state.
// A frame follows its enabled state by itself; hover, press and check stay at rest unless a
// derived class drives them.
#pragma once

#include "painting/orbframepainter.h"
#include "styles/orbstyleable.h"
#include "widgets/orbwidget.h"

class OrbWidgetStateAnimator;

class OrbFrame : public OrbWidget, public OrbFramePainter, public OrbStyleable
{
    // A meta-object of its own for the styleable interface: theme refreshes find frames through
    // qobject_cast.
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    // noStyle leaves the styling to the most derived constructor.
    explicit OrbFrame(int styleType, QWidget *parent = nullptr, bool noStyle = false);
    // Unstyled: the owner sets the look through the frame painter.
    explicit OrbFrame(QWidget *parent = nullptr, bool noStyle = false);
    ~OrbFrame() override;

    OrbWidgetStateAnimator *stateAnimator() const;

    void applyStyle() override;

    // Both bases name these; the widget's are meant.
    using OrbWidget::geometryChanged;
    using QWidget::minimumSizeHint;
    using QWidget::sizeHint;
    using QWidget::update;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OrbWidgetStateAnimator *m_stateAnimator;
};

// An icon and a text drawn by the button painter: the look of a button without its behaviour.
#pragma once

#include <memory>

#include "painting/orbbuttonpainter.h"
#include "styles/orbstyleable.h"
#include "widgets/orbwidget.h"

class OrbPaintContext;
class OrbWidgetStateAnimator;

class OrbIconLabel : public OrbWidget, public OrbButtonPainter, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable OrbButtonPainter)

public:
    // The icon is looked up with the icon provider; noStyle leaves the look to the owner.
    OrbIconLabel(int styleType, const QString &iconName, QWidget *parent = nullptr,
                 bool noStyle = false);
    explicit OrbIconLabel(int styleType, QWidget *parent = nullptr, bool noStyle = false);
    // Style type 10, styled.
    explicit OrbIconLabel(QWidget *parent = nullptr);
    ~OrbIconLabel() override;

    OrbWidgetStateAnimator *stateAnimator() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

    // Both bases name these; the widget's are meant.
    using OrbButtonPainter::setFont;
    using OrbWidget::geometryChanged;
    using QWidget::font;
    using QWidget::setFont;
    using QWidget::update;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void geometryInvalidated() override;
    // Frame and contents; derived labels paint other content here.
    virtual void paintContent(OrbPaintContext &context);

private:
    class Private;
    std::unique_ptr<Private> d;
};

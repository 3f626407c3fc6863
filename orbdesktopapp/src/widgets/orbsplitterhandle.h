// A splitter handle painted like a button of its style type. It takes no room of its own: its
// thickness is the splitter's handle width. It drags by itself, from the left button alone.
#pragma once

#include <QSplitterHandle>

#include "painting/orbbuttonpainter.h"
#include "styles/orbstyleable.h"

class OrbWidgetStateAnimator;

class OrbSplitterHandle : public QSplitterHandle, public OrbButtonPainter, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable OrbButtonPainter)

public:
    OrbSplitterHandle(int styleType, Qt::Orientation orientation, QSplitter *parent);
    ~OrbSplitterHandle() override;

    OrbWidgetStateAnimator *stateAnimator() const;
    bool isHovered() const;
    // A drag is under way.
    bool isPressed() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

    using QWidget::update;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OrbWidgetStateAnimator *m_stateAnimator;
    bool m_hovered = false;
    bool m_pressed = false;
    // The press position along the splitter's orientation, in handle coordinates.
    int m_pressOffset = -1;
};

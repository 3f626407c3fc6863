// A plain QWidget that turns its visibility, geometry, focus and enabled events into signals, so
// that owners can follow it without event filters.
#pragma once

#include <QWidget>

class OrbWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OrbWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OrbWidget() override;

signals:
    void showed();
    void hided();
    void visibilityChanged(bool visible);
    void showedToParent();
    void hidedToParent();
    void visibilityToParentChanged(bool visibleToParent);
    void enabledChanged(bool enabled);
    void moved(QPoint pos);
    void resized(QSize size);
    // After moved and after resized.
    void geometryChanged(QRect geometry);
    void focused(Qt::FocusReason reason);
    void focusLost();

protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

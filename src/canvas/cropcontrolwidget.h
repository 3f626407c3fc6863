// The crop frame's bar for a picture on the canvas: centre the frame, zoom the picture, cancel
// and apply. It only emits; the crop control acts.
#pragma once

#include <memory>

#include "canvas/abstractcontrolwidget.h"

class OrbButton;
class OrbSlider;

class CropControlWidget : public AbstractControlWidget
{
    Q_OBJECT

public:
    explicit CropControlWidget(QAbstractScrollArea *view);
    ~CropControlWidget() override;

    void retranslate();
    void updatePosition() override;

    OrbButton *centerButton() const;
    OrbButton *cancelButton() const;
    OrbButton *applyButton() const;
    OrbSlider *zoomSlider() const;

signals:
    void center();
    void zoom(int value);
    void apply();
    void cancel();

protected:
    // The zoom starts at the picture's own size each time the bar comes up.
    void showEvent(QShowEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

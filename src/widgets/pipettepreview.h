// The pipette's round magnifier over the canvas: the 11 by 11 scene pixels around the cursor at
// 16 times their size, with the colour under the centre.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class PipettePreview : public QWidget
{
public:
    enum Placement { Left = 0x1, Above = 0x10 };

    explicit PipettePreview(QWidget *view);

    // Samples the scene under the cursor and follows it; shown only over the scene.
    void updateFromCursor();
    QColor color() const;
    QPixmap sample() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QPixmap m_sample;
    int m_placement = Above;
};

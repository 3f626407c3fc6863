// Drag feedback: a picture under the pointer that scales between two sizes, its hot spot moving
// with the scale, and a progress for showing whether the drop is allowed.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>

class DragIcon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double dropAllowedProgress READ dropAllowedProgress WRITE setDropAllowedProgress)
    Q_PROPERTY(double scale READ scale WRITE setScale)

public:
    // Starts at the largest scale. The hot spot moves from the top middle of the picture at the
    // smallest scale to the target hot spot at the largest.
    DragIcon(const QPixmap &picture, const QPoint &targetHotSpot, double smallestScale,
             double largestScale, QWidget *parent = nullptr);
    ~DragIcon() override;

    double dropAllowedProgress() const;
    void setDropAllowedProgress(double progress);
    double scale() const;
    void setScale(double scale);

private:
    void place();

    QPixmap m_picture;
    double m_dropAllowedProgress = 0.0;
    double m_scale = 1.0;
    QPoint m_targetHotSpot;
    double m_largestScale = 1.0;
    double m_smallestScale = 1.0;
};

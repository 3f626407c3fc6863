// A blurred, darkened snapshot of another widget, shown behind the picture viewer. The snapshot
// is taken on the first paint after an invalidation; invalidations that stream in while the grid
// fills are folded so that at most one snapshot is taken per fold interval.
#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class BlurOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit BlurOverlay(QWidget *source, QWidget *parent = nullptr);

    void invalidate();

    // How many snapshots were taken so far.
    int grabCount() const { return m_grabCount; }

    static constexpr int foldInterval = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dropSnapshot();
    // The source's blurred grab on black, darkened: made once per grab, not on every paint.
    QPixmap darkenedGrab() const;

    int m_blurRadius;
    QPointer<QWidget> m_source;
    QPixmap m_snapshot;
    bool m_grabbing = false;
    int m_grabCount = 0;
    QElapsedTimer m_sinceGrab;
    QTimer m_foldTimer;
};

// A styled scroll bar that can stand in for a scroll area's own bar of one orientation: it mirrors
// that bar's range, steps and value, drives its value back, hides the area's bar and reports
// whether anything can be scrolled.
#pragma once

#include <QPointer>
#include <QScrollBar>

#include "styles/orbstyleable.h"

class QAbstractScrollArea;

class OrbScrollBar : public QScrollBar, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    // What the bar does while its maximum equals its minimum.
    enum UnavailableMode {
        KeepVisible = 0,
        HideWhenUnavailable = 1,
        // Shows, but paints nothing.
        BlankWhenUnavailable = 2,
    };

    OrbScrollBar(int styleType, Qt::Orientation orientation, int unavailableMode = KeepVisible,
                 QWidget *parent = nullptr, bool noStyle = false);
    // Bound to the area's bar of that orientation.
    OrbScrollBar(int styleType, QAbstractScrollArea *area, Qt::Orientation orientation,
                 int unavailableMode = KeepVisible, QWidget *parent = nullptr,
                 bool noStyle = false);
    ~OrbScrollBar() override;

    // Mirrors the area's bar from now on; the area's own bar of that orientation is switched off.
    void bindToArea(QAbstractScrollArea *area);
    // The bound area's bar; null when unbound or once it is gone.
    QScrollBar *areaBar() const;
    int unavailableMode() const;
    bool isScrollAvailable() const;

    void applyStyle() override;

signals:
    // After every range change, also when the availability stayed the same.
    void scrollAvailableChanged(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void copyState(const QScrollBar *from);
    void onRangeChanged();

    QPointer<QScrollBar> m_areaBar;
    int m_unavailableMode;
};

// Turns a widget's disabled state into a smooth 0-to-1 progress that painters fade with. Mode 0 is
// driven by its owner only, mode 1 also follows the widget's enabled state, mode 2 in addition
// lets OrbWidgetStateAnimator follow focus and hover. Every progress change repaints the widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "styles/orbstyleable.h"

class OrbPropertyAnimator;

class OrbDisabledStateAnimator : public QObject, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)
    Q_PROPERTY(double disabledProgress READ disabledProgress WRITE setDisabledProgress NOTIFY
                       disabledProgressChanged)

public:
    explicit OrbDisabledStateAnimator(int mode, QObject *parent = nullptr);
    ~OrbDisabledStateAnimator() override;

    void setWidget(QWidget *widget);
    QWidget *widget() const;
    bool isAnimationEnabled() const;
    void setAnimationEnabled(bool enabled);

    void setDisabledState(bool disabled, bool animated);
    // The disabled target, whatever the progress has reached.
    bool isDisabled() const;
    double disabledProgress() const;
    void setDisabledProgress(double progress);
    bool isDisabledProgressNonZero() const;
    // 1 - disabledProgress x the disabled opacity factor.
    double opacity() const;
    // An explicit factor: theme changes no longer replace it.
    void setDisabledOpacity(double opacity);

    // Takes the disabled opacity and animation parameters of the current theme.
    void applyStyle() override;

signals:
    void disabledProgressChanged(double value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    int mode() const { return m_mode; }
    OrbPropertyAnimator *propertyAnimator() const { return m_propertyAnimator; }
    // Stores a progress; false when the value is (within 1e-12) the stored one, or NaN.
    static bool storeProgress(double &field, double value);
    void updateWidget();

private:
    int m_mode;
    QPointer<QWidget> m_widget;
    OrbPropertyAnimator *m_propertyAnimator;
    bool m_animationEnabled = true;
    bool m_disabled = false;
    bool m_disabledOpacitySet = false;
    double m_disabledOpacity = 0.0;
    double m_disabledProgress = 0.0;
};

// Mix-in that lets a widget appear and disappear with a fade (and optionally a slide) instead of
// jumping. A window fades through its window opacity, any other widget through an
// OrbGraphicsOpacityEffect. The widget is shown as soon as a fade-in starts and hidden when a
// fade-out reaches zero.
#pragma once

#include <QPointer>
#include <QWidget>

class OrbVisibilityAnimatable
{
public:
    class VisibilityAnimator;

    explicit OrbVisibilityAnimatable(QWidget *widget);
    virtual ~OrbVisibilityAnimatable();

    OrbVisibilityAnimatable(const OrbVisibilityAnimatable &) = delete;
    OrbVisibilityAnimatable &operator=(const OrbVisibilityAnimatable &) = delete;

    virtual void setVisibleAnimated(bool visible, bool animated);
    // Called after a fade-in has finished.
    virtual void visibilityAnimationFinished();

    void showAnimated();
    void hideAnimated();
    // Not for windows.
    void setSlideParams(Qt::Edge edge, int distance);

private:
    void ensureAnimator();

    QPointer<QWidget> m_widget;
    QPointer<VisibilityAnimator> m_animator;
};

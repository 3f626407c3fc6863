// The framework's one button: push button, toggle, tab, list item, swatch, slider handle. What it
// shows is drawn by the button painter with the theme's values for its style type; the button
// decides the interaction. clicked() and toggled() arrive one event-loop turn after the release
// or the change, never from inside the handler or the setter.
#pragma once

#include <memory>

#include "painting/orbbuttonpainter.h"
#include "styles/orbstyleable.h"
#include "widgets/orbwidget.h"

class OrbExclusiveButtonGroup;
class OrbPaintContext;
class OrbWidgetStateAnimator;

class OrbButton : public OrbWidget, public OrbButtonPainter, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable OrbButtonPainter)

public:
    // The icon is looked up with the icon provider.
    OrbButton(int styleType, const QString &iconName, QWidget *parent = nullptr,
              bool noStyle = false);
    explicit OrbButton(int styleType, QWidget *parent = nullptr, bool noStyle = false);
    ~OrbButton() override;

    // Turning it off clears the check without a toggled().
    void setCheckable(bool checkable);
    bool isCheckable() const;
    void setChecked(bool checked);
    // No toggled(); the group is told at once, marked silent.
    void setCheckedSilently(bool checked);
    bool isChecked() const;
    // A checked button the user cannot uncheck.
    void setCheckLocked(bool locked);
    // A checkable button also clicks, and a locked checked one still takes presses.
    void setClickableWhenChecked(bool clickable);
    // Presses, releases and moves pass through to the parent.
    void setIgnoreMouseEvents(bool ignore);
    // While held, the button shows hovered and pressed wherever the pointer is.
    void setPressedWhileHeld(bool on);
    void setButtonGroup(OrbExclusiveButtonGroup *group);

    bool isDown() const;
    bool isHovered() const;
    OrbWidgetStateAnimator *stateAnimator() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

    // Both bases name these; the widget's are meant, and the painter's setFont overload stays.
    using OrbButtonPainter::setFont;
    using OrbWidget::geometryChanged;
    using QWidget::font;
    using QWidget::setFont;
    using QWidget::update;

signals:
    void clicked();
    void toggled(bool checked);
    void hovered();
    void leaved();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Frame and contents; derived buttons paint other content here.
    virtual void paintButton(OrbPaintContext &context);
    void geometryInvalidated() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

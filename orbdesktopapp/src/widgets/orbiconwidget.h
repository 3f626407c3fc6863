// One icon at a given size and alignment, optionally clipped to rounded corners, at 70 % opacity
// when disabled.
#pragma once

#include <memory>

#include "widgets/orbwidget.h"

class OrbIcon;

class OrbIconWidget : public OrbWidget
{
public:
    explicit OrbIconWidget(QWidget *parent = nullptr);
    OrbIconWidget(const char *iconName, QWidget *parent = nullptr);
    ~OrbIconWidget() override;

    OrbIcon *icon() const;
    // From the icon provider; an unknown name gives its null icon.
    void setIcon(const QString &name);
    void setIcon(const char *name);
    void setAlignment(Qt::Alignment alignment);
    // An invalid size draws the icon at its natural size.
    void setIconSize(const QSize &size);
    // 0 draws without clipping.
    void setCornerRadius(int radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

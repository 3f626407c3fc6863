// The caption row of a framework window: application icon, two containers for the
// application's own widgets, a plain-text title kept centred over the whole bar, and the
// minimize, maximize, restore and close buttons. Its empty area is the window's caption.
#pragma once

#include <memory>

#include "widgets/orbframe.h"

class QHBoxLayout;
class QLabel;
class OrbButton;

class OrbTitleBar : public OrbFrame
{
public:
    enum Button { Minimize = 1, Maximize = 2, Close = 4 };

    explicit OrbTitleBar(QWidget *window);
    ~OrbTitleBar() override;

    QLabel *appIcon() const;
    QLabel *titleLabel() const;
    QHBoxLayout *titleLayout() const;
    QHBoxLayout *rightWidgetsLayout() const;
    // Minimize, Maximize or Close; null for anything else, the restore button included.
    OrbButton *button(int which) const;
    // ORed Button values.
    void setButtons(int mask);
    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

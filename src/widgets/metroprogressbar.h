// A progress bar whose busy state (maximum equal to minimum) is a row of dots sliding across.
#pragma once

#include <memory>

#include <QProgressBar>

class MetroProgressBar : public QProgressBar
{
public:
    explicit MetroProgressBar(QWidget *parent = nullptr);
    ~MetroProgressBar() override;

    void setColor(const QColor &color);
    // Also fixes the bar's height to the dots' diameter.
    void setDotRadius(double radius);
    // Whether the busy animation is running.
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

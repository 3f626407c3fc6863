// A widget that counts the Enter and Leave events it receives.
#pragma once

#include <QEvent>
#include <QWidget>

class HoverCounter : public QWidget
{
public:
    using QWidget::QWidget;

    int enters = 0;
    int leaves = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            ++enters;
        else if (event->type() == QEvent::Leave)
            ++leaves;
        return QWidget::event(event);
    }
};

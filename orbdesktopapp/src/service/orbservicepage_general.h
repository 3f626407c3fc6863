// The service page that follows the application's focus, active windows and mouse, with a button
// that crashes the process for the crash reporting.
#pragma once

#include "service/orbservicepage.h"

class OrbServicePage_General : public OrbServicePage
{
    Q_OBJECT

public:
    explicit OrbServicePage_General(QWidget *parent = nullptr);
    ~OrbServicePage_General() override;

protected:
    // Hooks for an application's own rows: after each mouse move, after each timer tick.
    virtual void mouseMoved(const QPoint &cursorPos);
    virtual void timerTicked();

private:
    OrbLabel *addValueRow(const QString &title);
};

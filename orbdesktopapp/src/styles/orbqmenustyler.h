// Styles the plain QMenus that Qt widgets create for themselves (context menus of line edits,
// spin boxes and scroll bars): watches the target for new child widgets and gives each QMenu the
// theme's menu look on the next event-loop turn, once the menu is fully constructed.
#pragma once

#include <QObject>

class OrbQMenuStyler : public QObject
{
public:
    // The styler is a child of the target.
    OrbQMenuStyler(QObject *target, int styleType);

    int styleType() const { return m_styleType; }
    void setStyleType(int styleType) { m_styleType = styleType; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_styleType;
};

// Mix-in of framework input widgets whose focus a press outside them may take away; such a
// widget's owner puts an OrbClearFocusOnClickFilter on it.
#pragma once

#include <QPointer>

class OrbClearFocusOnClickFilter;
class QWidget;

class OrbCanClearFocusOnClickOutside
{
public:
    explicit OrbCanClearFocusOnClickOutside(QWidget *widget);
    virtual ~OrbCanClearFocusOnClickOutside();

private:
    QPointer<QWidget> m_widget;
    QPointer<OrbClearFocusOnClickFilter> m_clearFocusFilter;
};

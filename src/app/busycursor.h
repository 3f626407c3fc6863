// The wait cursor while an operation keeps the window busy. The operation may hand it on to the
// widget that shows its result: it then stays up until that widget has painted, so the user sees
// the work go on until the result is on screen.
#pragma once

class QWidget;

class BusyCursor
{
public:
    BusyCursor();
    // Takes the cursor down unless it was handed on.
    ~BusyCursor();

    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Keeps the cursor up until the widget's next paint has ended. A widget that is not shown
    // paints nothing: the cursor then goes with this object.
    void keepUntilPainted(QWidget *widget);

private:
    bool m_handedOn = false;
};

#include "app/busycursor.h"

#include <QEvent>
#include <QWidget>

#include "orbui.h"

namespace {

void busyCursorHide()
{
    if (OrbUi *ui = OrbUi::instance())
        ui->hideWaitCursor();
}

// Takes the cursor down once the widget's next paint is through: the paint event passes first and
// the watch goes when the event loop next deletes, or with the widget.
class BusyCursorPaintWatch : public QObject
{
public:
    explicit BusyCursorPaintWatch(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
        widget->update();
    }
    ~BusyCursorPaintWatch() override { busyCursorHide(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            deleteLater();
        return false;
    }
};

} // namespace

BusyCursor::BusyCursor()
{
    if (OrbUi *ui = OrbUi::instance())
        ui->showWaitCursor();
}

BusyCursor::~BusyCursor()
{
    if (!m_handedOn)
        busyCursorHide();
}

void BusyCursor::keepUntilPainted(QWidget *widget)
{
    if (m_handedOn || !widget || !widget->isVisible())
        return;
    new BusyCursorPaintWatch(widget);
    m_handedOn = true;
}

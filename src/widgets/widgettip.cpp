/*
 * Shows one frameless tooltip window centred under a widget, holding the widget's tooltip text
 * and, when the widget's "Shortcut" property names a hotkey, that hotkey's text. Each new tip
 * deletes the one before it and records itself in a file-level pointer, which its destructor
 * clears, so currentTip() gives the newest live tip. The tip filters events for the whole
 * application: a Leave anywhere starts a 300 ms timer, and a wheel event or the timer's expiry
 * closes the tip and schedules its deletion. showForWidget fills and places the tip after
 * construction.
 */
#include "widgets/widgettip.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTimerEvent>

#include "core/hotkey.h"
#include "theme/style.h"
#include "widgets/orblabel.h"

namespace {

constexpr int kCloseDelayMs = 300;

// Set by the constructor and cleared only by the destructor of the tip it points to.
WidgetTip *s_currentTip = nullptr;

} // namespace

WidgetTip::WidgetTip(int styleType, QWidget *parent, bool noStyle, const QString &objectName)
    : OrbWindow(styleType, WindowParams(), parent, Custom_D2D_Compatible, noStyle, objectName)
{
    // A tooltip for the window system, typed before the native window exists: no window manager
    // takes it in or gives it the keyboard, which stays with the window under it.
    overrideWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::ToolTip |
                        Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Deleting the older tip runs its destructor first, which nulls this pointer; it is then set
    // to the new tip. On the first tip this deletes null and does nothing.
    delete s_currentTip;
    s_currentTip = this;

    // An existing horizontal layout on the central widget is reused. Otherwise a new one with zero
    // margins is made.
    auto *layout = qobject_cast<QHBoxLayout *>(centralWidget()->layout());
    if (!layout) {
        layout = new QHBoxLayout(centralWidget());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->setSpacing(8);
    m_textLabel = new OrbLabel(Style::WT_Label_TipText, this);
    // Long tooltips wrap instead of growing a window wider than any screen.
    m_textLabel->setWordWrap(true);
    m_shortcutLabel = new OrbLabel(Style::WT_Label_TipHotKey, this);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_shortcutLabel);

    // Installed on the application so that Leave and Wheel events of any object reach eventFilter.
    QCoreApplication::instance()->installEventFilter(this);
    setObjectName(QStringLiteral("WidgetTip"));
}

WidgetTip::~WidgetTip()
{
    // The check keeps a newer tip registered when an older one is destroyed later.
    if (s_currentTip == this)
        s_currentTip = nullptr;
    m_closeTimer.stop();
}

WidgetTip *WidgetTip::currentTip()
{
    return s_currentTip;
}

void WidgetTip::showForWidget(QWidget *widget)
{
    // A repeated call for the same widget leaves the shown tip and a running close timer
    // untouched. A widget that has been destroyed reads as null here.
    if (widget == m_currentWidget)
        return;
    hide();
    m_closeTimer.stop();
    m_currentWidget = widget;
    const QString text = widget ? widget->toolTip() : QString();
    // A widget without tooltip text leaves the tip hidden but remembered, so a repeated call for
    // it stays a no-op.
    if (text.isEmpty())
        return;

    m_textLabel->setText(text);
    bool ok = false;
    // A missing or non-integer property leaves ok false, which gives hotkey 0 and hides the
    // shortcut label.
    const int id = widget->property("Shortcut").toInt(&ok);
    const int hotkey = ok ? hotkeyById(id).id : 0;
    m_shortcutLabel->setText(hotkeyText(hotkey));
    m_shortcutLabel->setVisible(hotkey != 0);
    show();

    const QSize hint = sizeHint();
    const QRect area = widget->rect();
    // The tip is centred on the widget: a centre at global x 500 with a 120 px hint gives x 440.
    // Its top sits on the widget's bottom pixel row.
    const int x = int(widget->mapToGlobal(area.center()).x() - hint.width() * 0.5);
    const int y = widget->mapToGlobal(QPoint(0, area.bottom())).y();
    setFixedSize(hint);
    setGeometry(x, y, hint.width(), hint.height());
}

bool WidgetTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // A Leave that arrives while the timer runs does not restart it, so the 300 ms count from
        // the first Leave.
        if (!m_closeTimer.isActive())
            m_closeTimer.start(kCloseDelayMs, this);
        break;
    case QEvent::Wheel:
        closeLater();
        break;
    default:
        break;
    }
    Q_UNUSED(watched)
    return false;
}

void WidgetTip::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_closeTimer.timerId())
        closeLater();
    else
        OrbWindow::timerEvent(event);
}

void WidgetTip::closeLater()
{
    // Stopping first prevents a pending timer event. deleteLater defers deletion until the current
    // event, possibly still inside eventFilter, is handled.
    m_closeTimer.stop();
    close();
    deleteLater();
}

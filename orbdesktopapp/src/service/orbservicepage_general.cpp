/*
 * Builds a diagnostics form whose value rows follow the application's active, modal and popup
 * widgets, its focus changes and the cursor. A 500 ms timer polls the active widgets. The
 * application's focus signals and a global mouse watcher push their changes. After each tick and
 * each move, the virtual hooks timerTicked and mouseMoved run so a subclass can update rows of its
 * own. The first row holds a button that raises SIGSEGV.
 */
#include "service/orbservicepage_general.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <csignal>

#include "eventfilters/orbglobalmousewatcher.h"
#include "styles/orbstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {

// Prints both coordinates in bold with up to six significant digits ('g', 6); for example, (1920,
// 1080) gives [<b>1920</b>; <b>1080</b>].
QString cursorPosText(double x, double y)
{
    return QStringLiteral("[<b>%1</b>; <b>%2</b>]").arg(x, 0, 'g', 6).arg(y, 0, 'g', 6);
}

} // namespace

OrbServicePage_General::OrbServicePage_General(QWidget *parent)
    : OrbServicePage(parent)
{
    setObjectName(QStringLiteral("General"));

    // The empty QWidget fills the form's value column, so the button stands alone in its row.
    OrbButton *crash = addButton(nullptr, QStringLiteral("Crash me!"), [] { std::raise(SIGSEGV); });
    form()->addRow(crash, new QWidget);

    OrbLabel *activeWindow = addValueRow(QStringLiteral("qApp->activeWindow():"));
    OrbLabel *modalWidget = addValueRow(QStringLiteral("qApp->activeModalWidget():"));
    OrbLabel *popupWidget = addValueRow(QStringLiteral("qApp->activePopupWidget():"));
    // Every 500 ms the three active-widget labels are refreshed and then timerTicked runs; the
    // timer is a child of the page, and the page is the connection's context.
    auto *timer = new QTimer(this);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, [=] {
        activeWindow->setText(objectDescription(QApplication::activeWindow()));
        modalWidget->setText(objectDescription(QApplication::activeModalWidget()));
        popupWidget->setText(objectDescription(QApplication::activePopupWidget()));
        timerTicked();
    });
    timer->start();

    // The signals come from the application, which outlives the labels.
    QPointer<OrbLabel> focusObject = addValueRow(QStringLiteral("qApp->focusObjectChanged():"));
    // A deleted label turns the QPointer null, so a focus signal that arrives later writes
    // nothing.
    connect(qApp, &QGuiApplication::focusObjectChanged, this, [focusObject](QObject *object) {
        if (focusObject)
            focusObject->setText(objectDescription(object));
    });
    QPointer<OrbLabel> focusWindow = addValueRow(QStringLiteral("qApp->focusWindowChanged():"));
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [focusWindow](QWindow *window) {
        if (focusWindow)
            focusWindow->setText(objectDescription(window));
    });
    QPointer<OrbLabel> focus = addValueRow(QStringLiteral("qApp->focusChanged():"));
    // The widget that gained focus is shown in bold, followed by the one that lost it.
    connect(qApp, &QApplication::focusChanged, this, [focus](QWidget *old, QWidget *now) {
        if (focus)
            focus->setText(QStringLiteral("<b>%1</b>, previous: %2")
                                   .arg(objectDescription(now), objectDescription(old)));
    });

    OrbLabel *rawPos = addValueRow(QStringLiteral("GetCursorPos():"));
    OrbLabel *cursorPos = addValueRow(QStringLiteral("QCursor::pos():"));
    OrbLabel *underMouse = addValueRow(QStringLiteral("qApp->widgetUnderMouse():"));
    // Each reported move shows the watcher's raw point, Qt's cursor position and the widget at
    // that position, then calls mouseMoved with Qt's position, not the raw one.
    auto *watcher = new OrbGlobalMouseWatcher(this);
    connect(watcher, &OrbGlobalMouseWatcher::mouseMoved, this, [=](QPoint raw) {
        const QPoint pos = QCursor::pos();
        rawPos->setText(cursorPosText(raw.x(), raw.y()));
        cursorPos->setText(cursorPosText(pos.x(), pos.y()));
        underMouse->setText(objectDescription(QApplication::widgetAt(pos)));
        mouseMoved(pos);
    });
}

OrbServicePage_General::~OrbServicePage_General() = default;

// The base page adds nothing on mouse moves or timer ticks; both hooks exist for subclasses.
void OrbServicePage_General::mouseMoved(const QPoint &) {}

void OrbServicePage_General::timerTicked() {}

// Appends a row made of a title and an empty default-styled label, and returns that label for the
// caller to update.
OrbLabel *OrbServicePage_General::addValueRow(const QString &title)
{
    auto *value = new OrbLabel(OrbStyle::WT_Label_Default);
    form()->addRow(titleLabel(title), value);
    return value;
}

#include "support/showntext.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString shownText(const QString &text, Qt::TextFormat format)
{
    const bool rich =
            format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

namespace {

// A hidden tip lingers a moment, still visible and holding its text; false when it stays.
bool hideToolTip()
{
    QToolTip::hideText();
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); });
}

// Asks the widget for its tooltip as the pointer resting on its centre does; whether one shows.
bool requestToolTip(QWidget *widget)
{
    if (!hideToolTip())
        return false;
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible();
}

QWidget *shownTopLevel(const char *className)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->inherits(className))
            return window;
    }
    return nullptr;
}

} // namespace

QString shownToolTip(QWidget *widget)
{
    if (!hideToolTip())
        return QStringLiteral("(an earlier tooltip stays)");
    const QString shown = requestToolTip(widget) ? shownText(QToolTip::text()) : QString();
    QToolTip::hideText();
    return shown;
}

QWidget *showToolTip(QWidget *widget)
{
    if (!requestToolTip(widget))
        return nullptr;
    // Qt fades a tip in through a window of its own that blends it with the screen.
    if (!QTest::qWaitFor([] { return !shownTopLevel("QAlphaWidget"); }))
        return nullptr;
    QWidget *tip = shownTopLevel("QTipLabel");
    return tip && QTest::qWaitForWindowExposed(tip) ? tip : nullptr;
}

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

} // namespace

QString shownToolTip(QWidget *widget)
{
    if (!hideToolTip())
        return QStringLiteral("(an earlier tooltip stays)");
    const QPoint centre = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    const QString shown = QToolTip::isVisible() ? shownText(QToolTip::text()) : QString();
    QToolTip::hideText();
    return shown;
}

#include "utils/orbtooltiputils.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

namespace {

// As wide as Qt lets a tooltip's text grow, with a column to spare on each side of the screen.
int toolTipLineWidth(const QFontMetrics &metrics, const QWidget *widget)
{
    const int column = metrics.horizontalAdvance(QLatin1Char('x'));
    int width = 80 * column;
    const QScreen *screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen)
        width = qMin(width, screen->availableGeometry().width() - 2 * column);
    return qMax(width, column);
}

} // namespace

QString OrbUtils::plainTextToolTip(const QString &text, const QWidget *widget)
{
    if (text.isEmpty())
        return QString();
    const QFont font = QToolTip::font();
    const int width = toolTipLineWidth(QFontMetrics(font), widget);
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString shown = text.mid(line.textStart(), line.textLength());
        if (shown.endsWith(QLatin1Char('\n')))
            shown.chop(1);
        lines.append(shown.toHtmlEscaped());
    }
    layout.endLayout();
    // Each line as laid out here: Qt would squeeze a text into a narrow block between any two
    // words, yet leave a word longer than that on one line past the screen's edge.
    return QLatin1String("<p style=\"white-space:pre\">") + lines.join(QLatin1String("<br>")) +
           QLatin1String("</p>");
}

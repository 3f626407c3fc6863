// The text a person sees of a label's or a tooltip's text: Qt reads a text that looks like
// markup as markup unless the label is told otherwise.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

QString shownText(const QString &text, Qt::TextFormat format = Qt::AutoText);
// What the widget's tooltip shows while the pointer rests on its centre; empty when none shows.
QString shownToolTip(QWidget *widget);
// Shows the widget's tooltip as the pointer resting on its centre does and waits until it has
// faded in and is exposed; the tip's window, null when none shows. QToolTip::hideText hides it.
QWidget *showToolTip(QWidget *widget);

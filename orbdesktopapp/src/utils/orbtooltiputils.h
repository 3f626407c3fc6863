// Tooltips of plain texts such as file names and paths: shown as typed, never read as markup,
// and never wider than the screen.
#pragma once

#include <QString>

class QWidget;

namespace OrbUtils {

// The tooltip showing the text on one line while it fits a tooltip's line: eighty columns of the
// tooltip font, less on a narrow screen. A longer text is broken into lines between words, and
// anywhere in a word longer than a line. The screen is the widget's, the primary screen without
// a widget.
QString plainTextToolTip(const QString &text, const QWidget *widget = nullptr);

} // namespace OrbUtils

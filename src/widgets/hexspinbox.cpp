/*
 * Shows a value from 0 to 0xFFFFFF as six upper-case hex digits, and on input rewrites the text as
 * "#" plus the typed digits in upper case, moving the cursor with them; valueFromText drops the
 * "#" again before parsing.
 */
#include "widgets/hexspinbox.h"
#include "theme/style.h"

namespace {

bool isHexDigits(const QString &text)
{
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}
} // namespace

HexSpinBox::HexSpinBox(QWidget *parent)
    : OrbSpinBox(Style::WT_SpinBox_ColorDialog, parent)
{
    setRange(0, 0xFFFFFF);
}

QString HexSpinBox::textFromValue(int value) const
{
    // Zero-padded to six: 255 gives "0000FF".
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

QValidator::State HexSpinBox::validate(QString &text, int &pos) const
{
    QString s = text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    if (s.startsWith(QLatin1String("0x")))
        s.remove(0, 2);
    const QString trimmed = s.trimmed();
    // What goes before the digits: the cursor keeps its place among them.
    const int prefix = text.size() - s.size() + s.indexOf(trimmed);
    s = trimmed;
    if (s.isEmpty()) {
        pos = qBound(0, pos, text.size());
        return QValidator::Intermediate;
    }
    text = QLatin1Char('#') + s.toUpper();
    // The cursor moves back by what was removed and forward by one for the added "#": in "0x ff"
    // with the cursor at 5, prefix is 3 and the cursor lands at 3, after "#FF".
    pos = qBound(0, pos - prefix + 1, text.size());
    // Digits only: QString::toUInt would also take a sign. Below 0x1000000 means at most six
    // digits after the leading zeros.
    if (!isHexDigits(s))
        return QValidator::Invalid;
    int first = 0;
    // Leading zeros do not count, but the last digit always stays: "0001A2B3C" counts six digits
    // and is accepted, "1000000" counts seven and is refused.
    while (first < s.size() - 1 && s.at(first) == QLatin1Char('0'))
        ++first;
    return s.size() - first <= 6 ? QValidator::Acceptable : QValidator::Invalid;
}

int HexSpinBox::valueFromText(const QString &text) const
{
    QString s = text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    return s.toInt(nullptr, 16);
}

#include "app/shownpath.h"

namespace {

// The mark of an ellipsis where the middle of a long path was left out.
constexpr ushort shownPathEllipsis = 0x2026;
// Marks for a line break and a tab that the fonts of a desktop have, unlike Unicode's pictures of
// the control characters; any other control character shows as the replacement character.
constexpr ushort shownPathLineBreak = 0x21B5;
constexpr ushort shownPathTab = 0x2192;

// The path's middle left out, never splitting a character written as two code units.
QString shownPathCut(const QString &path)
{
    if (path.size() <= ShownPath::maxLength)
        return path;
    const int keep = (ShownPath::maxLength - 1) / 2;
    int head = keep;
    if (path.at(head - 1).isHighSurrogate())
        --head;
    int tail = path.size() - keep;
    if (path.at(tail).isLowSurrogate())
        ++tail;
    return path.left(head) + QChar(shownPathEllipsis) + path.mid(tail);
}

} // namespace

QString ShownPath::of(const QString &path)
{
    QString shown = shownPathCut(path);
    for (QChar &c : shown) {
        const ushort code = c.unicode();
        if (code == '\n' || code == '\r' || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QChar(shownPathLineBreak);
        else if (code == '\t')
            c = QChar(shownPathTab);
        else if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

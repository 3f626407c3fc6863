#include "app/shownpath.h"

namespace {

// The mark of an ellipsis where the middle of a long path was left out.
constexpr ushort shownPathEllipsis = 0x2026;
// Unicode's pictures of the C0 control characters ("␊" for a line break) and of DEL.
constexpr ushort shownPathControlPictures = 0x2400;
constexpr ushort shownPathDeletePicture = 0x2421;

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
        if (code < 0x20) {
            c = QChar(ushort(shownPathControlPictures + code));
        } else if (code == 0x7f) {
            c = QChar(shownPathDeletePicture);
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
                   c.category() == QChar::Separator_Paragraph) {
            // The other control characters and the line and paragraph separators, which would
            // break the line too.
            c = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

#include "support/showntext.h"

#include <QTextDocument>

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

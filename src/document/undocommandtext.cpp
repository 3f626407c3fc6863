/*
 * Gives undo commands their text and log line. The log gets the text simplified, with tabs and
 * newlines folded into single spaces, while the command keeps the raw text.
 */
#include "document/undocommandtext.h"

#include <QDebug>
#include <QUndoCommand>

#include "core/variantprinter.h"
#include "document/docobject.h"

void applyUndoCommandText(QUndoCommand *command, const QString &text)
{
    qInfo() << text.simplified();
    command->setText(text);
}

QString undoPropertiesDump(const DocObject *object)
{
    QString dump = QStringLiteral("\t Properties{");
    // A null object gives just "\t Properties{}".
    if (object) {
        // QHash has no fixed order, so the keys may appear in any order in the dump.
        const QHash<QLatin1String, QVariant> properties = object->properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            dump += QLatin1String("   ") + it.key() + QLatin1String(": ") +
                    variantToString(it.value());
    }
    return dump + QLatin1Char('}');
}

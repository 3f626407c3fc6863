// The shared text and log line of the undo commands.
#pragma once

#include <QString>

class DocObject;
class QUndoCommand;

// Logs the text at info level as one line and makes it the command's text. The text is data,
// never a format: object names in it come from file names.
void applyUndoCommandText(QUndoCommand *command, const QString &text);

// "\t Properties{" followed by "   key: value" for every property of the object, then "}".
QString undoPropertiesDump(const DocObject *object);

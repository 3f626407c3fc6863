// The questions and messages around moving a library picture to the trash, and the move itself.
// The library page and the editor footer connect them to the UI controller; a removal nobody
// confirmed never happens.
#pragma once

#include <QString>
#include <functional>

class RemoveFilePrompts
{
public:
    // True when the user agrees to move the file at the path to the trash.
    std::function<bool(const QString &path)> askRemoveFile;
    std::function<void(const QString &path)> showFileNotFoundError;
    std::function<void(const QString &errorText)> showDeleteFileError;

    // The questions and messages of the UI controller; without the controller nothing is
    // confirmed and nothing is shown.
    static RemoveFilePrompts throughUi();

    // Moves the file to the trash after the confirmation, inside a trace scope named after the
    // caller. False when the file is missing, the user declines or the move fails; the missing
    // file and the failure are reported through the messages above.
    bool moveToTrash(const QString &path, const char *scopeName) const;
};

// Our hidden file of a new picture the user has not saved yet. Every DocumentFile that names it
// shares it: the document, the collage's picture side waiting off the canvas, a flattening whose
// undo gives the picture its file back. The file is removed when the last of them lets go, so
// that nothing returns to a file that is gone; saved into, it becomes the user's and stays.
#pragma once

#include <QString>

class TemporaryPictureFile
{
public:
    explicit TemporaryPictureFile(const QString &path);
    ~TemporaryPictureFile();

    TemporaryPictureFile(const TemporaryPictureFile &) = delete;
    TemporaryPictureFile &operator=(const TemporaryPictureFile &) = delete;

    // False once kept or removed.
    bool isOurs() const;
    // The picture was saved into this very file.
    void keep();
    // Removes the file at once, for when nothing will return to it: the program ends.
    void remove();

private:
    const QString m_path;
    bool m_ours = true;
};

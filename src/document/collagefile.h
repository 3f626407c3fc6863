// The file the document edits on either side of a collage. A collage saved under a name of its
// own edits that file while it is shown; when it leaves the canvas the picture gets its own file
// back, and the collage's file waits for the collage's return until the collage ends.
#pragma once

#include <optional>

#include "document/document.h"

class CollageFile
{
public:
    explicit CollageFile(Document *document);

    // The collage came onto the canvas or left it: the document takes the file of the side now
    // shown.
    void setShown(bool shown);
    // The collage was given up; one laid out anew starts from the picture's file.
    void endCollage();
    // A new picture: no collage, nothing waiting.
    void reset();

    DocumentFile pictureFile() const;
    void setPictureFile(const DocumentFile &file);

private:
    Document *const q;
    bool m_shown = false;
    // The file of the side off the canvas, once the collage was shown.
    std::optional<DocumentFile> m_waiting;
};

// How a picture file comes into the document, whatever brings it in: opening it, adding it as an
// image, putting it in a collage cell, taking it as a background (a picture pasted as data comes
// in through core/pastedpicture.h). The editor's acceptance rule reads it
// (core/imageacceptance.h). A picture whose data is damaged or incomplete still comes in with the
// part that could be read, and the user is told once, in the words and with the log line the
// viewer uses (reportDamagedPicture). GUI thread only: the warning is a modal box.
#pragma once

#include <QImage>
#include <QString>

namespace PictureFileIntake {

// The picture in the file; null on refusal, with the reason in error when given. A damaged one
// is warned of before it is returned.
QImage read(const QString &path, QString *error = nullptr);

} // namespace PictureFileIntake

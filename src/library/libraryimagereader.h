// Opens one picture file for the library's background loader. Only the named regular file is read:
// never a sibling that the name plus a suffix would find, nor a pipe or device that would block the
// loading thread. A picture declaring more pixels than the program accepts is refused before
// anything is decoded.
#pragma once

#include <QFile>
#include <QImageReader>
#include <QSize>

class LibraryImageReader
{
public:
    explicit LibraryImageReader(const QString &path);

    LibraryImageReader(const LibraryImageReader &) = delete;
    LibraryImageReader &operator=(const LibraryImageReader &) = delete;

    // The reader of the file, or null when the file is refused.
    QImageReader *reader() { return m_accepted ? &m_reader : nullptr; }
    // The size the file declares, as the picture is shown: turned a quarter when the file's
    // orientation stands it on its side (90 or 270 degrees). Also given when the file is refused
    // for its size; -1 x -1 when it could not be opened or tells no size.
    QSize shownSize() const { return m_shownSize; }

    // The size fitted into the box with its proportions kept, at least one pixel each way, so a
    // sliver of a picture still gives an image.
    static QSize fitted(const QSize &size, const QSize &box);

private:
    QFile m_file;
    QImageReader m_reader;
    QSize m_shownSize{-1, -1};
    bool m_accepted = false;
};

/*
 * Opens one picture file and reads its declared size before deciding whether the reader may be
 * handed out.
 */
#include "library/libraryimagereader.h"

#include <QFileInfo>

#include "core/picturelimit.h"

LibraryImageReader::LibraryImageReader(const QString &path)
    : m_file(path)
{
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return;
    // An open file is handed over, so the reader never tries other names.
    m_reader.setDevice(&m_file);
    const QSize size = m_reader.size();
    if (size.isValid()) {
        // Every quarter-turn transformation includes the Rotate90 flag, 270 degrees as well.
        const bool sideways =
                m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        m_shownSize = sideways ? size.transposed() : size;
    }
    m_accepted = !exceedsPictureLimit(size);
}

QSize LibraryImageReader::fitted(const QSize &size, const QSize &box)
{
    // 4000 x 10 fitted into 200 x 200 scales to 200 x 0, which is raised to 200 x 1.
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

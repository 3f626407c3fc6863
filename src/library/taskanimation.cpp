/*
 * Decodes every frame of an animation on a pool thread. The decode size shrinks to fit 720 x 720
 * only when the picture is larger in either dimension. Frames are read until a null image or the
 * byte cap, then the frames and delays are emitted with the path.
 */
#include "library/taskanimation.h"

#include "library/libraryimagereader.h"

TaskAnimation::TaskAnimation(const QString &path)
    : m_path(path)
{}

void TaskAnimation::run()
{
    LibraryImageReader file(m_path);
    if (QImageReader *reader = file.reader()) {
        reader->setAutoTransform(true);
        const QSize box(720, 720);
        const QSize size = reader->size();
        if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
            reader->setScaledSize(LibraryImageReader::fitted(size, box));
        qint64 bytes = 0;
        for (;;) {
            const QImage frame = reader->read();
            if (frame.isNull())
                break;
            bytes += frame.sizeInBytes();
            // The frame that crosses the cap is dropped as well, so the frames kept never total
            // more than maxFrameBytes.
            if (bytes > maxFrameBytes)
                break;
            // Read right after the frame: the reader then tells how long that frame stays.
            const int delay = reader->nextImageDelay();
            m_animation.frames.append(frame);
            m_animation.delays.append(delay > shortestDelay ? delay : defaultDelay);
        }
    }
    emit finish(m_animation, m_path);
}

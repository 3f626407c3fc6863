// Decodes every frame of an animated picture, at most 720 x 720, on the loader's pool.
#pragma once

#include <QObject>
#include <QRunnable>

#include "library/imageanimation.h"

class TaskAnimation : public QObject, public QRunnable
{
    Q_OBJECT

public:
    explicit TaskAnimation(const QString &path);

    void run() override;

    // Decoding stops before the frames would hold more than this; what was read still plays.
    static constexpr qint64 maxFrameBytes = qint64(512) * 1024 * 1024;
    // Delays up to this many milliseconds play at the default pace instead of as fast as possible.
    static constexpr int shortestDelay = 10;
    static constexpr int defaultDelay = 100;

signals:
    void finish(const ImageAnimation &animation, const QString &path);

private:
    const QString m_path;
    ImageAnimation m_animation;
};

// The decoded frames of an animated picture with the delay after each frame.
#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>

struct ImageAnimation
{
    QList<QImage> frames;
    QList<int> delays; // milliseconds, one per frame

    bool isEmpty() const { return frames.isEmpty(); }
};

Q_DECLARE_METATYPE(ImageAnimation)

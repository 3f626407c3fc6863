// JPEG files laid out as cameras and tools write them, which Qt's writer cannot: restart markers,
// a scan for each component, arithmetic coding, zero padding before the restart markers; and the
// cuts that leave whole scans.
#pragma once

#include <QByteArray>
#include <QImage>

namespace JpegVariants {

enum class Coding {
    Interleaved,      // one scan of all components, as cameras write
    ScanPerComponent, // a sequential scan for each component
    Progressive,
    Arithmetic, // one interleaved scan, arithmetic coded
};

// The image written by the JPEG library itself at quality 90, with a restart marker after every
// restartRows rows of blocks (none for 0). Empty when the library refuses.
QByteArray written(const QImage &image, Coding coding, int restartRows = 0);

// The JPEG with the bytes put in before each of its restart markers.
QByteArray beforeRestarts(const QByteArray &jpeg, const QByteArray &bytes);

// The JPEG cut right before its nth scan (from 1): the scans before it are whole, the rest is
// missing. Empty when it has fewer scans.
QByteArray cutBeforeScan(const QByteArray &jpeg, int scan);

} // namespace JpegVariants

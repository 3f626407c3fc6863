// Helpers for tests that compare pictures or write PNG files by hand.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

namespace TestPictures {

// Largest difference of any channel, both images read as straight ARGB; 256 when the sizes differ.
int largestDifference(const QImage &a, const QImage &b);

// Mean difference over every channel of every pixel, both images read as straight ARGB; 256 when
// the sizes differ.
double meanDifference(const QImage &a, const QImage &b);

// A photo-like scene with hard edges: a gradient sky, two bars, a disc and a soft glow, opaque.
QImage edgedScene(const QSize &size);

// A picture in four quarters of distinct colours, so that a check can tell which part of it a
// pixel shows: quarter 0 is the top left, 1 the top right, 2 the bottom left, 3 the bottom right.
// An odd side gives the extra row or column to the bottom or right quarters.
QImage quartered(const QSize &size);
QColor quarterColour(int quarter);
QPointF quarterCentre(const QRectF &rect, int quarter);

// The index of the colour nearest the pixel, all four channels counted, the pixel read as
// straight ARGB.
int nearestColour(QRgb pixel, const QList<QColor> &colours);

// The CRC-32 that closes a PNG chunk, computed over its type and data.
quint32 pngCrc32(const QByteArray &bytes);

// The picture encoded in the format, as a file of that format would hold it; quality as
// QImage::save takes it.
QByteArray encoded(const QImage &picture, const char *format = "PNG", int quality = -1);

// A PNG whose header declares the size and which carries no pixel data.
QByteArray pngDeclaring(const QSize &size);

} // namespace TestPictures

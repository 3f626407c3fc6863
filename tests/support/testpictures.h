// Helpers for tests that compare pictures or write PNG files by hand.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace TestPictures {

// Largest difference of any channel, both images read as straight ARGB; 256 when the sizes differ.
int largestDifference(const QImage &a, const QImage &b);

// Mean difference over every channel of every pixel, both images read as straight ARGB; 256 when
// the sizes differ.
double meanDifference(const QImage &a, const QImage &b);

// A photo-like scene with hard edges: a gradient sky, two bars, a disc and a soft glow, opaque.
QImage edgedScene(const QSize &size);

// A picture in four quarters of the colours given, in the order top left, top right, bottom
// left, bottom right. An odd side gives the extra row or column to the bottom or right quarters.
QImage quartered(const QSize &size, const QColor (&colours)[4]);
// The same in colours of its own, so that a check can tell which quarter a pixel shows.
QImage quartered(const QSize &size);
QColor quarterColour(int quarter);
QPointF quarterCentre(const QRectF &rect, int quarter);
// Empty when the pixel of the image at that place comes nearer the quarter's colour than the
// other quarters' and the background's (all four channels counted); otherwise what it shows.
QString quarterFault(const QImage &image, const QPoint &at, int quarter, const QColor &background);

// The CRC-32 that closes a PNG chunk, computed over its type and data.
quint32 pngCrc32(const QByteArray &bytes);

// The picture encoded in the format, as a file of that format would hold it; quality as
// QImage::save takes it.
QByteArray encoded(const QImage &picture, const char *format = "PNG", int quality = -1);

// A PNG whose header declares the size and which carries no pixel data.
QByteArray pngDeclaring(const QSize &size);

} // namespace TestPictures

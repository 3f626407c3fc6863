// Tells whether a JPEG's coded data is missing or wrong. The JPEG decoder reads a file that is cut
// short or corrupt as far as it can and hands over a whole picture, grey where the data ended; it
// tells of the damage only in warnings. The check decodes the data once more on its own and judges
// those warnings by their codes, so neither the log's rules nor its handlers change the answer.
// Safe on any number of threads at once.
#pragma once

#include <QString>

class QByteArray;

namespace JpegDamage {

// The decoder's words for the first damage in the JPEG: data that ends before its last scan or
// within a scan, coded data it cannot decode or coded data left over where a segment should end;
// or for the error it gave up on. Empty when every pixel's data was read. Zero bytes before a
// marker are padding, the end marker alone holds no pixel, and warnings about the headers (an
// unknown JFIF revision, a bad ICC profile) leave the pixels whole: none of them is damage.
// Empty for data that is no JPEG and for a picture over the picture limit, which is not decoded.
// gaveUp, when given, tells whether the decoder gave up on the data, so that no decoder reads it
// through.
QString report(const QByteArray &jpeg, bool *gaveUp = nullptr);

// The same for the named regular file; empty when it cannot be read.
QString fileReport(const QString &path);

} // namespace JpegDamage

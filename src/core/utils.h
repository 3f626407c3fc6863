// Small helpers shared across the program: enumeration texts, file names and marks, locale
// texts, shape outlines and picture painting.
#pragma once

#include <QMetaEnum>
#include <QPainterPath>
#include <QString>

class QDateTime;
class QImage;
class QPainter;
class QPointF;
class QRect;
class QRectF;
class QVariant;
struct QMetaObject;

// The key (or the "|"-joined keys of a flag value) of the enumeration value held in the variant;
// empty when no enumeration fits. Without a name the variant's own type name is used.
QString enumValueToString(const QVariant &value, const char *enumName = nullptr,
                          const QMetaObject *metaObject = nullptr);
QMetaEnum findMetaEnum(const QVariant &value, const char *enumName = nullptr,
                       const QMetaObject *metaObject = nullptr);

// The int a stored value stands for: whole numbers that fit, reals rounded, and text that reads
// as an integer. False for NaN, infinities, numbers outside the int range and other text, where
// a plain conversion would give an undefined or silently wrapped number.
bool variantToInt(const QVariant &value, int *result);
// Rounded to the nearest int and held to the int range; NaN gives 0.
int boundedRound(double value);

// The path itself when it is free, else "<folder>/<base>_<n>.<suffix>" with the first free n.
QString uniqueFileName(const QString &path);

// Linux has no hidden file attribute: the mark is a user extended attribute, which our own folder
// listings honour. Missing files and file systems without extended attributes are left alone.
void setHiddenAttribute(const QString &path);
void clearHiddenAttribute(const QString &path);
bool hasHiddenAttribute(const QString &path);

// Texts in the locale of the current interface language.
QString formatDateTime(const QDateTime &dateTime);
QString formatDataSize(qint64 bytes, int precision);

// An arrow from the middle of the left edge (tail) to the middle of the right edge (tip).
QPainterPath arrowPath(const QRectF &rect, double widthFactor);
// Outlines that fill the rectangle exactly, first corner at the top; empty below 2 x 2.
QPainterPath regularPolygonPath(int corners, const QRectF &rect, double scale);
QPainterPath starPath(int points, const QRectF &rect, double scale);

// Draws the image into the rectangle, pre-scaled to the displayed size when zoomed out.
void drawScaledImage(QPainter *painter, const QRect &rect, const QImage &image);
void drawScaledImage(QPainter *painter, const QRectF &rect, const QImage &image);
// The image at the size drawScaledImage shows it in the rectangle under the painter's transform,
// kept in the cache until that size changes. drawScaledImage draws such a copy unchanged, so a
// large picture is rescaled once per zoom instead of once per frame.
const QImage &imageAsShown(const QPainter *painter, const QRectF &rect, const QImage &image,
                           QImage *cache);
// White and #B3B3B3 squares of the cell size, aligned to the painter's brush origin.
void drawCheckerboard(QPainter *painter, const QRect &rect, int cellSize);
// The board under a picture drawn into the rectangle: only on the device pixels the rectangle
// covers whole, so no square shows through a pixel the picture covers in part.
void drawCheckerboardUnder(QPainter *painter, const QRectF &picture, int cellSize);

double pointDistance(const QPointF &a, const QPointF &b);
QString pointerToString(const void *pointer);

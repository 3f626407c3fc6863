// Qt Widgets exports its blur but ships no public header for it.
#pragma once

#include <QtGlobal>

class QImage;
class QPainter;

// Blurs the image and draws the result with the painter; alphaOnly blurs only the alpha channel.
void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed);

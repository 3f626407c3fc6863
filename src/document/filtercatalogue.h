// The ten filters every document offers, and the thumbnail of the picture their tiles preview on.
#pragma once

#include <QList>

class GraphicsObject;
class QImage;

namespace FilterCatalogue {

// Bits of a filter's "Category"; the filter tiles add marks of their own to these.
enum Category { Popular = 1, Color = 4, Textures = 8, Creative = 16, Classic = 32 };

// New filter objects in catalogue order, owned by the caller.
QList<GraphicsObject *> create();
// The centred 260 x 146 cut of the picture scaled to cover that size.
QImage thumbnail(const QImage &picture);

} // namespace FilterCatalogue

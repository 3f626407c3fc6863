// The picture as saving writes it. Rendering the scene costs as much as encoding the picture, so a
// picture with nothing over it is taken as it is, in the form a render would give it.
#pragma once

class Document;
class QImage;
class RenderEngine;

namespace FlatPicture {

// The whole scene rendered flat, or the picture itself when a render would only copy it.
QImage of(const Document &document);
// Whether a render of the picture's rect draws more than the picture pixel for pixel: an item, a
// pen stroke, the frame, the collage, a preview or a control over it, or the picture itself hidden,
// translucent, moved or scaled.
bool isCovered(const RenderEngine &scene);

} // namespace FlatPicture

// The blur pass on the processor, for machines where the shader would run on the processor anyway.
#pragma once

#include <QImage>

namespace ProcessorBlur {

// Close to what the "blur" shader gives for this strength: a Gaussian as wide as its taps (which
// reach strength / 5000 of each side) and as bright (65 taps divided by 64), on all cores; the two
// part by a few levels along hard edges, and at the borders, where the shader wraps around. Like
// the shader it averages straight colours; the result is RGB32 for an opaque source, else ARGB32.
// A null source, or a failure, gives a null image.
QImage blur(const QImage &source, float strength);

} // namespace ProcessorBlur

// The theme's fonts name "Segoe UI", which Linux does not ship: fontconfig is told to answer it
// with an installed sans family. Called once before the application object exists, so that no
// font has been resolved yet.
#pragma once

namespace OrbPlatform {

void installFontSubstitutes();

} // namespace OrbPlatform

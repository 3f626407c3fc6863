#include "platform/fontsubstitutes.h"

#include <QDebug>
#include <fontconfig/fontconfig.h>

namespace {

// Roboto when installed, else DejaVu Sans; "same" binding keeps the request's strength.
constexpr char substitutes[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Segoe UI</family>
    <prefer>
      <family>Roboto</family>
      <family>DejaVu Sans</family>
    </prefer>
  </alias>
</fontconfig>
)";

bool loadSubstitutes()
{
    // Loads the system configuration on first use; the rules are added to it.
    FcConfig *config = FcConfigGetCurrent();
    if (!config || !FcConfigParseAndLoadFromMemory(
                           config, reinterpret_cast<const FcChar8 *>(substitutes), FcTrue)) {
        qWarning() << "Font substitutes could not be installed";
        return false;
    }
    return true;
}

} // namespace

namespace OrbPlatform {

void installFontSubstitutes()
{
    static const bool installed = loadSubstitutes();
    Q_UNUSED(installed)
}

} // namespace OrbPlatform

#include "graphics/defaultcollagetemplate.h"

Collage::Setting defaultCollageTemplate()
{
    // Built once: the row never changes, and whether a collage is shown is asked at every render.
    static const Collage::Setting plain = collageTemplates().constFirst();
    return plain;
}

#include "graphics/defaultcollagetemplate.h"

Collage::Setting defaultCollageTemplate()
{
    return collageTemplates().constFirst();
}

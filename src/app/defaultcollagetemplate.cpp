/*
 * Returns the first collage template; that list must not be empty.
 */
#include "app/defaultcollagetemplate.h"

Collage::Setting defaultCollageTemplate()
{
    return collageTemplates().constFirst();
}

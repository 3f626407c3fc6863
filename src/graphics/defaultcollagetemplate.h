// The template that means no collage, against which the application tells whether one is active.
#pragma once

#include "graphics/collagetemplates.h"

// A copy of the first row of the template table, the plain picture.
Collage::Setting defaultCollageTemplate();

#include "item.h"

#include "graphics/missing.h"

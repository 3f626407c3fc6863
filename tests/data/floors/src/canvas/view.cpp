#include "core/vocabulary.h"
#include "graphics/item.h"

#include "app/window.h"

#include "item.h"
#include <QString>
#include "graphics/missing.h"

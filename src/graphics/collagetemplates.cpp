#include "graphics/collagetemplates.h"

Collage::Setting defaultCollageTemplate()
{
    Collage::Setting setting;
    setting.preview = QStringLiteral(":/collage/none_collage.svg");
    setting.count = 1;
    return setting;
}

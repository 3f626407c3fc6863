#include "app/metatypes.h"

#include <QDataStream>
#include <QMetaType>

#include "app/hotkey.h"
#include "app/properties.h"
#include "document/enums.h"
#include "library/imageanimation.h"

void registerMetaTypes()
{
    qRegisterMetaType<ImageAnimation>("ImageAnimation");
    // Enumerations are streamed as their signed 32-bit value.
    qRegisterMetaTypeStreamOperators<Enums::ShapeType>();
    qRegisterMetaType<Enums::TextAlign>("Enums::TextAlign");
    qRegisterMetaTypeStreamOperators<Enums::TextAlign>();
    qRegisterMetaTypeStreamOperators<Enums::DrawingType>();
    qRegisterMetaTypeStreamOperators<Enums::ArrowType>();
    qRegisterMetaTypeStreamOperators<Properties>("Properties");
    qRegisterMetaTypeStreamOperators<Hotkeys>("Hotkeys");
}

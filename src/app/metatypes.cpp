#include "app/metatypes.h"

#include <QDataStream>
#include <QMetaType>

#include "core/enums.h"
#include "core/hotkey.h"
#include "core/properties.h"
#include "core/resolution.h"
#include "library/imageanimation.h"
#include "toolpanels/aspectratio.h"
#include "toolpanels/smarterasertool.h"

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
    // Drop-down items are found and ordered by their data, so these compare by value.
    qRegisterMetaType<AspectRatio>("AspectRatio");
    QMetaType::registerComparators<AspectRatio>();
    QMetaType::registerComparators<Resolution>();
    qRegisterMetaType<SmartEraserTool::EraserType>("SmartEraserTool::EraserType");
}

/*
 * Builds the debug painting page from a fixed table of switches, each pairing a label with a
 * RenderDebug getter and setter. Consecutive entries with the same section string make one group
 * under a title row of the form, and each entry becomes a check box that starts from its getter's
 * value and calls its setter. The table's order is the order on screen.
 */
#include "service/renderdebugservice.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "canvas/renderdebug.h"

namespace {

// section names the group, text labels the check box, and get and set read and change that switch.
struct RenderSwitch
{
    const char *section;
    const char *text;
    bool (*get)();
    void (*set)(bool);
};

// Entries of one section must stay adjacent: a section name that comes back after another starts a
// second group with the same title.
const RenderSwitch renderSwitches[] = {
        {"GraphicsItem:", "call GraphicsItem::debugPainter()",
         RenderDebug::graphicsItemDebugPainter, RenderDebug::setGraphicsItemDebugPainter},
        {"GraphicsItem:", "position", RenderDebug::graphicsItemPosition,
         RenderDebug::setGraphicsItemPosition},
        {"GraphicsItem:", "region", RenderDebug::graphicsItemRegion,
         RenderDebug::setGraphicsItemRegion},
        {"GraphicsItem:", "shape", RenderDebug::graphicsItemShape,
         RenderDebug::setGraphicsItemShape},
        {"GraphicsItem:", "rect", RenderDebug::graphicsItemRect, RenderDebug::setGraphicsItemRect},
        {"GraphicsItem:", "bounding rect", RenderDebug::graphicsItemBoundingRect,
         RenderDebug::setGraphicsItemBoundingRect},
        {"ControlItem:", "call ControlItem::debugPainter()", RenderDebug::controlItemDebugPainter,
         RenderDebug::setControlItemDebugPainter},
        {"ControlItem:", "shape", RenderDebug::controlItemShape, RenderDebug::setControlItemShape},
        {"ControlItem:", "bounding rect", RenderDebug::controlItemBoundingRect,
         RenderDebug::setControlItemBoundingRect},
        {"RotateBase:", "rotate shape", RenderDebug::rotateShape, RenderDebug::setRotateShape},
        {"RotateBase:", "rotate bounding rect", RenderDebug::rotateBoundingRect,
         RenderDebug::setRotateBoundingRect},
        {"ResizeBase:", "resize shape", RenderDebug::resizeShape, RenderDebug::setResizeShape},
        {"ResizeBase:", "resize bounding rect", RenderDebug::resizeBoundingRect,
         RenderDebug::setResizeBoundingRect},
};

} // namespace

RenderDebugService::RenderDebugService(QWidget *parent)
    : OrbServicePage(parent)
{
    QVBoxLayout *section = nullptr;
    const char *sectionTitle = nullptr;
    for (const RenderSwitch &item : renderSwitches) {
        // qstrcmp compares by content, so equal section literals join one group whatever their
        // addresses.
        if (!sectionTitle || qstrcmp(sectionTitle, item.section) != 0) {
            sectionTitle = item.section;
            section = new QVBoxLayout;
            form()->addRow(titleLabel(QString::fromLatin1(item.section)), section);
        }
        // The getter is read once, when the page is built; a switch changed elsewhere later is not
        // shown here.
        addCheckBox(section, QString::fromLatin1(item.text), item.get(), item.set);
    }
}

RenderDebugService::~RenderDebugService() = default;

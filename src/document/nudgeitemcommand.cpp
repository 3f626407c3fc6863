#include "document/nudgeitemcommand.h"

#include "graphics/graphicsitem.h"

NudgeItemCommand::NudgeItemCommand(GraphicsItem *item, const QRectF &rectBefore,
                                   QUndoCommand *parent)
    : ChangeItemCommand(item, item->rotation(), rectBefore, parent)
{}

bool NudgeItemCommand::mergeWith(const QUndoCommand *other)
{
    // A drag or a turn between nudges is a step of its own, so is a nudge of another item.
    const auto *later = dynamic_cast<const NudgeItemCommand *>(other);
    if (!later || later->item() != item())
        return false;
    extendTo(*later);
    return true;
}

// Undoes arrow-key nudges of an item: the nudges that follow on the same item join the step,
// as one drag of the mouse is one step.
#pragma once

#include "document/changeitemcommand.h"

class NudgeItemCommand : public ChangeItemCommand
{
public:
    // Made once the nudge is shown: the item's rect now is the one after.
    NudgeItemCommand(GraphicsItem *item, const QRectF &rectBefore, QUndoCommand *parent = nullptr);

    bool mergeWith(const QUndoCommand *other) override;
};

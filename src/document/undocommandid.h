// The values of QUndoCommand::id by which the undo history recognises the steps on top of its
// stack. Ids are compared within one stack only; the values never change.
#pragma once

namespace UndoCommandId {

enum : int {
    AddItem = 0,
    DeleteItem = 1,
    AddFilter = 2,
    ChangeItem = 3,
    Properties = 4,
    ChangeBlur = 6,
    StartBlur = 7,
    FinishBlur = 8,
    Flatten = 9,
    Crop = 10,
    Resize = 11,
    Rotate = 12,
    Flip = 13,
    AutoEnhance = 14,
    ImageEnhancement = 15,
    FinishEnhance = 16,
    // A text step's id is this plus its change type: 17 typing, 18 new line, 19 deletion.
    TextChanged = 17,
    TextDeletion = 19,
    // Lives on the collage stack, so it never meets ChangeItem.
    CollageSize = 3
};

} // namespace UndoCommandId

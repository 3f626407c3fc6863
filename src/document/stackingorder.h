// The stacking order of the picture's items, front-most first. The objects list keeps it and writes
// it into each object's "ZIndex"; the document, its steps and the canvas ask it for changes.
#pragma once

class GraphicsItem;

class StackingOrder
{
public:
    virtual int count() const = 0;
    // One place towards the front or the back; a move that happens is reported as the user's.
    virtual void moveForward(GraphicsItem *item) = 0;
    virtual void moveBackward(GraphicsItem *item) = 0;
    // Puts the item at the index without reporting it: the undo steps.
    virtual void placeItem(GraphicsItem *item, int index) = 0;

protected:
    ~StackingOrder() = default;
};

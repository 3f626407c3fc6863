// Undoes one change of an enhancement control; changes of the same control over the same base
// make one step.
#pragma once

#include <QUndoCommand>

#include "graphics/imagesettings.h"

class Document;
class GraphicsEnhancementLayer;

class ImageEnhancementCommand : public QUndoCommand
{
public:
    // The value is the one the control shows; the step keeps it relative to the layer's base.
    ImageEnhancementCommand(Document *document, int kind, float value,
                            QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    GraphicsEnhancementLayer *layer() const;
    void apply(float value);
    void applyText(const char *operation, float value);

    Document *m_document;
    int m_kind;
    float m_oldValue = 0.0f;
    float m_newValue;
    ImageSettings m_base;
};

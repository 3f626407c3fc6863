// Undoes a change of the collage frame width; a run of width changes (a slider drag) is one step.
#pragma once

#include <QPointer>

#include "document/selectorcommand.h"

class Document;
class RenderEngine;

class CollageSizeCommand : public SelectorCommand
{
public:
    CollageSizeCommand(Document *document, UndoableEditor *selector,
                       QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void applySize(const QVariant &size, const char *operation);

    QPointer<RenderEngine> m_renderEngine;
};

// Undoes a change of the collage frame colour; every pick is a step of its own.
#pragma once

#include <QPointer>

#include "document/selectorcommand.h"

class Document;
class RenderEngine;

class CollageColorCommand : public SelectorCommand
{
public:
    CollageColorCommand(Document *document, UndoableEditor *selector,
                        QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void applyColour(const QVariant &colour, const char *operation);

    QPointer<RenderEngine> m_renderEngine;
};

// Closes an enhancement sequence by writing the enhanced picture into the root; attached after
// the sequence's last step.
#pragma once

#include <QUndoCommand>

#include "document/storedpicture.h"
#include "graphics/imagesettings.h"

class Document;

class FinishEnhanceImageCommand : public QUndoCommand
{
public:
    explicit FinishEnhanceImageCommand(Document *document);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    StoredPicture m_enhanced;
    StoredPicture m_pictureBefore;
    ImageSettings m_applied;
    Document *m_document;
    bool m_written = false;
};

// Undoes one press of the automatic enhancement button, whose result goes into the picture at once.
#pragma once

#include <QPointer>
#include <QUndoCommand>
#include <QWidget>

#include "document/storedpicture.h"
#include "graphics/imagesettings.h"

class Document;
class GraphicsEnhancementLayer;

class AutoEnhanceImageCommand : public QUndoCommand
{
public:
    AutoEnhanceImageCommand(Document *document, QWidget *autoButton,
                            QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    GraphicsEnhancementLayer *layer() const;
    void setButtonEnabled(bool enabled);

    Document *m_document;
    // The tool panel's button; it may go before the history is cleared.
    QPointer<QWidget> m_autoButton;
    ImageSettings m_appliedBefore;
    StoredPicture m_pictureBefore;
    bool m_firstRun = true;
    bool m_enhanced = false;
};

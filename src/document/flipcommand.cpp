/*
 * Undo step that mirrors the document's picture horizontally, vertically or both, together with
 * the items placed on it. A flip is its own inverse, so undo calls the same flip again and then
 * puts the items back where they were. Redo and undo set the stack text only when the picture
 * actually changed.
 */
#include "document/flipcommand.h"

#include <utility>

#include "core/variantprinter.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

FlipCommand::FlipCommand(Document *document, bool horizontal, bool vertical, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_horizontal(horizontal)
    , m_vertical(vertical)
{}

void FlipCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    // The size before the flip is what the items are mirrored around.
    const QSize sizeBefore = rootPicture(m_document).size();
    m_flipped = flip("redo");
    if (m_flipped)
        m_children.mirror(m_document, m_horizontal, m_vertical, sizeBefore);
    else
        refusePictureStep(this, firstRun, QStringLiteral("flip"));
}

void FlipCommand::undo()
{
    // Only undoes a redo that flipped; the items are restored only if the second flip took effect.
    if (std::exchange(m_flipped, false) && flip("undo"))
        m_children.restore(m_document);
}

int FlipCommand::id() const
{
    return UndoCommandId::Flip;
}

bool FlipCommand::flip(const char *operation)
{
    // Success is judged by the picture's cache key: a flip that left the same image, or no image,
    // changed nothing.
    const qint64 pictureKey = rootPicture(m_document).cacheKey();
    m_document->flipImage(m_horizontal, m_vertical);
    const QImage picture = rootPicture(m_document);
    if (picture.isNull() || picture.cacheKey() == pictureKey)
        return false;
    applyUndoCommandText(this, QLatin1String("FlipCommand::") + QLatin1String(operation) +
                                       QLatin1String("\tproject flip: horizontally ") +
                                       variantToString(m_horizontal) +
                                       QLatin1String(" vertically ") + variantToString(m_vertical));
    return true;
}

/*
 * Turns the root picture by the given angle through the document, and the children on it along
 * with it; undo turns both back by the negated angle. A turn counts only if the picture afterwards
 * is not null and has a new cache key. A redo refused on its first run drops the step, and undo
 * only acts after a redo that took effect.
 */
#include "document/rotatecommand.h"

#include <utility>

#include "core/variantprinter.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

RotateCommand::RotateCommand(Document *document, double angle, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_angle(angle)
{}

void RotateCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    // Read before the turn, because the children are turned against the old size.
    const QSize sizeBefore = rootPicture(m_document).size();
    if (!rotate(m_angle)) {
        refusePictureStep(this, firstRun, QLatin1String("rotate by ") + variantToString(m_angle));
        return;
    }
    m_rotated = true;
    m_children.turn(m_document, m_angle, sizeBefore);
    applyUndoCommandText(this, QLatin1String("RotateCommand::redo\tproject angle: ") +
                                       variantToString(m_angle));
}

void RotateCommand::undo()
{
    // After a second undo, or when the turn back is refused, the children stay as they are.
    if (!std::exchange(m_rotated, false) || !rotate(-m_angle))
        return;
    m_children.restore(m_document);
    applyUndoCommandText(this, QLatin1String("RotateCommand::undo\tproject angle: ") +
                                       variantToString(-m_angle));
}

int RotateCommand::id() const
{
    return UndoCommandId::Rotate;
}

bool RotateCommand::rotate(double angle)
{
    const qint64 pictureKey = rootPicture(m_document).cacheKey();
    m_document->rotateImage(angle);
    const QImage picture = rootPicture(m_document);
    // The same key means the document kept the picture.
    return !picture.isNull() && picture.cacheKey() != pictureKey;
}

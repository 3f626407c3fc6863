/*
 * Holds an option panel's tool type and attached document, and keeps showCurrentObject in step
 * with that document. setDocument subscribes to the document's selection signal and to the undo
 * group's index change, and both end in followSelection. followSelection forwards the current
 * object only while this panel's tool is current. switchDocument lets overrides drop all their
 * connections to the old document and its render engine before the new one is attached.
 */
#include "toolpanels/abstracttool.h"

#include <QDebug>
#include <QMetaEnum>
#include <QUndoGroup>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/undohistory.h"

namespace {

QByteArray toolName(int type)
{
    // valueToKey yields null for a number that is no Tool value, and the log line then shows an
    // empty name.
    return QMetaEnum::fromType<Enums::Tool>().valueToKey(type);
}

} // namespace

AbstractTool::AbstractTool(Enums::Tool type, QWidget *parent)
    : OrbFrame(-1, parent)
    , m_type(int(type))
{
    setVisible(false);
}

int AbstractTool::type() const
{
    return m_type;
}

Document *AbstractTool::document() const
{
    return m_document;
}

void AbstractTool::setDocument(Document *document)
{
    if (m_document)
        disconnect(m_document, &Document::selectedGraphicsObject, this,
                   &AbstractTool::followSelection);
    // The sender of this connection is the undo group, not the document, so the sender-based
    // disconnect above would miss it; it is dropped through its stored handle instead.
    disconnect(m_historyFollowing);
    m_document = document;
    if (!document)
        return;
    connect(document, &Document::selectedGraphicsObject, this, &AbstractTool::followSelection);
    // An undo or redo changes the selected object's values without selecting anew.
    m_historyFollowing = connect(document->undoHistory()->undoGroup(), &QUndoGroup::indexChanged,
                                 this, &AbstractTool::followSelection);
    followSelection();
}

bool AbstractTool::switchDocument(Document *document)
{
    if (!document || document == m_document)
        return false;
    if (m_document) {
        disconnect(m_document, nullptr, this, nullptr);
        if (RenderEngine *scene = m_document->renderEngine())
            disconnect(scene, nullptr, this, nullptr);
    }
    // Qualified so that the base version runs, not an override that would call switchDocument
    // again.
    AbstractTool::setDocument(document);
    return true;
}

void AbstractTool::onSelectedTool()
{
    qDebug().noquote() << "onSelectedTool" << toolName(m_type);
    followSelection();
}

void AbstractTool::onUnselectedTool()
{
    qDebug().noquote() << "onUnselectedTool" << toolName(m_type);
}

bool AbstractTool::isCurrentTool() const
{
    // False while no document is attached, which makes followSelection do nothing then.
    return m_document && int(m_document->tool()) == m_type;
}

void AbstractTool::showCurrentObject(GraphicsObject *object)
{
    Q_UNUSED(object)
}

void AbstractTool::followSelection()
{
    if (isCurrentTool())
        showCurrentObject(m_document->currentObject());
}

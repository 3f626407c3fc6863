#include "toolpanels/abstracttool.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

QByteArray toolName(int type)
{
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
    m_document = document;
}

void AbstractTool::onSelectedTool()
{
    qDebug().noquote() << "onSelectedTool" << toolName(m_type);
}

void AbstractTool::onUnselectedTool()
{
    qDebug().noquote() << "onUnselectedTool" << toolName(m_type);
}

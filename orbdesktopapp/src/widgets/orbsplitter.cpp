/*
 * Splitter that gives every handle it creates the handle style type it was built with.
 */
#include "widgets/orbsplitter.h"

#include "widgets/orbsplitterhandle.h"

OrbSplitter::OrbSplitter(int handleStyleType, Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
    , m_handleStyleType(handleStyleType)
{
    setObjectName(QStringLiteral("OrbSplitter"));
}

OrbSplitter::~OrbSplitter() = default;

int OrbSplitter::handleStyleType() const
{
    return m_handleStyleType;
}

// QSplitter calls this for each handle it needs, and the new handle is parented to this splitter.
QSplitterHandle *OrbSplitter::createHandle()
{
    return new OrbSplitterHandle(m_handleStyleType, orientation(), this);
}

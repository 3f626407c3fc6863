#include "styles/orbstyleable.h"

#include <QCoreApplication>

#include "styles/orbstylemanager.h"

OrbStyleable::OrbStyleable(int styleType)
    : m_styleType(styleType)
{
    styleManager()->registerStyleable(this);
}

OrbStyleable::~OrbStyleable()
{
    // The manager may already be gone while the application closes down.
    if (!QCoreApplication::closingDown())
        styleManager()->unregisterStyleable(this);
}

void OrbStyleable::setStyleType(int type)
{
    if (type == m_styleType)
        return;
    m_styleType = type;
    applyStyle();
}

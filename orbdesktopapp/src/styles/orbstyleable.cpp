#include "styles/orbstyleable.h"

#include <QCoreApplication>

#include "styles/orbstylemanager.h"

OrbStyleable::OrbStyleable(int styleType)
    : m_styleType(styleType)
    , m_manager(styleManager())
{
    if (m_manager)
        m_manager->registerStyleable(this);
}

OrbStyleable::~OrbStyleable()
{
    // While the application closes down the manager may be half gone; it is not asked again.
    if (QCoreApplication::closingDown())
        return;
    if (m_manager)
        m_manager->unregisterStyleable(this);
}

void OrbStyleable::setStyleType(int type)
{
    if (type == m_styleType)
        return;
    m_styleType = type;
    applyStyle();
}

void OrbStyleable::registerAfterParts()
{
    if (!m_manager)
        return;
    m_manager->unregisterStyleable(this);
    m_manager->registerStyleable(this);
}

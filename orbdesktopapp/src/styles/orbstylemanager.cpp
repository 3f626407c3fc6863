#include "styles/orbstylemanager.h"

#include <QCoreApplication>

#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

OrbStyleManager::OrbStyleManager(QObject *parent)
    : QObject(parent)
{}

OrbStyleManager::~OrbStyleManager() = default;

void OrbStyleManager::registerStyle(OrbStyle *style)
{
    m_styles.append(style);
}

QList<OrbStyle *> OrbStyleManager::styles() const
{
    return m_styles;
}

OrbStyle *OrbStyleManager::currentStyle()
{
    // There is always a theme: the framework's base answers until one is chosen.
    if (!m_current)
        m_current = new OrbStyle(this);
    return m_current;
}

bool OrbStyleManager::setCurrentStyle(const QString &id)
{
    for (OrbStyle *style : qAsConst(m_styles)) {
        if (style->id() != id)
            continue;
        if (style == m_current)
            return true;
        qInfo() << "Set current style:" << id;
        m_current = style;
        const QList<OrbStyleable *> styleables = m_styleables;
        for (OrbStyleable *styleable : styleables)
            styleable->applyStyle();
        return true;
    }
    qWarning() << "Can't find style" << id;
    return false;
}

void OrbStyleManager::registerStyleable(OrbStyleable *styleable)
{
    m_styleables.append(styleable);
}

void OrbStyleManager::unregisterStyleable(OrbStyleable *styleable)
{
    m_styleables.removeOne(styleable);
}

OrbStyleManager *styleManager()
{
    // Until the UI hub owns the manager, one lives for the whole process.
    static QPointer<OrbStyleManager> manager;
    if (!manager)
        manager = new OrbStyleManager(QCoreApplication::instance());
    return manager;
}

OrbStyle *currentStyle()
{
    return styleManager()->currentStyle();
}

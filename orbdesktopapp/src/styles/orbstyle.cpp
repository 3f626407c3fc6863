#include "styles/orbstyle.h"

OrbStyle::OrbStyle(QObject *parent)
    : QObject(parent)
{}

OrbStyle::~OrbStyle() = default;

QString OrbStyle::id() const
{
    return QStringLiteral("OrbStyle");
}

QString OrbStyle::name() const
{
    return id();
}

bool OrbStyle::isDarkTheme() const
{
    return false;
}

QColor OrbStyle::color(int role) const
{
    switch (role) {
    case 0:
        return QColor(Qt::red);
    case 16:
        return QColor(Qt::black);
    case 17:
        return QColor(Qt::white);
    case 18:
        return QColor(69, 139, 207);
    case 21:
        return QColor(101, 101, 101);
    default:
        return QColor();
    }
}

QString OrbStyle::iconPath(int id) const
{
    Q_UNUSED(id)
    return QString();
}

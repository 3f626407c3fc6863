/*
 * Gives the light theme its identity: a fixed id, a display name translated in the settings
 * dialog's context, and a preview icon. isDarkTheme is left to Style.
 */
#include "theme/lightstyle.h"

#include <QCoreApplication>

LightStyle::LightStyle(QObject *parent)
    : Style(parent)
{}

QString LightStyle::id() const
{
    return QStringLiteral("LightStyle");
}

QString LightStyle::name() const
{
    return QCoreApplication::translate("Dialog_Settings", "Light");
}

QString LightStyle::previewIconPath() const
{
    return QStringLiteral(":/svg/style-light.svg");
}

/*
 * Gives the dark theme its identity: a fixed id, a display name translated in the settings
 * dialog's context, a preview icon, and a report that it is dark.
 */
#include "theme/darkstyle.h"

#include <QCoreApplication>

DarkStyle::DarkStyle(QObject *parent)
    : Style(parent)
{}

QString DarkStyle::id() const
{
    return QStringLiteral("DarkStyle");
}

QString DarkStyle::name() const
{
    return QCoreApplication::translate("Dialog_Settings", "Dark");
}

QString DarkStyle::previewIconPath() const
{
    return QStringLiteral(":/svg/style-dark.svg");
}

bool DarkStyle::isDarkTheme() const
{
    return true;
}

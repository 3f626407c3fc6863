/*
 * Reads per-family facts from Qt's font database, for the names the installed lister returns or,
 * with no lister, for the database's own families. The lister is a function-local static, so
 * setFontFamilyLister affects every later read.
 */
#include "widgets/familyinfo.h"

#include <QFont>
#include <QFontDatabase>

namespace {

FontFamilyLister &familyLister()
{
    // Created on first use and empty until a lister is set.
    static FontFamilyLister lister;
    return lister;
}

FamilyInfo readFamily(const QFontDatabase &database, const QString &family)
{
    FamilyInfo info;
    info.symbol = database.writingSystems(family).contains(QFontDatabase::Symbol);
    const QStringList styles = database.styles(family);
    for (const QString &style : styles) {
        // Any style heavier than QFont::Normal sets the flag, and |= keeps it set once true.
        info.hasBold |= database.weight(family, style) > QFont::Normal;
        // italic() knows only italic faces; oblique ones count as well.
        info.hasItalic |= database.font(family, style, 12).style() != QFont::StyleNormal;
    }
    // Only symbol families get sample text; the others keep it empty.
    if (info.symbol)
        info.sampleText = QFontDatabase::writingSystemSample(QFontDatabase::Symbol);
    return info;
}

} // namespace

void setFontFamilyLister(FontFamilyLister lister)
{
    familyLister() = std::move(lister);
}

QMap<QString, FamilyInfo> readFontFamilies()
{
    const QFontDatabase database;
    // An empty function tests false and falls back to the database's families.
    const QStringList names = familyLister() ? familyLister()() : database.families();
    QMap<QString, FamilyInfo> families;
    for (const QString &name : names) {
        // Empty names are skipped. QMap::insert replaces an earlier entry, so a duplicate name
        // keeps one entry.
        if (!name.isEmpty())
            families.insert(name, readFamily(database, name));
    }
    return families;
}

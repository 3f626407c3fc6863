// What the font family combo knows of each installed family, read once from the font database.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct FamilyInfo
{
    // Some face of the family is a symbol font.
    bool symbol = false;
    // Shown in the family's own face instead of its name; empty when the family has none.
    QString sampleText;
    // Some face is heavier than the normal weight.
    bool hasBold = false;
    // Some face is italic or oblique.
    bool hasItalic = false;
};

// The family names to read; tests and benchmarks feed their own list, an empty function restores
// the system's families.
using FontFamilyLister = std::function<QStringList()>;
void setFontFamilyLister(FontFamilyLister lister);

// Every listed family with a name, keyed by name; a name listed twice is kept once. Names the
// database does not know get the default info.
QMap<QString, FamilyInfo> readFontFamilies();

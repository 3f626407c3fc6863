/*
 * Builds a variant's file path by inserting the suffix before the last dot: "x.svg" with "-hover"
 * gives "x-hover.svg".
 */
#include "painting/orbiconvariants.h"

namespace OrbIconVariants {

QString variantPath(const QString &path, const char *suffix)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path;
    return path.left(dot) + QLatin1String(suffix) + path.mid(dot);
}

} // namespace OrbIconVariants

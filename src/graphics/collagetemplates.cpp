/*
 * Builds the fixed table of collage templates the gallery shows. A helper fills the preview path,
 * cell count and canvas size, and a few rows then add per-cell rotations, stacking orders, or an
 * overlay or background picture. The Setting type is registered with the meta-type system when the
 * code is loaded, so the value can travel through signals.
 */
#include "graphics/collagetemplates.h"

namespace {

// The preview becomes a resource path under the preview folder, so its base name equals
// previewName. Rotations, z values and pictures stay empty, which the layer reads as 0 degrees, z
// 2 and no picture.
Collage::Setting collageTemplate(const char *previewName, int count, const QSize &size)
{
    Collage::Setting setting;
    setting.preview = QStringLiteral(":/collage/preview/%1.png").arg(QLatin1String(previewName));
    setting.count = count;
    setting.size = size;
    return setting;
}

} // namespace

QList<Collage::Setting> collageTemplates()
{
    const QSize square(3264, 3264);
    const QSize landscape(4096, 3072);
    const QSize portrait(3072, 4096);

    // Built by hand because its preview lies outside the preview folder, which the helper cannot
    // produce.
    Collage::Setting plain;
    plain.preview = QStringLiteral(":/collage/none_collage.svg");
    plain.count = 1;
    plain.size = square;

    // Each z value stacks the cell with the same index: here cell 0, at 3, lies above the other
    // four at 2.
    Collage::Setting diamond = collageTemplate("collage_03", 5, square);
    diamond.zValues = {3, 2, 2, 2, 2};
    Collage::Setting heart = collageTemplate("collage_04", 5, square);
    heart.zValues = {3, 1, 1, 1, 1};

    Collage::Setting scattered = collageTemplate("collage_10", 4, landscape);
    // Degrees per cell, in cell order.
    scattered.rotations = {2.33, 12.47, -10.56, -32.68};
    scattered.zValues = {3, 2, 2, 2};

    Collage::Setting taped = collageTemplate("collage_11", 4, portrait);
    taped.overlay = QStringLiteral(":/collage/skotch.png");
    // In the 3072 x 4096 canvas's own coordinates. The layer stretches the overlay picture to fill
    // this rectangle, rounded to whole pixels.
    taped.overlayRect = QRectF(1049.3269333, 1346.4576, 973.2778667, 1402.2314667);

    Collage::Setting post = collageTemplate("collage_12", 2, square);
    post.zValues = {2, 2};
    post.background = QStringLiteral(":/collage/insta_post.png");
    post.backgroundRect = QRectF(0, 0, 3264, 3264);

    Collage::Setting posts = collageTemplate("collage_13", 7, landscape);
    // Cells come in pairs that share a rotation. The last cell is unturned and sits lowest, at z
    // 2, below the others at 3 to 5.
    posts.rotations = {-6.51, -6.51, 3.23, 3.23, 9.95, 9.95, 0};
    posts.zValues = {3, 3, 4, 4, 5, 5, 2};
    posts.overlay = QStringLiteral(":/collage/instagram2.png");
    posts.overlayRect = QRectF(0, 0, 4096, 3072);

    // This order is the gallery order. Row 0 must stay the plain picture, because
    // defaultCollageTemplate copies the first row.
    return {plain,
            collageTemplate("collage_01", 4, square),
            collageTemplate("collage_02", 5, square),
            diamond,
            heart,
            collageTemplate("collage_05", 4, square),
            collageTemplate("collage_06", 5, landscape),
            collageTemplate("collage_07", 15, landscape),
            collageTemplate("collage_08", 9, landscape),
            collageTemplate("collage_09", 8, portrait),
            collageTemplate("collage_09H", 8, landscape),
            scattered,
            taped,
            post,
            posts};
}

namespace {

// The layer's settingChanged carries the value, also through queued connections.
void collageTemplatesRegisterTypes()
{
    // Registered under its qualified name, so a queued connection can find the type and copy the
    // value.
    qRegisterMetaType<Collage::Setting>("Collage::Setting");
}

} // namespace

// Runs the registration as a static initialiser when the program or library loads, before any
// signal can carry the type.
Q_CONSTRUCTOR_FUNCTION(collageTemplatesRegisterTypes)

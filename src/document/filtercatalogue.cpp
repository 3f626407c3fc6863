/*
 * Builds the catalogue of filter objects that every document offers, and cuts the picture down to
 * the thumbnail their tiles preview. Each table entry becomes one Filter object: a shader filter
 * stores only its shader name, a colour filter stores its ImageSettings, and a textured filter
 * also gets a texture image with its own settings and strength. The category bits are stored on
 * every filter so the tiles can group them.
 */
#include "document/filtercatalogue.h"

#include <QImage>

#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/imagesettings.h"

namespace {

struct FilterCatalogueEntry
{
    const char *name;
    ImageSettings settings;
    const char *shader;
    bool textured;
    int category;
};

// Parameters left out stay at zero, and fields not named here keep ImageSettings' own defaults.
ImageSettings filterCatalogueColour(float saturation, float temperature = 0.0f, float tint = 0.0f,
                                    float highlights = 0.0f, float shadows = 0.0f,
                                    float contrast = 0.0f)
{
    ImageSettings settings;
    settings.saturation = saturation;
    settings.temperature = temperature;
    settings.tint = tint;
    settings.highlights = highlights;
    settings.shadows = shadows;
    settings.contrast = contrast;
    return settings;
}

} // namespace

namespace FilterCatalogue {

QList<GraphicsObject *> create()
{
    // A row with a shader passes empty settings, since create stores only one of the two.
    const FilterCatalogueEntry entries[] = {
            {"Saturation", filterCatalogueColour(1.0f, 0, 0, 0.1f, -0.1f), nullptr, false, Color},
            {"Black and white", filterCatalogueColour(-1.0f), nullptr, false,
             Popular | Color | Classic},
            {"Low contrast", filterCatalogueColour(0, 0, 0, 0, 0, -1.0f), nullptr, false, Color},
            {"Frosty", filterCatalogueColour(0, -0.5f), nullptr, false, Color},
            {"Hot", filterCatalogueColour(0.1f, 0.5f, 0.1f), nullptr, false, Popular | Color},
            {"Rusty", filterCatalogueColour(0.1f, 0.1f, 0, -0.1f), nullptr, true,
             Popular | Textures},
            {"Pixelate", {}, "pixelate", false, Creative},
            {"Water color", {}, "water_color", false, Popular | Creative},
            {"Old Movies", {}, "old_movies", false, Popular | Creative},
            {"Fish Eye", {}, "fish_eye", false, Creative},
    };

    QList<GraphicsObject *> filters;
    for (const FilterCatalogueEntry &entry : entries) {
        auto *filter = new GraphicsObject(GraphicsObject::Filter, QLatin1String(entry.name));
        // A filter holds either a shader name or colour settings, never both.
        if (entry.shader) {
            filter->setValue(PropertyKey::ShaderName, QLatin1String(entry.shader));
        } else {
            filter->setValue(PropertyKey::ImageSettings, QVariant::fromValue(entry.settings));
        }
        // Only a textured row gets these three values; 0.3 is stored as the filter's Percent.
        if (entry.textured) {
            ImageSettings texture;
            texture.exposure = 0.8f;
            texture.shadows = 0.8f;
            filter->setValue(PropertyKey::Percent, 0.3);
            filter->setValue(PropertyKey::Texture, QImage(QStringLiteral(":/filter/filter.png")));
            filter->setValue(PropertyKey::TextureSettings, QVariant::fromValue(texture));
        }
        filter->setValue(PropertyKey::Category, entry.category);
        filters.append(filter);
    }
    return filters;
}

// Cutting before scaling keeps a picture of extreme proportions (1 x 10000) from growing to
// millions of pixels first.
QImage thumbnail(const QImage &picture)
{
    const QSize target(Document::ThumbnailWidth, Document::ThumbnailHeight);
    const QSize covered = target.scaled(picture.size(), Qt::KeepAspectRatio);
    // A side that comes out as 0 for a very thin picture is raised to 1, so copy never gets an
    // empty rect.
    const QSize cut = covered.expandedTo(QSize(1, 1));
    // For a 1000 x 500 picture the 260 x 146 shape fits as about 890 x 500, so the cut starts at
    // (55, 0).
    const QRect source(
            QPoint((picture.width() - cut.width()) / 2, (picture.height() - cut.height()) / 2),
            cut);
    // The cut already has the target's proportions, so ignoring the aspect ratio distorts it only
    // by rounding.
    return picture.copy(source).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace FilterCatalogue

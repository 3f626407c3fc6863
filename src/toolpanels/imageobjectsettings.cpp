/*
 * Builds the settings panel for added pictures, registering each editor under a property key in
 * m_editors so that one key drives both the value an editor shows and whether its row is visible.
 * Row visibility is the image drawing type's keys plus the extra rows of the chosen outline shape,
 * worked out again whenever a shape is picked or loaded. With no object, the panel shows its own
 * remembered values, which are the settings for new pictures. With an object, it shows that
 * object's properties. Those remembered values are restored from SettingsProvider in the
 * constructor and written back in the destructor.
 */
#include "toolpanels/imageobjectsettings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/enums.h"
#include "core/settingsprovider.h"
#include "document/graphicsobject.h"
#include "document/newobjectdefaults.h"
#include "document/propertykeys.h"
#include "theme/style.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/shadowselector.h"
#include "widgets/shapetypeselector.h"
#include "widgets/zindexselector.h"

using namespace ToolPanelLayout;

namespace {

// Guarded pointer behind instance() and takeInstance(); QPointer turns it null once the panel is
// deleted.
QPointer<ImageObjectSettings> imageObjectSettingsInstance;

// The rows an outline shape adds.
QSet<QLatin1String> imageShapeRows(Enums::ShapeType type)
{
    // Rectangle and box add three rows, ellipse two, polygon and star the count and outline rows;
    // any other type adds none. For example, EllipseShape adds only OutlineSize and OutlineColor.
    switch (type) {
    case Enums::ShapeType::RectangleShape:
    case Enums::ShapeType::BoxShape:
        return {PropertyKey::RoundedCorners, PropertyKey::OutlineSize, PropertyKey::OutlineColor};
    case Enums::ShapeType::EllipseShape:
        return {PropertyKey::OutlineSize, PropertyKey::OutlineColor};
    case Enums::ShapeType::PolygonShape:
    case Enums::ShapeType::StarShape:
        return {PropertyKey::Count, PropertyKey::OutlineSize, PropertyKey::OutlineColor};
    default:
        return {};
    }
}

} // namespace

class ImageObjectSettings::Private
{
public:
    // Every editor is parented to the owner widget, so Qt deletes them with the panel; the
    // unique_ptr only frees these pointers.
    explicit Private(QWidget *owner)
        : opacitySelector(new IntSelector(owner))
        , roundedCornersSelector(new IntSelector(owner))
        , countSelector(new IntSelector(owner))
        , outlineSizeSelector(new IntSelector(owner))
        , shapeTypeSelector(new ShapeTypeSelector(owner))
        , outlineColorSelector(new ColorSelector(Qt::Horizontal, owner))
        , shadowSelector(new ShadowSelector(owner))
        , zIndexSelector(new ZIndexSelector(owner))
    {}

    IntSelector *opacitySelector;
    IntSelector *roundedCornersSelector;
    IntSelector *countSelector;
    IntSelector *outlineSizeSelector;
    ShapeTypeSelector *shapeTypeSelector;
    ColorSelector *outlineColorSelector;
    ShadowSelector *shadowSelector;
    ZIndexSelector *zIndexSelector;
};

ImageObjectSettings::ImageObjectSettings(QWidget *parent)
    : AbstractSettings(parent)
    , d(std::make_unique<Private>(this))
{
    d->opacitySelector->setType(IntSelector::Percent);
    d->opacitySelector->setValueSilently(100);
    d->roundedCornersSelector->setType(IntSelector::Percent);
    d->roundedCornersSelector->setValueSilently(0);
    // The count row only shows for polygon and star shapes, and its value stays between 3 and 25.
    d->countSelector->setMaximum(25);
    d->countSelector->setMinimum(3);
    d->shadowSelector->setSizeVisible(true);

    QVBoxLayout *layout = panelLayout(this, 16, 12);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(editorRow(d->opacitySelector));
    QHBoxLayout *shapeRow = hbox(sideMargins(), 16);
    shapeRow->addWidget(d->shapeTypeSelector);
    rows->addLayout(shapeRow);
    rows->addLayout(editorRow(d->roundedCornersSelector));
    rows->addLayout(editorRow(d->countSelector));
    rows->addLayout(editorRow(d->outlineSizeSelector));
    layout->addLayout(rows);
    QVBoxLayout *colour = vbox(sideMargins(), 16);
    colour->addWidget(d->outlineColorSelector);
    layout->addLayout(colour);
    layout->addLayout(delimitedBlock({d->shadowSelector}));
    layout->addWidget(d->zIndexSelector);
    layout->addStretch();

    // The four integer editors are registered and forwarded alike; the key is what showRows and
    // loadValue look them up by.
    const std::pair<QLatin1String, IntSelector *> intRows[] = {
            {PropertyKey::Opacity, d->opacitySelector},
            {PropertyKey::RoundedCorners, d->roundedCornersSelector},
            {PropertyKey::Count, d->countSelector},
            {PropertyKey::OutlineSize, d->outlineSizeSelector}};
    for (const auto &[key, selector] : intRows) {
        m_editors.insert(key, selector);
        forwardEdits(key, selector);
    }
    // These four are registered for showing and loading; the shape selector is forwarded through
    // the toggled handler below rather than forwardEdits.
    m_editors.insert(PropertyKey::ShapeType, d->shapeTypeSelector);
    m_editors.insert(PropertyKey::OutlineColor, d->outlineColorSelector);
    m_editors.insert(PropertyKey::Shadow, d->shadowSelector);
    m_editors.insert(PropertyKey::ZIndex, d->zIndexSelector);
    connect(d->shapeTypeSelector, &ShapeTypeSelector::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                setShapeType(int(enumValueOf<Enums::ShapeType>(userData)));
                setValue(PropertyKey::ShapeType, userData);
            });
    forwardEdits(PropertyKey::OutlineColor, d->outlineColorSelector);
    forwardEdits(d->shadowSelector);
    forwardEdits(d->zIndexSelector);

    retranslate();
    // Fills the editors from the stored settings, with defaultValues() as the fallback.
    restoreValues(&SettingsProvider::imageObjectSettings, &ImageObjectSettings::defaultValues);
    setObjectName(QStringLiteral("ImageObjectSettings"));
}

ImageObjectSettings::~ImageObjectSettings()
{
    // A shadow chosen for new pictures lasts only for the run.
    m_values.insert(PropertyKey::Shadow, 0);
    // The settings are written with the shadow already reset, so the next run starts without one.
    storeValues(&SettingsProvider::setImageObjectSettings);
}

ImageObjectSettings *ImageObjectSettings::instance()
{
    return sharedPanel(imageObjectSettingsInstance);
}

ImageObjectSettings *ImageObjectSettings::takeInstance()
{
    return takeSharedPanel(imageObjectSettingsInstance);
}

QHash<QLatin1String, QVariant> ImageObjectSettings::defaultValues()
{
    return NewObjectDefaults::image();
}

// With no object, each remembered value goes through loadValue, so z-index is skipped and a stored
// shape type re-shows its rows.
void ImageObjectSettings::setObject(GraphicsObject *object)
{
    if (!object) {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            loadValue(it.key(), it.value());
        return;
    }
    const auto shapeType = enumValueOf<Enums::ShapeType>(object->value(PropertyKey::ShapeType));
    const auto source = enumValueOf<Enums::ImageSource>(object->value(PropertyKey::ImageSource));
    QSet<QLatin1String> keys = keysForDrawingType(Enums::DrawingType::ImageDrawing);
    // A cut-out keeps the outline it was cut with.
    if (source == Enums::ImageSource::CutOut)
        keys.remove(PropertyKey::ShapeType);
    // Shape rows are added only while the shape selector is kept; a cut-out passes 0 in place of
    // its shape.
    showRows(keys, keys.contains(PropertyKey::ShapeType) ? int(shapeType) : 0);
    setValues(object->properties());
}

void ImageObjectSettings::retranslate()
{
    d->zIndexSelector->retranslate();
    d->shadowSelector->retranslate();
    d->opacitySelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Opacity image"));
    d->roundedCornersSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Rounded corners"));
    d->countSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_AddImage", "Count"));
    d->outlineSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Outline size"));
    d->shapeTypeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Image shape"));
    d->outlineColorSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Outline color"));
}

void ImageObjectSettings::setShapeType(int type)
{
    // Uses the full image keys, shape selector included; the shape decides the extra rows.
    showRows(keysForDrawingType(Enums::DrawingType::ImageDrawing), type);
}

void ImageObjectSettings::loadValue(QLatin1String key, const QVariant &value)
{
    // Stacking order is never loaded into the editor, neither from remembered values nor through
    // setObject's null path.
    if (key == PropertyKey::ZIndex)
        return;
    InterfaceSelector *editor = m_editors.value(key);
    // Keys with no registered editor are ignored.
    if (!editor)
        return;
    editor->loadValue(value);
    if (key == PropertyKey::ShapeType)
        setShapeType(int(enumValueOf<Enums::ShapeType>(value)));
}

void ImageObjectSettings::showRows(QSet<QLatin1String> keys, int shapeType)
{
    // keys is a copy, so adding the shape rows leaves the caller's set untouched; every registered
    // editor is then shown exactly when its key is in the set.
    keys += imageShapeRows(Enums::ShapeType(shapeType));
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        it.value()->setVisible(keys.contains(it.key()));
}

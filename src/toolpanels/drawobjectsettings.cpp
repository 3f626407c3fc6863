/*
 * Builds one settings panel with a row per shape property and shows only the rows the current
 * drawing type carries, per keysForDrawingType. Each editor is registered in m_editors under its
 * property key. Edits are forwarded out as value changes, and values come back in through
 * loadValue or setValues. setDrawingType switches rows and reapplies the remembered m_values.
 * setObject shows a chosen object's own properties, or the remembered values again for null.
 * Values are restored from the settings provider on construction, with defaultValues as the
 * fallback, and stored back on destruction.
 */
#include "toolpanels/drawobjectsettings.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/arrowsizeselector.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/zindexselector.h"

using namespace ToolPanelLayout;

namespace {

// Holds the shared panel behind instance() and takeInstance(); the QPointer reads null once that
// panel is deleted.
QPointer<DrawObjectSettings> drawObjectSettingsInstance;

} // namespace

QSet<QLatin1String> keysForDrawingType(Enums::DrawingType type)
{
    // Every type carries these common keys; a type not named in the switch keeps only them.
    QSet<QLatin1String> keys{PropertyKey::Uuid,         PropertyKey::Name,
                             PropertyKey::ObjectType,   PropertyKey::ZIndex,
                             PropertyKey::BoundingRect, PropertyKey::MatrixTransformation,
                             PropertyKey::Opacity};
    switch (type) {
    case Enums::DrawingType::ArrowDrawing:
        keys += {PropertyKey::OutlineSize, PropertyKey::ArrowSize, PropertyKey::FillColor,
                 PropertyKey::OutlineColor};
        break;
    case Enums::DrawingType::RectangleDrawing:
        keys += {PropertyKey::RoundedCorners, PropertyKey::OutlineSize, PropertyKey::FillColor,
                 PropertyKey::OutlineColor};
        break;
    case Enums::DrawingType::EllipseDrawing:
        keys += {PropertyKey::OutlineSize, PropertyKey::FillColor, PropertyKey::OutlineColor};
        break;
    // Polygons and stars share one key set, both adding Count.
    case Enums::DrawingType::PolygonDrawing:
    case Enums::DrawingType::StarDrawing:
        keys += {PropertyKey::Count, PropertyKey::OutlineSize, PropertyKey::FillColor,
                 PropertyKey::OutlineColor};
        break;
    case Enums::DrawingType::ImageDrawing:
        keys += {PropertyKey::SourcePath, PropertyKey::Shadow, PropertyKey::ShapeType};
        break;
    case Enums::DrawingType::StickerDrawing:
        keys += {PropertyKey::SourcePath, PropertyKey::Shadow};
        break;
    default:
        break;
    }
    return keys;
}

class DrawObjectSettings::Private
{
public:
    // Every editor is a child of the owner widget, so it is deleted with the panel, not with
    // Private.
    explicit Private(QWidget *owner)
        : opacitySelector(new IntSelector(owner))
        , roundedCornersSelector(new IntSelector(owner))
        , countSelector(new IntSelector(owner))
        , outlineSizeSelector(new IntSelector(owner))
        , sizeSelector(new IntSelector(owner))
        , arrowSizeSelector(new ArrowSizeSelector(owner))
        , fillColorSelector(new ColorSelector(Qt::Horizontal, owner))
        , outlineColorSelector(new ColorSelector(Qt::Horizontal, owner))
        , zIndexSelector(new ZIndexSelector(owner))
    {}

    IntSelector *opacitySelector;
    IntSelector *roundedCornersSelector;
    IntSelector *countSelector;
    IntSelector *outlineSizeSelector;
    IntSelector *sizeSelector;
    ArrowSizeSelector *arrowSizeSelector;
    ColorSelector *fillColorSelector;
    ColorSelector *outlineColorSelector;
    ZIndexSelector *zIndexSelector;
};

DrawObjectSettings::DrawObjectSettings(QWidget *parent)
    : AbstractSettings(parent)
    , d(std::make_unique<Private>(this))
{
    d->opacitySelector->setType(IntSelector::Percent);
    d->opacitySelector->setValueSilently(100);
    d->roundedCornersSelector->setType(IntSelector::Percent);
    d->roundedCornersSelector->setValueSilently(0);
    // Count runs from 3 to 25, and its default of 3 sits at the floor.
    d->countSelector->setMaximum(25);
    d->countSelector->setMinimum(3);
    d->sizeSelector->setMinimum(1);

    // Each integer editor is registered under its key, laid out as a row and forwarded as edits in
    // one pass; the arrow size row is laid out after them.
    const std::pair<QLatin1String, IntSelector *> intRows[] = {
            {PropertyKey::Opacity, d->opacitySelector},
            {PropertyKey::RoundedCorners, d->roundedCornersSelector},
            {PropertyKey::Count, d->countSelector},
            {PropertyKey::OutlineSize, d->outlineSizeSelector},
            {PropertyKey::Size, d->sizeSelector}};
    QVBoxLayout *layout = panelLayout(this, 16, 12);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    for (const auto &[key, selector] : intRows) {
        m_editors.insert(key, selector);
        rows->addLayout(editorRow(selector));
        forwardEdits(key, selector);
    }
    rows->addLayout(editorRow(d->arrowSizeSelector));
    layout->addLayout(rows);
    layout->addLayout(delimitedBlock({d->fillColorSelector, d->outlineColorSelector}));
    layout->addWidget(d->zIndexSelector);
    layout->addStretch();

    // The remaining editors are registered separately. The arrow size selector is wired through a
    // lambda that passes its QVariant to setValue.
    m_editors.insert(PropertyKey::ArrowSize, d->arrowSizeSelector);
    m_editors.insert(PropertyKey::FillColor, d->fillColorSelector);
    m_editors.insert(PropertyKey::OutlineColor, d->outlineColorSelector);
    m_editors.insert(PropertyKey::ZIndex, d->zIndexSelector);
    connect(d->arrowSizeSelector, &ArrowSizeSelector::valueChanged, this,
            [this](const QVariant &value) { setValue(PropertyKey::ArrowSize, value); });
    forwardEdits(PropertyKey::FillColor, d->fillColorSelector);
    forwardEdits(PropertyKey::OutlineColor, d->outlineColorSelector);
    // The z-index editor is forwarded without a key.
    forwardEdits(d->zIndexSelector);

    retranslate();
    // Remembered values come from the settings provider, with defaultValues as the fallback.
    restoreValues(&SettingsProvider::graphicsObjectSettings, &DrawObjectSettings::defaultValues);
    setObjectName(QStringLiteral("DrawObjectSettings"));
}

DrawObjectSettings::~DrawObjectSettings()
{
    storeValues(&SettingsProvider::setGraphicsObjectSettings);
}

DrawObjectSettings *DrawObjectSettings::instance()
{
    return sharedPanel(drawObjectSettingsInstance);
}

DrawObjectSettings *DrawObjectSettings::takeInstance()
{
    return takeSharedPanel(drawObjectSettingsInstance);
}

QHash<QLatin1String, QVariant> DrawObjectSettings::defaultValues()
{
    // A new shape starts with a transparent fill (alpha 0) and a black outline of size 25.
    return {{PropertyKey::Opacity, 100},
            {PropertyKey::RoundedCorners, 0},
            {PropertyKey::Count, 3},
            {PropertyKey::OutlineSize, 25},
            {PropertyKey::Size, 25},
            {PropertyKey::ArrowSize, QVariant::fromValue(Enums::ArrowType::Medium)},
            {PropertyKey::FillColor, QColor(0, 0, 0, 0)},
            {PropertyKey::OutlineColor, QColor(Qt::black)},
            {PropertyKey::ZIndex, 0}};
}

// The type is stored among the remembered values and the rows are switched. Those values are then
// reloaded into the editors before the change is reported.
void DrawObjectSettings::setDrawingType(int type)
{
    const auto drawingType = Enums::DrawingType(type);
    m_values.insert(PropertyKey::DrawingType, QVariant::fromValue(drawingType));
    showRowsOf(drawingType);
    setValues(m_values);
    emit changedValue(PropertyKey::DrawingType, QVariant::fromValue(drawingType));
}

void DrawObjectSettings::setObject(GraphicsObject *object)
{
    // With no object, the editors go back to the remembered values, not to the defaults.
    if (!object) {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            loadValue(it.key(), it.value());
        return;
    }
    // An object shows the rows of its own drawing type and its own properties.
    showRowsOf(enumValueOf<Enums::DrawingType>(object->value(PropertyKey::DrawingType)));
    setValues(object->properties());
}

void DrawObjectSettings::retranslate()
{
    d->zIndexSelector->retranslate();
    d->opacitySelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Shape", "Opacity"));
    d->roundedCornersSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Shape", "Rounded corners"));
    d->countSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Shape", "Count"));
    d->outlineSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Shape", "Outline size"));
    d->sizeSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Shape", "Size"));
    d->arrowSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Shape", "Arrow size"));
    d->fillColorSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Shape", "Fill color"));
    d->outlineColorSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Shape", "Outline color"));
}

void DrawObjectSettings::loadValue(QLatin1String key, const QVariant &value)
{
    // The z-index editor is never loaded through here, and keys with no registered editor, such as
    // DrawingType, are ignored.
    if (key == PropertyKey::ZIndex)
        return;
    if (InterfaceSelector *editor = m_editors.value(key))
        editor->loadValue(value);
}

void DrawObjectSettings::showRowsOf(Enums::DrawingType type)
{
    const QSet<QLatin1String> keys = keysForDrawingType(type);
    // Each registered editor is shown only when the type's key set holds its key.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        it.value()->setVisible(keys.contains(it.key()));
}

/*
 * Builds the photo-frame settings panel from two pages held by value in Private. The preset page
 * holds a size row above a flow of preview tiles. The colour-and-image page holds colour, size,
 * blur, rounded corners and shadow rows. A single size selector is shared by both pages, and
 * moveSizeRow moves it whenever setFrameType shows a page. Edits leave through forwardEdits and
 * setValue. setObject binds the first object it gets and loads its properties, and followObject
 * then mirrors each later change into an editor, the shown page or the preset tiles.
 */
#include "toolpanels/framesettings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicslayer.h"
#include "layouts/orbflowlayout.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbscrollarea.h"
#include "widgets/shadowselector.h"

using namespace ToolPanelLayout;

namespace {

// Five times the frame size, as an int; a size that is no finite number counts as 0.
int frameSizeMaximum(const QVariant &size)
{
    bool ok = false;
    const double value = size.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return 0;
    // The value is clamped to the int range before conversion. For example, a size of 20 gives
    // 100, and 2.6 rounds to 3 and gives 15.
    return int(
            std::floor(std::min(5.0 * std::round(value), double(std::numeric_limits<int>::max()))));
}

OrbScrollArea *frameScrollArea(QWidget *content)
{
    auto *area = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default);
    // Resizable, so the content follows the area's width. The area has no parent until a layout
    // places it.
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

} // namespace

class FrameSettings::Private
{
public:
    // Both groups are parented to the panel, so they go with it. The pages below are plain
    // members, which is why the destructor unparents them.
    explicit Private(QObject *owner)
        : typeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_IconAboveTile, owner))
        , presetGroup(new OrbExclusiveButtonGroup(Style::WT_Button_TemplateTile, owner))
    {}

    ColorSelector *colorSelector = nullptr;
    OrbDelimiter *colorDelimiter = nullptr;
    IntSelector *sizeSelector = nullptr;
    QVBoxLayout *presetBlock = nullptr;
    QVBoxLayout *colorBlock = nullptr;
    IntSelector *blurSelector = nullptr;
    IntSelector *roundedCornersSelector = nullptr;
    OrbExclusiveButtonGroup *typeGroup;
    OrbButton *presetTypeButton = nullptr;
    OrbButton *colorTypeButton = nullptr;
    OrbButton *imageTypeButton = nullptr;
    OrbExclusiveButtonGroup *presetGroup;
    ShadowSelector *shadowSelector = nullptr;
    QWidget presetPage;
    QWidget colorPage;
};

FrameSettings::FrameSettings(QWidget *parent)
    : AbstractSettings(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("FrameSettings"));
    // Each type button carries its frame type as user data. They are not added to any layout here,
    // because the tool places them.
    d->presetTypeButton = d->typeGroup->addButton(QVariant::fromValue(GraphicsLayer::PresetFrame),
                                                  QStringLiteral(":/svg/frame/preset_type.svg"));
    d->colorTypeButton = d->typeGroup->addButton(QVariant::fromValue(GraphicsLayer::ColorFrame),
                                                 QStringLiteral(":/svg/frame/color_type.svg"));
    d->imageTypeButton = d->typeGroup->addButton(QVariant::fromValue(GraphicsLayer::ImageFrame),
                                                 QStringLiteral(":/svg/frame/image_type.svg"));
    // Lets the checked type button be unchecked, which setObject does before loading a type.
    d->typeGroup->setUncheckAllowed(true);
    // One size selector serves both pages. The 300 maximum holds until setObject sets five times
    // the object's size.
    d->sizeSelector = new IntSelector;
    d->sizeSelector->setMaximum(300);

    // The preset page: the size row over the tiles.
    auto *presetLayout = new QVBoxLayout(&d->presetPage);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    presetLayout->setSpacing(16);
    d->presetBlock = vbox(QMargins(20, 0, 20, 0), 16);
    d->presetBlock->addWidget(d->sizeSelector);
    presetLayout->addLayout(d->presetBlock);
    presetLayout->addWidget(delimiter());
    auto *tiles = new QWidget;
    auto *flow = new OrbFlowLayout(tiles, QMargins(24, 0, 24, 0));
    flow->setHorizontalSpacing(10);
    flow->setVerticalSpacing(10);
    // The first tile is the no-frame entry, followed by every file under the preview resource
    // directory, subdirectories included. Each tile's path is both its user data and its icon.
    QStringList presets{notFramePath()};
    QDirIterator previews(QStringLiteral(":/frames/preview/"), QDirIterator::Subdirectories);
    while (previews.hasNext())
        presets << previews.next();
    for (const QString &path : qAsConst(presets))
        flow->addWidget(d->presetGroup->addButton(path, path));
    presetLayout->addWidget(frameScrollArea(tiles));
    presetLayout->addStretch();

    // The colour and image page.
    auto *colorLayout = new QVBoxLayout(&d->colorPage);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->setSpacing(16);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(16);
    d->colorSelector = new ColorSelector(Qt::Horizontal);
    // Starts black, matching the default OutlineColor.
    d->colorSelector->setColor(Qt::black);
    d->colorDelimiter = delimiter();
    QVBoxLayout *colorRow = vbox(sideMargins(), 16);
    colorRow->addWidget(d->colorSelector);
    colorRow->addWidget(d->colorDelimiter);
    contentLayout->addLayout(colorRow);
    d->colorBlock = vbox(QMargins(20, 0, 20, 0), 16);
    // Adding the shared size row here takes it out of presetBlock, so after construction it sits
    // on the colour page until moveSizeRow moves it.
    d->colorBlock->addWidget(d->sizeSelector);
    contentLayout->addLayout(d->colorBlock);
    d->blurSelector = new IntSelector;
    d->blurSelector->setType(IntSelector::Percent);
    d->blurSelector->setValueSilently(0);
    contentLayout->addLayout(editorRow(d->blurSelector));
    d->roundedCornersSelector = new IntSelector;
    d->roundedCornersSelector->setType(IntSelector::Percent);
    d->roundedCornersSelector->setValueSilently(0);
    contentLayout->addLayout(editorRow(d->roundedCornersSelector));
    d->shadowSelector = new ShadowSelector;
    // The shadow selector shows no size here, since the frame has its own size row.
    d->shadowSelector->setSizeVisible(false);
    QVBoxLayout *shadowRow = vbox(sideMargins(), 16);
    shadowRow->addWidget(delimiter());
    shadowRow->addWidget(d->shadowSelector);
    contentLayout->addLayout(shadowRow);
    contentLayout->addStretch();
    colorLayout->addWidget(frameScrollArea(content));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *pages = new QVBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    pages->addWidget(&d->colorPage, 1);
    pages->addWidget(&d->presetPage, 1);
    pages->addStretch();
    layout->addLayout(pages);

    // Maps property keys to editors, so followObject can route a changed key to its editor. Type,
    // preset and shadow have no entry.
    m_editors.insert(PropertyKey::Size, d->sizeSelector);
    m_editors.insert(PropertyKey::OutlineColor, d->colorSelector);
    m_editors.insert(PropertyKey::Blur, d->blurSelector);
    m_editors.insert(PropertyKey::RoundedCorners, d->roundedCornersSelector);

    // A clicked type first switches the shown page and then emits the type as FrameType.
    connect(d->typeGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                const int type = int(enumValueOf<GraphicsLayer::FrameType>(userData));
                setFrameType(type);
                setValue(PropertyKey::FrameType, type);
            });
    // The preset's path goes out as FramePreset.
    connect(d->presetGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                setValue(PropertyKey::FramePreset, userData);
            });
    forwardEdits(PropertyKey::Size, d->sizeSelector);
    forwardEdits(PropertyKey::Blur, d->blurSelector);
    forwardEdits(PropertyKey::RoundedCorners, d->roundedCornersSelector);
    forwardEdits(PropertyKey::OutlineColor, d->colorSelector);
    // Called without a key, so the shadow selector's edits carry their own keys.
    forwardEdits(d->shadowSelector);
    retranslate();
}

FrameSettings::~FrameSettings()
{
    // The pages are members: out of the widget tree before the private data goes.
    d->presetPage.setParent(nullptr);
    d->colorPage.setParent(nullptr);
    // Type buttons the photo-frame tool never placed have no owner but this panel.
    for (OrbButton *button : {d->presetTypeButton, d->colorTypeButton, d->imageTypeButton}) {
        if (!button->parent())
            delete button;
    }
}

OrbExclusiveButtonGroup *FrameSettings::typeGroup() const
{
    return d->typeGroup;
}

QHash<QLatin1String, QVariant> FrameSettings::defaultValues()
{
    // Size 20 gives a size maximum of 100 through frameSizeMaximum when setObject loads it.
    return {{PropertyKey::Size, 20.0},
            {PropertyKey::FramePreset, notFramePath()},
            {PropertyKey::OutlineColor, QColor(Qt::black)},
            {PropertyKey::Blur, 100.0},
            {PropertyKey::RoundedCorners, 0.0},
            {PropertyKey::Shadow, 0},
            {PropertyKey::FrameType, 0}};
}

void FrameSettings::setFrameType(int type)
{
    // The type button is checked first, and then the pages follow the type. A type outside the
    // cases leaves the pages as they were.
    d->typeGroup->setCurrentUserDataSilently(QVariant::fromValue(GraphicsLayer::FrameType(type)));
    switch (type) {
    case GraphicsLayer::NoFrame:
        d->presetPage.hide();
        d->colorPage.hide();
        break;
    case GraphicsLayer::PresetFrame:
        d->presetPage.show();
        d->colorPage.hide();
        moveSizeRow(d->presetBlock);
        break;
    case GraphicsLayer::ColorFrame:
    // Both types use the colour page. ColorFrame shows the colour row and its delimiter and hides
    // blur, and ImageFrame does the opposite.
    case GraphicsLayer::ImageFrame: {
        const bool colour = type == GraphicsLayer::ColorFrame;
        d->presetPage.hide();
        d->colorPage.show();
        moveSizeRow(d->colorBlock);
        d->blurSelector->setVisible(!colour);
        d->colorSelector->setVisible(colour);
        d->colorDelimiter->setVisible(colour);
        break;
    }
    default:
        break;
    }
}

void FrameSettings::moveSizeRow(QVBoxLayout *block)
{
    // Returns at once when the row is already in the wanted block. Otherwise addWidget moves it
    // out of the other block.
    if (block->indexOf(d->sizeSelector) >= 0)
        return;
    block->addWidget(d->sizeSelector);
    // Reparenting hides it; the row belongs on the page that is shown.
    d->sizeSelector->show();
}

void FrameSettings::setObject(GraphicsObject *object)
{
    // Only the first non-null object is connected. A null first call binds nothing, and if the
    // bound object is destroyed, the guarded pointer goes null and the next call binds again.
    if (!m_boundObject) {
        m_boundObject = object;
        if (!object)
            return;
        connect(object, &DocObject::valueChanged, this,
                [this](QLatin1String key, const QVariant &value) { followObject(key, value); });
    }
    // Bound for good: a null object here only shows the bound one again.
    const QHash<QLatin1String, QVariant> properties = m_boundObject->properties();
    if (OrbButton *checked = d->typeGroup->currentButton())
        checked->setCheckedSilently(false);
    d->presetGroup->setCurrentUserDataSilently(properties.value(PropertyKey::FramePreset));
    d->shadowSelector->loadValue(properties.value(PropertyKey::Shadow));
    setFrameType(
            int(enumValueOf<GraphicsLayer::FrameType>(properties.value(PropertyKey::FrameType))));
    // The maximum is set before setValues loads the size, so the new range is in place. For
    // example, a size of 20 allows up to 100.
    d->sizeSelector->setMaximum(frameSizeMaximum(properties.value(PropertyKey::Size)));
    setValues(properties);
}

void FrameSettings::retranslate()
{
    d->blurSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Blur"));
    d->colorSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Frame color"));
    d->sizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Frame size"));
    d->roundedCornersSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Rounded corners"));
    d->presetTypeButton->setText(
            QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Presets"));
    d->colorTypeButton->setText(QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Color"));
    d->imageTypeButton->setText(QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Image"));
    d->shadowSelector->retranslate();
}

void FrameSettings::followObject(QLatin1String key, const QVariant &value)
{
    if (InterfaceSelector *editor = m_editors.value(key))
        editor->loadValue(value);
    // FrameType and FramePreset have no editor entry, so they are handled here after the editor
    // lookup.
    if (key == PropertyKey::FrameType)
        setFrameType(int(enumValueOf<GraphicsLayer::FrameType>(value)));
    else if (key == PropertyKey::FramePreset)
        d->presetGroup->setCurrentUserDataSilently(value);
}

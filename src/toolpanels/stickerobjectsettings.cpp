/*
 * Builds the sticker settings panel: an opacity selector in percent that starts at 100, a shadow
 * selector with its size control, and a stacking-order selector, stacked top to bottom. The base
 * class's forwardEdits turns each selector's edits into property changes. One shared panel is kept
 * in a file-local guarded pointer and handed out by instance and takeInstance. setObject shows a
 * chosen sticker's opacity or, with no object, replays the values the panel has remembered.
 */
#include "toolpanels/stickerobjectsettings.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "document/graphicsobject.h"
#include "document/newobjectdefaults.h"
#include "document/propertykeys.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/intselector.h"
#include "widgets/shadowselector.h"
#include "widgets/zindexselector.h"

using namespace ToolPanelLayout;

namespace {

// QPointer turns null once the panel is deleted, so a stale panel is never handed out.
QPointer<StickerObjectSettings> stickerObjectSettingsInstance;

} // namespace

class StickerObjectSettings::Private
{
public:
    // Each selector takes the panel as its Qt parent, so the panel deletes them; Private only
    // holds the pointers.
    explicit Private(QWidget *owner)
        : opacitySelector(new IntSelector(owner))
        , shadowSelector(new ShadowSelector(owner))
        , zIndexSelector(new ZIndexSelector(owner))
    {}

    IntSelector *opacitySelector;
    ShadowSelector *shadowSelector;
    ZIndexSelector *zIndexSelector;
};

StickerObjectSettings::StickerObjectSettings(QWidget *parent)
    : AbstractSettings(parent)
    , d(std::make_unique<Private>(this))
{
    d->opacitySelector->setType(IntSelector::Percent);
    d->opacitySelector->setValueSilently(100);
    d->shadowSelector->setSizeVisible(true);

    QVBoxLayout *layout = panelLayout(this, 16, 12);
    auto *block = new QVBoxLayout;
    block->setContentsMargins(0, 0, 0, 0);
    block->addLayout(editorRow(d->opacitySelector));
    layout->addLayout(block);
    layout->addLayout(delimitedBlock({d->shadowSelector}));
    layout->addWidget(d->zIndexSelector);
    layout->addStretch();

    forwardEdits(PropertyKey::Opacity, d->opacitySelector);
    forwardEdits(d->shadowSelector);
    forwardEdits(d->zIndexSelector);
    retranslate();
}

StickerObjectSettings::~StickerObjectSettings() = default;

StickerObjectSettings *StickerObjectSettings::instance()
{
    return sharedPanel(stickerObjectSettingsInstance);
}

StickerObjectSettings *StickerObjectSettings::takeInstance()
{
    return takeSharedPanel(stickerObjectSettingsInstance);
}

QHash<QLatin1String, QVariant> StickerObjectSettings::defaultValues()
{
    return NewObjectDefaults::sticker();
}

// With an object, only opacity is loaded, and only if the object carries it; the shadow and
// stacking controls keep whatever they showed before.
void StickerObjectSettings::setObject(GraphicsObject *object)
{
    if (object) {
        if (object->contains(PropertyKey::Opacity))
            d->opacitySelector->loadValue(object->value(PropertyKey::Opacity));
        return;
    }
    // Without an object, m_values is replayed, and only the opacity and shadow keys are used. An
    // empty hash leaves every control as it was.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it.key() == PropertyKey::Opacity)
            d->opacitySelector->loadValue(it.value());
        else if (it.key() == PropertyKey::Shadow)
            d->shadowSelector->loadValue(it.value());
    }
}

void StickerObjectSettings::retranslate()
{
    d->zIndexSelector->retranslate();
    d->shadowSelector->retranslate();
    // The title string lives in the add-image tool's translation context.
    d->opacitySelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Opacity image"));
}

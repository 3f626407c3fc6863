#include "toolpanels/stickerobjectsettings.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "theme/style.h"
#include "widgets/intselector.h"
#include "widgets/orbdelimiter.h"
#include "widgets/shadowselector.h"
#include "widgets/zindexselector.h"

namespace {

QPointer<StickerObjectSettings> stickerObjectSettingsInstance;

} // namespace

class StickerObjectSettings::Private
{
public:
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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 12);
    layout->setSpacing(16);
    auto *block = new QVBoxLayout;
    block->setContentsMargins(0, 0, 0, 0);
    auto *row = new QVBoxLayout;
    row->setContentsMargins(20, 0, 24, 0);
    row->setSpacing(16);
    row->addWidget(d->opacitySelector);
    block->addLayout(row);
    layout->addLayout(block);
    auto *shadow = new QVBoxLayout;
    shadow->setContentsMargins(24, 0, 24, 0);
    shadow->setSpacing(16);
    shadow->addWidget(new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, this));
    shadow->addWidget(d->shadowSelector);
    shadow->addWidget(new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, this));
    layout->addLayout(shadow);
    layout->addWidget(d->zIndexSelector);
    layout->addStretch();

    connect(d->opacitySelector, &IntSelector::valueChanged, this,
            [this](int value) { setValue(PropertyKey::Opacity, value); });
    connect(d->shadowSelector, &ShadowSelector::valueChanged, this,
            [this](QLatin1String key, const QVariant &value) { setValue(key, value); });
    connect(d->zIndexSelector, &ZIndexSelector::valueChanged, this,
            [this](ZIndexSelector::Type type) { setValue(PropertyKey::ZIndex, int(type)); });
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
    return {{PropertyKey::Opacity, 100}, {PropertyKey::ZIndex, 0}, {PropertyKey::Shadow, 0}};
}

void StickerObjectSettings::setObject(GraphicsObject *object)
{
    if (object) {
        if (object->contains(PropertyKey::Opacity))
            d->opacitySelector->loadValue(object->value(PropertyKey::Opacity));
        return;
    }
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
    d->opacitySelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Opacity image"));
}

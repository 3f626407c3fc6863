/*
 * Builds the image enhancement panel: an auto-enhance button and two expandable boxes of integer
 * selectors, one box for light kinds and one for colour kinds. Each selector edit goes to the
 * document's undo history as its value divided by ten. The render engine's enhancement layer
 * reports its settings through settingsChanged, and the selectors show them times ten. The layer
 * is looked up when a project is created. Selecting the tool seeds the layer from the selectors
 * and shows it in place of the root picture and the frame, and unselecting finishes the
 * enhancement and shows them again.
 */
#include "toolpanels/imageenhancementtool.h"

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/expandablebox.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;
using Kind = Enums::ImageEnhancement;

namespace {

// The layer's settings in the numbering of the kinds, both ways.
float *enhancementSetting(ImageSettings &settings, Kind kind)
{
    switch (kind) {
    case Kind::Exposure:
        return &settings.exposure;
    case Kind::Contrast:
        return &settings.contrast;
    case Kind::Highlights:
        return &settings.highlights;
    case Kind::Shadow:
        return &settings.shadows;
    case Kind::Saturation:
        return &settings.saturation;
    case Kind::Temperature:
        return &settings.temperature;
    case Kind::Tint:
        return &settings.tint;
    }
    return nullptr;
}

// The order of each list is the order of the selectors in its box.
const QList<Kind> lightKinds = {Kind::Exposure, Kind::Contrast, Kind::Highlights, Kind::Shadow};
const QList<Kind> colorKinds = {Kind::Saturation, Kind::Temperature, Kind::Tint};

} // namespace

class ImageEnhancementTool::Private
{
public:
    explicit Private(ImageEnhancementTool *q);

    ExpandableBox *createBox(const QList<Kind> &kinds);
    void onSettingsChanged(ImageSettings settings);
    void onProjectCreated();
    void onResized();
    // The root picture and the photo frame are hidden while the layer stands in for them.
    void setLayerShown(bool shown);
    bool isCurrentTool() const;

    ImageEnhancementTool *const q;
    // Guarded: the layer lives in the document's scene.
    QPointer<GraphicsEnhancementLayer> layer;
    OrbLabel *titleLabel;
    OrbButton *autoButton;
    // Keyed by kind; the QMap iterates in key order, not box order.
    QMap<Kind, IntSelector *> selectors;
    ExpandableBox *lightBox;
    ExpandableBox *colorBox;
};

// Relies on declaration order: selectors is constructed before lightBox and colorBox, so createBox
// can insert into it.
ImageEnhancementTool::Private::Private(ImageEnhancementTool *q)
    : q(q)
    , titleLabel(ToolPanelLayout::titleLabel(q))
    , autoButton(new OrbButton(OrbStyle::WT_Button_Push, q))
    , lightBox(createBox(lightKinds))
    , colorBox(createBox(colorKinds))
{}

ExpandableBox *ImageEnhancementTool::Private::createBox(const QList<Kind> &kinds)
{
    auto *box = new ExpandableBox(q);
    box->setContentMargins(QMargins(12, 16, 12, 16));
    for (Kind kind : kinds) {
        auto *selector = new IntSelector;
        selector->setCenteredMode(1);
        selector->setValueSilently(0);
        box->addWidget(selector);
        selectors.insert(kind, selector);
        // Pushes nothing when there is no document. For example, a value of 7 is pushed as 0.7.
        QObject::connect(selector, &IntSelector::valueChanged, q, [this, kind](int value) {
            if (q->document())
                q->document()->undoHistory()->pushImageEnhancement(kind, float(value) / 10.0f);
        });
    }
    return box;
}

void ImageEnhancementTool::Private::onSettingsChanged(ImageSettings settings)
{
    for (auto it = selectors.cbegin(); it != selectors.cend(); ++it) {
        // In single precision, as the layer keeps them: 0.7f x 10 is 7, not 6.
        const float shown = *enhancementSetting(settings, it.key()) * 10.0f;
        // Floor, not truncation, so a negative setting such as -0.35 becomes -3.5 and shows as -4.
        it.value()->setValueSilently(int(std::floor(shown)));
    }
}

void ImageEnhancementTool::Private::onProjectCreated()
{
    autoButton->setEnabled(true);
    // The layer is looked up once per document, because setDocument clears it, and it needs a
    // render engine.
    if (!layer && q->document()->renderEngine()) {
        layer = q->document()->renderEngine()->enhancementLayer();
        if (layer)
            QObject::connect(
                    layer, &GraphicsEnhancementLayer::settingsChanged, q,
                    [this](const ImageSettings &settings) { onSettingsChanged(settings); });
    }
    // Reruns selection, so a new project on the current tool gets the layer seeded and shown.
    if (isCurrentTool())
        q->onSelectedTool();
}

void ImageEnhancementTool::Private::onResized()
{
    // After a resize the layer is rebuilt only while this tool is current and a layer exists.
    if (isCurrentTool() && layer)
        layer->init();
}

void ImageEnhancementTool::Private::setLayerShown(bool shown)
{
    // Needs a layer, a document and a render engine. Both callers check the layer first.
    layer->setVisible(shown);
    RenderEngine *scene = q->document()->renderEngine();
    if (scene->rootItem())
        scene->rootItem()->setVisible(!shown);
    if (scene->frameLayer())
        scene->frameLayer()->setVisible(!shown);
}

bool ImageEnhancementTool::Private::isCurrentTool() const
{
    return q->document() && q->document()->tool() == Enums::Tool::ImageEnhancement;
}

ImageEnhancementTool::ImageEnhancementTool(QWidget *parent)
    : AbstractTool(Enums::Tool::ImageEnhancement, parent)
    , d(new Private(this))
{
    setObjectName(QStringLiteral("ImageEnhancementTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(d->titleLabel, sideMargins()));
    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    layout->addWidget(scroll);
    QVBoxLayout *content = scrollContent(scroll, sideMargins(), 0);
    content->addLayout(row(d->autoButton, QMargins(0, 8, 0, 8)));
    content->addWidget(d->lightBox);
    content->addSpacing(8);
    content->addWidget(d->colorBox);
    content->addStretch();

    connect(d->autoButton, &OrbButton::clicked, this, [this] {
        // The button itself goes with the auto-enhance step to the undo history.
        if (document())
            document()->undoHistory()->pushAutoEnhance(d->autoButton);
    });
    retranslate();
}

ImageEnhancementTool::~ImageEnhancementTool()
{
    delete d;
}

void ImageEnhancementTool::retranslate()
{
    d->titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Image Enhancement"));
    d->autoButton->setText(
            QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Auto Enhance"));
    d->lightBox->setTitle(QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Light"));
    d->colorBox->setTitle(QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Color"));
    const QMap<Kind, QString> captions = {
            {Kind::Exposure,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Exposure")},
            {Kind::Contrast,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Contrast")},
            {Kind::Highlights,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Highlights")},
            {Kind::Shadow,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Shadows")},
            {Kind::Saturation,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Saturation")},
            {Kind::Temperature,
             QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Temperature")},
            {Kind::Tint, QCoreApplication::translate("MainWindow_Tool_ImageEnhancement", "Tint")},
    };
    // Every kind here has a selector from createBox, so the lookup is never null.
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        d->selectors.value(it.key())->setTitle(it.value());
}

QString ImageEnhancementTool::title() const
{
    return d->titleLabel->text();
}

void ImageEnhancementTool::setDocument(Document *document)
{
    // The rest runs only when switchDocument reports that the document changed.
    if (!switchDocument(document))
        return;
    if (d->layer)
        disconnect(d->layer, nullptr, this, nullptr);
    // Clearing the layer makes the next projectCreated look it up in the new document's render
    // engine.
    d->layer = nullptr;
    connect(document, &Document::projectCreated, this, [this] { d->onProjectCreated(); });
    connect(document, &Document::resized, this, [this] { d->onResized(); });
}

void ImageEnhancementTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    if (!document() || !document()->rootObject() || !d->layer)
        return;
    // Seeds the layer from the selectors, so a selector at 7 gives a setting of 0.7.
    ImageSettings base;
    for (auto it = d->selectors.cbegin(); it != d->selectors.cend(); ++it)
        *enhancementSetting(base, it.key()) = float(it.value()->value()) / 10.0f;
    d->layer->setBaseSettings(base);
    d->layer->init();
    d->setLayerShown(true);
}

void ImageEnhancementTool::onUnselectedTool()
{
    AbstractTool::onUnselectedTool();
    if (!document())
        return;
    // The enhancement run is closed in the undo history before the layer restores its original and
    // is hidden.
    document()->undoHistory()->finishEnhancement();
    if (d->layer) {
        d->layer->restoreOriginal();
        d->setLayerShown(false);
    }
}

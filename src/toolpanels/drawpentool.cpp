/*
 * Drives the scene's pen layer object from three editors: opacity, size and colour. Every edit
 * goes through Private::setPenValue, which records it in the remembered settings and also sets it
 * on the pen object when the scene has one. The destructor saves those settings. setDocument
 * rebinds the view and pen object for a new document and replays the remembered values into the
 * editors. Selecting the tool allows the pen and shows a sized tool cursor; unselecting disallows
 * the pen and resets the cursor.
 */
#include "toolpanels/drawpentool.h"

#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/properties.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicspenlayer.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

// These defaults apply when the stored settings hold no usable number.
constexpr int defaultOpacity = 100;
constexpr int defaultSize = 25;

// Stored values that are no number fall back to the default; the selectors clamp the rest.
int storedInt(const Properties &settings, QLatin1String key, int fallback)
{
    int value = fallback;
    if (!variantToInt(settings.value(key), &value))
        return fallback;
    return value;
}

QColor storedColor(const Properties &settings)
{
    const QVariant stored = settings.value(PropertyKey::FillColor);
    const QColor color = stored.canConvert<QColor>() ? stored.value<QColor>() : QColor();
    // A missing or invalid stored colour falls back to black.
    return color.isValid() ? color : QColor(Qt::black);
}

} // namespace

class DrawPenTool::Private
{
public:
    explicit Private(DrawPenTool *q);

    void setPenValue(QLatin1String key, const QVariant &value);
    void setPenAllowed(bool allowed);

    DrawPenTool *const q;
    OrbLabel *titleLabel;
    OrbLabel *hintLabel;
    IntSelector *opacitySelector;
    IntSelector *sizeSelector;
    ColorSelector *colorSelector;
    // Guarded: both belong to the document's scene, which may go before the panel.
    QPointer<GraphicsObject> penObject;
    QPointer<WorkplaceView> view;
    // Holds the pen settings as last set; they are written back to the provider on destruction.
    Properties settings;
};

DrawPenTool::Private::Private(DrawPenTool *q)
    : q(q)
    , titleLabel(ToolPanelLayout::titleLabel(q))
    , hintLabel(new OrbLabel(HintLabel, q))
    , opacitySelector(new IntSelector(q))
    , sizeSelector(new IntSelector(q))
    , colorSelector(new ColorSelector(Qt::Horizontal, q))
{
    hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLabel->setWordWrap(true);
    opacitySelector->setType(IntSelector::Percent);
    opacitySelector->setValueSilently(defaultOpacity);
    sizeSelector->setType(IntSelector::Default);
    sizeSelector->setMinimum(1);
    sizeSelector->setMaximum(99);
    // Without a settings provider the pen starts from empty settings, so the defaults apply.
    if (SettingsProvider *provider = SettingsProvider::instance())
        settings = provider->penSettings();
}

void DrawPenTool::Private::setPenValue(QLatin1String key, const QVariant &value)
{
    // The value is stored first, so a value set while no pen object exists is still remembered and
    // replayed later.
    settings.insert(key, value);
    if (penObject)
        penObject->setValue(key, value);
}

void DrawPenTool::Private::setPenAllowed(bool allowed)
{
    // Goes through setPenValue, so the allowed flag is stored with the other settings too.
    setPenValue(PropertyKey::PenAllowed, allowed);
}

DrawPenTool::DrawPenTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Pen, parent)
    , d(new Private(this))
{
    setObjectName(QStringLiteral("DrawPenTool"));
    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(d->titleLabel, sideMargins(0, 16)));
    layout->addWidget(delimiter(this));
    QVBoxLayout *block = vbox(QMargins(0, 16, 0, 0), 0);
    block->addLayout(row(d->opacitySelector, QMargins(20, 0, 24, 0)));
    block->addLayout(row(d->sizeSelector, QMargins(20, 0, 24, 16)));
    QVBoxLayout *colorRow = vbox(sideMargins(), 16);
    colorRow->addWidget(delimiter(this));
    colorRow->addWidget(d->colorSelector);
    block->addLayout(colorRow);
    block->addLayout(row(d->hintLabel, sideMargins(24, 0)));
    layout->addLayout(block);
    layout->addStretch();

    connect(d->opacitySelector, &IntSelector::valueChanged, this,
            [this](int value) { d->setPenValue(PropertyKey::Opacity, value); });
    connect(d->sizeSelector, &IntSelector::valueChanged, this, [this](int value) {
        // A size change also resizes the view's tool cursor.
        d->setPenValue(PropertyKey::Size, value);
        if (d->view)
            d->view->setToolCursorSize(value);
    });
    connect(d->colorSelector, &ColorSelector::selected, this,
            [this](const QColor &color) { d->setPenValue(PropertyKey::FillColor, color); });
    retranslate();
}

DrawPenTool::~DrawPenTool()
{
    if (SettingsProvider *provider = SettingsProvider::instance())
        provider->setPenSettings(d->settings);
    delete d;
}

void DrawPenTool::retranslate()
{
    d->hintLabel->setText(QCoreApplication::translate(
            "MainWindow_Tool_Draw", "Pressing the right mouse button uses the eraser."));
    d->titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Draw", "Draw Tool"));
    d->opacitySelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Draw", "Opacity"));
    d->sizeSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Draw", "Size"));
    d->colorSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Draw", "Fill color"));
}

QString DrawPenTool::title() const
{
    return d->titleLabel->text();
}

void DrawPenTool::setDocument(Document *document)
{
    AbstractTool::setDocument(document);
    RenderEngine *scene = document ? document->renderEngine() : nullptr;
    // Both are looked up afresh. A document without a scene, view or pen layer leaves them null,
    // and edits then reach only the settings.
    d->view = scene ? scene->view() : nullptr;
    d->penObject = scene && scene->penLayer() ? scene->penLayer()->object() : nullptr;
    if (!document)
        return;
    // The values are read from a copy, since the change handlers connected in the constructor
    // insert into d->settings.
    const Properties stored = d->settings;
    d->opacitySelector->setValue(storedInt(stored, PropertyKey::Opacity, defaultOpacity));
    d->sizeSelector->setValue(storedInt(stored, PropertyKey::Size, defaultSize));
    d->colorSelector->selectColor(storedColor(stored));
}

void DrawPenTool::onSelectedTool()
{
    // The pen is allowed before the base class handles selection; unselecting turns it off in the
    // same order.
    d->setPenAllowed(true);
    if (d->view) {
        d->view->setToolCursorType(2);
        // The cursor takes the current size so it matches the pen.
        d->view->setToolCursorSize(d->sizeSelector->value());
    }
    AbstractTool::onSelectedTool();
}

void DrawPenTool::onUnselectedTool()
{
    d->setPenAllowed(false);
    if (d->view)
        d->view->setToolCursorType(0);
    AbstractTool::onUnselectedTool();
}

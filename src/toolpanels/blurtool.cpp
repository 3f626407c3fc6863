/*
 * Builds the blur tool's panel with brush size and strength selectors. Their values live in a
 * Properties map that is loaded from SettingsProvider at construction and written back in the
 * destructor. setValue is the path for every value: it updates the map, forwards the value to the
 * blur layer's object when there is one, and resizes the view's cursor for the size. setDocument
 * rebinds the view and layer and pushes the current values. Selecting the tool may first ask about
 * flattening, and then either returns to the previous tool or sets the blur cursor and allows
 * blur; unselecting finishes the blur in the undo history and disallows it.
 */
#include "toolpanels/blurtool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/properties.h"
#include "core/settingsprovider.h"
#include "core/uidialogs.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsblurlayer.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/intselector.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

constexpr int blurDefaultSize = 25;
constexpr int blurDefaultStrength = 100;

// The screen the main window was last shown on, else the primary one; null without screens.
QScreen *brushScreen()
{
    OrbApplication *app = OrbApplication::instance();
    // Without an application or settings the index is 0, which picks the first screen whenever one
    // exists. A stored index of 2 with only two screens, or a negative one, falls through to the
    // primary screen.
    const int index = app && app->settings() ? app->settings()->lastScreen() : 0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (index >= 0 && index < screens.size()) {
        qInfo().noquote() << "Previously saved screen number:" << index;
        return screens.at(index);
    }
    qWarning().noquote() << "No screen found for previous saved main window pos. Use default "
                            "screen. Old screen number is"
                         << index;
    QScreen *primary = QGuiApplication::primaryScreen();
    // A null primary screen is still returned, and the constructor then asks brushSizeMaximum for
    // an empty size.
    if (!primary)
        qCritical().noquote() << "No screens are found!";
    return primary;
}

} // namespace

class BlurTool::Private
{
public:
    explicit Private(BlurTool *q);

    BlurTool *const q;
    OrbLabel *titleLabel;
    IntSelector *brushSizeSelector;
    IntSelector *strengthSelector;
    // Guarded: both belong to the document's scene, which may go before the panel.
    QPointer<GraphicsBlurLayer> blurLayer;
    QPointer<WorkplaceView> view;
    // Holds every property passed through setValue, including BlurAllowed, which the destructor
    // strips before saving.
    Properties values;
};

BlurTool::Private::Private(BlurTool *q)
    : q(q)
    , titleLabel(ToolPanelLayout::titleLabel(q))
    , brushSizeSelector(new IntSelector(q))
    , strengthSelector(new IntSelector(q))
{}

int BlurTool::brushSizeMaximum(const QSize &screenSize)
{
    // An empty size means there is no screen, so the 1920 x 1080 maximum is used.
    if (screenSize.isEmpty())
        return 200;
    // The smaller of the two ratios decides. For 2560 x 1440 both are 1.333, giving 267. For 1280
    // x 1024 they are 0.948 and 0.667, giving 133.
    const double scale = std::min(screenSize.height() / 1080.0, screenSize.width() / 1920.0);
    return int(std::lround(scale * 200.0));
}

BlurTool::BlurTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Blur, parent)
    , d(new Private(this))
{
    setObjectName(QStringLiteral("BlurTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(d->titleLabel, sideMargins()));
    QVBoxLayout *selectors = vbox(QMargins(20, 0, 20, 0), 16);
    selectors->addWidget(d->brushSizeSelector);
    selectors->addWidget(d->strengthSelector);
    layout->addLayout(selectors);
    layout->addWidget(delimiter(this));
    layout->addStretch();

    // With high-DPI scaling on, the geometry is already in device-independent pixels.
    const QScreen *screen = brushScreen();
    d->brushSizeSelector->setMinimum(1);
    // The maximum is set before any value, so the stored size loaded below is checked against this
    // screen's limit.
    d->brushSizeSelector->setMaximum(
            brushSizeMaximum(screen ? screen->geometry().size() : QSize()));
    // Where a stored value is unusable, the first run's value stands.
    d->brushSizeSelector->setValueSilently(blurDefaultSize);
    d->strengthSelector->setType(IntSelector::Percent);
    d->strengthSelector->setValueSilently(blurDefaultStrength);

    // Connected before loading, so every later change goes through setValue and keeps the map, the
    // layer and the cursor in step.
    connect(d->brushSizeSelector, &IntSelector::valueChanged, this,
            [this](int value) { setValue(PropertyKey::Size, value); });
    connect(d->strengthSelector, &IntSelector::valueChanged, this,
            [this](int value) { setValue(PropertyKey::Strength, value); });

    // Without a provider the map stays empty, and the selectors keep their defaults.
    if (SettingsProvider *provider = SettingsProvider::instance())
        d->values = provider->blurSettings();
    d->brushSizeSelector->loadValue(d->values.value(PropertyKey::Size));
    d->strengthSelector->loadValue(d->values.value(PropertyKey::Strength));
    // What the selectors took, so stored values that are no number or out of range are not
    // written back.
    d->values.insert(PropertyKey::Size, d->brushSizeSelector->value());
    d->values.insert(PropertyKey::Strength, d->strengthSelector->value());
    retranslate();
}

BlurTool::~BlurTool()
{
    if (SettingsProvider *provider = SettingsProvider::instance()) {
        // A copy is saved, so the removal below does not touch the live map.
        Properties stored = d->values;
        // Whether blur is allowed belongs to this run's tool state, not to the settings.
        stored.remove(PropertyKey::BlurAllowed);
        provider->setBlurSettings(stored);
    }
    // Deleted only after the values are handed over, since they are read from d.
    delete d;
}

void BlurTool::retranslate()
{
    d->titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Blur", "Blur"));
    d->brushSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Blur", "Brush size"));
    d->strengthSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Blur", "Blur strength"));
}

QString BlurTool::title() const
{
    return d->titleLabel->text();
}

void BlurTool::setValue(QLatin1String name, const QVariant &value)
{
    d->values.insert(name, value);
    // The layer may exist without an object, so both are checked before the value is forwarded.
    if (d->blurLayer && d->blurLayer->object())
        d->blurLayer->object()->setValue(name, value);
    // Only the size moves the cursor. Strength and BlurAllowed reach the map and the layer's
    // object alone.
    if (name == PropertyKey::Size && d->view)
        d->view->setToolCursorSize(value.toInt());
}

void BlurTool::setDocument(Document *document)
{
    // Drops every connection from the old document to this panel, so its projectCreated no longer
    // reruns the selection here.
    if (Document *previous = AbstractTool::document())
        disconnect(previous, nullptr, this, nullptr);
    AbstractTool::setDocument(document);
    // With a null document the view and layer become null as well, rather than pointing into an
    // old scene.
    RenderEngine *scene = document ? document->renderEngine() : nullptr;
    d->view = scene ? scene->view() : nullptr;
    d->blurLayer = scene ? scene->blurLayer() : nullptr;
    if (!document)
        return;
    // Pushes the selectors' current values into the new scene's layer object and cursor.
    setValue(PropertyKey::Size, d->brushSizeSelector->value());
    setValue(PropertyKey::Strength, d->strengthSelector->value());
    // A new project reruns the selection only while blur is the current tool, so the flatten
    // question is asked again for it.
    connect(document, &Document::projectCreated, this, [this] {
        if (AbstractTool::document()->tool() == Enums::Tool::Blur)
            onSelectedTool();
    });
}

void BlurTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    QPointer<Document> document = AbstractTool::document();
    if (!document)
        return;
    if (document->canFlatten()) {
        // The question runs a modal loop: the panel or the document may go meanwhile.
        QPointer<BlurTool> self(this);
        // closed starts true, so without a UiDialogs instance the case counts as closed and the
        // tool is left.
        bool closed = true;
        bool flatten = false;
        if (UiDialogs *ui = UiDialogs::instance())
            flatten = ui->askFlattenBlur(&closed);
        // Stops if, during the question, the panel or the document went away, another document
        // took its place, or the tool changed.
        if (!self || !document || document != AbstractTool::document() ||
            document->tool() != Enums::Tool::Blur)
            return;
        if (closed) {
            // The base class's unselection runs before the previous tool returns, and blur is
            // disallowed in the map and the layer.
            AbstractTool::onUnselectedTool();
            setValue(PropertyKey::BlurAllowed, false);
            // The side bar follows and leaves this panel, which it already holds as current.
            document->restorePreviousTool();
            return;
        }
        // If the dialog was not closed and flattening was declined, blur goes ahead on the layers
        // as they are.
        if (flatten)
            document->undoHistory()->pushFlatten();
    }
    // Without a view, neither the cursor nor BlurAllowed is set.
    if (!d->view)
        return;
    d->view->setToolCursorType(WorkplaceView::BlurCursor);
    d->view->setToolCursorSize(d->brushSizeSelector->value());
    setValue(PropertyKey::BlurAllowed, true);
}

void BlurTool::onUnselectedTool()
{
    AbstractTool::onUnselectedTool();
    // The blur is finished in the history only when both a layer and a document exist.
    if (d->blurLayer && AbstractTool::document())
        AbstractTool::document()->undoHistory()->finishBlur();
    setValue(PropertyKey::BlurAllowed, false);
    if (d->view)
        d->view->setToolCursorType(WorkplaceView::NoToolCursor);
}

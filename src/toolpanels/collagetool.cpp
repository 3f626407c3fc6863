/*
 * Builds the collage maker panel: frame colour and size selectors above a scrolling gallery with
 * one tile for each template whose preview file exists. The first template is the plain default.
 * Choosing it disables the frame controls, and if the collage undo stack has steps it asks before
 * resetting. Selecting the tool makes the document's collage stack active and, on first use,
 * creates the collage layer and wires its image signals to undo commands. Unselecting returns to
 * the main stack and shows the checkerboard again. applyCollage, resetCollage and a new project
 * each clear the collage stack and return to the default template.
 */
#include "toolpanels/collagetool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "core/uidialogs.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicscollagelayer.h"
#include "layouts/orbflowlayout.h"
#include "styles/orbstyle.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorselector.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

namespace {

// The templates whose overlay picture leaves no room for a frame.
bool hasFrame(const QString &key)
{
    // baseName drops the directory and every suffix, so "a/collage_12.png" compares as
    // "collage_12".
    const QString name = QFileInfo(key).baseName();
    return name != QLatin1String("collage_12") && name != QLatin1String("collage_13");
}

} // namespace

class CollageTool::Private
{
public:
    Private(CollageTool *q, const QList<Collage::Setting> &templates);

    RenderEngine *scene() const;
    QUndoStack *collageStack() const;
    // The preview path of the first template serves as the default key. With an empty list,
    // value(0) gives a default-constructed setting.
    QString defaultKey() const { return templates.value(0).preview; }
    void showFrame();
    void enableFrame(bool enabled);

    CollageTool *const q;
    OrbLabel *titleLabel;
    OrbExclusiveButtonGroup *templateGroup;
    ColorSelector *frameColorSelector;
    IntSelector *frameSizeSelector;
    const QList<Collage::Setting> templates;
    Collage::Setting current;
    // Guarded: the layer belongs to the document's scene, which may go before the panel.
    QPointer<GraphicsCollageLayer> collageLayer;
    // The group's user data from the last template that was applied. It is restored when the user
    // declines a reset.
    QVariant acceptedTemplate;
};

CollageTool::Private::Private(CollageTool *q, const QList<Collage::Setting> &templates)
    : q(q)
    , titleLabel(ToolPanelLayout::titleLabel(q))
    , templateGroup(new OrbExclusiveButtonGroup(Style::WT_Button_TemplateTile, q))
    , frameColorSelector(new ColorSelector(Qt::Horizontal, q))
    , frameSizeSelector(new IntSelector(q))
    , templates(templates)
    , current(templates.value(0))
    , acceptedTemplate(current.preview)
{
    // Only the maximum is set here. The frame size range tops out at 50.
    frameSizeSelector->setMaximum(50);
}

RenderEngine *CollageTool::Private::scene() const
{
    return q->document() ? q->document()->renderEngine() : nullptr;
}

QUndoStack *CollageTool::Private::collageStack() const
{
    return q->document() ? q->document()->undoHistory()->collageStack() : nullptr;
}

void CollageTool::Private::showFrame()
{
    if (!collageLayer)
        return;
    frameColorSelector->loadValue(collageLayer->frameColor());
    // The size is set silently, so showing the layer's frame does not push a size command through
    // the valueChanged connection.
    frameSizeSelector->setValueSilently(collageLayer->frameSize());
}

void CollageTool::Private::enableFrame(bool enabled)
{
    frameColorSelector->setEnabled(enabled);
    frameSizeSelector->setEnabled(enabled);
}

CollageTool::CollageTool(QWidget *parent)
    : CollageTool(collageTemplates(), parent)
{}

CollageTool::CollageTool(const QList<Collage::Setting> &templates, QWidget *parent)
    : AbstractTool(Enums::Tool::CollageMaker, parent)
    , d(new Private(this, templates))
{
    setObjectName(QStringLiteral("CollageTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(d->titleLabel, sideMargins()));
    layout->addWidget(delimiter(this));
    QVBoxLayout *colorBlock = vbox(sideMargins(), 16);
    colorBlock->addWidget(d->frameColorSelector);
    layout->addLayout(colorBlock);
    QVBoxLayout *sizeBlock = vbox(QMargins(20, 0, 20, 0), 16);
    sizeBlock->addWidget(d->frameSizeSelector);
    layout->addLayout(sizeBlock);
    layout->addWidget(delimiter(this));

    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    // The gallery has no parent until the scroll area takes it through setWidget.
    auto *gallery = new QWidget;
    auto *flow = new OrbFlowLayout(gallery, sideMargins(), 10, 10);
    for (const Collage::Setting &setting : d->templates) {
        const QString &key = setting.preview;
        qDebug().noquote() << key;
        // Missing files are skipped, so the gallery can hold fewer tiles than there are templates.
        // The key is both the tile's user data and its icon path.
        if (!QFile::exists(key)) {
            qWarning().noquote() << "not such file:" << key;
            continue;
        }
        OrbButton *button = d->templateGroup->addButton(key, key);
        // Reparented so the tile lives inside the scrolling gallery rather than directly in the
        // panel.
        button->setParent(gallery);
        flow->addWidget(button);
    }
    scroll->setWidget(gallery);
    scroll->setWidgetResizable(true);
    QVBoxLayout *galleryBlock = vbox(QMargins(), 16);
    galleryBlock->addWidget(scroll);
    // Stretch 1 lets the gallery take the height left over by the frame controls.
    layout->addLayout(galleryBlock, 1);

    // Set silently, so toggled does not fire and applyTemplate does not run before a document
    // exists.
    d->templateGroup->setCurrentUserDataSilently(d->defaultKey());
    // The default template has no frame, so its controls start disabled.
    d->enableFrame(false);

    connect(d->templateGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *button, const QVariant &userData) {
                if (button)
                    applyTemplate(userData.toString());
            });
    connect(d->frameSizeSelector, &IntSelector::valueChanged, this, [this] {
        // Each frame change becomes a command on the document's history, which is given the
        // selector itself.
        if (document())
            document()->undoHistory()->pushCollageSize(d->frameSizeSelector);
    });
    connect(d->frameColorSelector, &ColorSelector::selected, this, [this] {
        if (document())
            document()->undoHistory()->pushCollageColor(d->frameColorSelector);
    });
    retranslate();
}

CollageTool::~CollageTool()
{
    delete d;
}

void CollageTool::retranslate()
{
    d->titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Collage", "Collage Maker"));
    d->frameColorSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Collage", "Frame color"));
    d->frameSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Collage", "Frame size"));
}

QString CollageTool::title() const
{
    return d->titleLabel->text();
}

void CollageTool::setDocument(Document *document)
{
    if (!switchDocument(document))
        return;
    // projectCreated is connected only when switchDocument reports a change.
    connect(document, &Document::projectCreated, this, &CollageTool::onProjectCreated);
}

void CollageTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    RenderEngine *scene = d->scene();
    if (!scene)
        return;
    // Makes the collage stack active, so undo and redo act on collage edits while this tool is
    // selected.
    document()->undoHistory()->undoGroup()->setActiveStack(d->collageStack());
    d->collageLayer = scene->collageLayer();
    // The layer is created and handed to the document only once. Its signals are therefore wired a
    // single time, not on every selection.
    if (!d->collageLayer) {
        auto *layer = new GraphicsCollageLayer;
        document()->setCollageLayer(layer);
        d->collageLayer = layer;
        // Loads the new layer's frame colour and size into the selectors.
        d->showFrame();
        UndoHistory *history = document()->undoHistory();
        connect(layer, &GraphicsCollageLayer::addedImage, this,
                [history](int cell, const QString &path) {
                    history->pushCollageAddImage(cell, path);
                });
        connect(layer, &GraphicsCollageLayer::deletedImage, this,
                [history](int cell, const QString &path) {
                    history->pushCollageDeleteImage(cell, path);
                });
        connect(layer, &GraphicsCollageLayer::movedIndex, this,
                [history](int from, int to) { history->pushCollageMoveImage(from, to); });
    }
    // The root pixmap is grabbed afresh on each selection, and then the current template is
    // applied.
    d->collageLayer->updateRootPixmap(document()->grabRootPixmap());
    d->collageLayer->setSetting(d->current);
    // The checkerboard stays hidden while the collage is shown. onUnselectedTool brings it back.
    scene->setCheckerboardVisible(false);
}

void CollageTool::onUnselectedTool()
{
    AbstractTool::onUnselectedTool();
    RenderEngine *scene = d->scene();
    if (!scene)
        return;
    UndoHistory *history = document()->undoHistory();
    history->undoGroup()->setActiveStack(history->mainStack());
    scene->setCheckerboardVisible(true);
    // The background layer is redrawn so the restored checkerboard appears at once.
    scene->invalidate(scene->canvasRect(), QGraphicsScene::BackgroundLayer);
}

Collage::Setting CollageTool::currentSetting() const
{
    return d->current;
}

void CollageTool::applyCollage()
{
    if (QUndoStack *stack = d->collageStack())
        stack->clear();
    // Flattening happens only when a template other than the default was in use. With the default,
    // the stack is just cleared.
    if (document() && d->current.preview != d->defaultKey())
        document()->undoHistory()->pushFlatten();
    showDefaultTemplate();
}

void CollageTool::resetCollage()
{
    if (QUndoStack *stack = d->collageStack())
        stack->clear();
    showDefaultTemplate();
}

void CollageTool::showDefaultTemplate()
{
    // Applied at once, so the guards that call in see no collage on return.
    d->templateGroup->setCurrentUserDataSilently(d->defaultKey());
    applyTemplate(d->defaultKey());
}

void CollageTool::applyTemplate(const QString &key)
{
    QUndoStack *stack = d->collageStack();
    const bool plain = key == d->defaultKey();
    if (plain) {
        // The reset question is asked only when the collage stack has steps to lose.
        if (stack && stack->canUndo()) {
            // The question runs a modal loop: the panel may go meanwhile.
            QPointer<CollageTool> self(this);
            UiDialogs *ui = UiDialogs::instance();
            // Without a UiDialogs instance the reset counts as declined.
            const bool reset = ui && ui->askResetCollage();
            if (!self)
                return;
            if (!reset) {
                // On decline the previous tile is checked again, and the current setting and the
                // layer stay as they were.
                d->templateGroup->setCurrentUserDataSilently(d->acceptedTemplate);
                return;
            }
            // Read again, since the document may have changed during the question.
            stack = d->collageStack();
        }
        d->current = d->templates.value(0);
        if (d->collageLayer) {
            // Black and size 2 are written to the layer before showFrame, so the selectors show
            // them.
            d->collageLayer->setColor(Qt::black);
            d->collageLayer->setFrameSize(2);
        }
        d->showFrame();
    } else {
        // A key matching no template leaves the current setting as it was.
        for (const Collage::Setting &setting : d->templates) {
            if (setting.preview == key) {
                d->current = setting;
                break;
            }
        }
    }
    // The frame controls are enabled only for a non-default template whose overlay has room for a
    // frame.
    const bool frame = !plain && hasFrame(key);
    if (stack)
        stack->clear();
    d->enableFrame(frame);
    // After showDefaultTemplate this holds the default key, so a later decline returns to the
    // default.
    d->acceptedTemplate = d->templateGroup->currentUserData();
    if (d->collageLayer)
        d->collageLayer->setSetting(d->current);
}

void CollageTool::onProjectCreated()
{
    Document *doc = document();
    // Runs only while the collage maker is the current tool.
    if (!doc || doc->tool() != Enums::Tool::CollageMaker)
        return;
    if (QUndoStack *stack = d->collageStack())
        stack->clear();
    showDefaultTemplate();
    // Switches the tool to Select and shows the root image, then makes the main stack active
    // again.
    doc->setTool(Enums::Tool::Select);
    doc->showRootImage();
    doc->undoHistory()->undoGroup()->setActiveStack(doc->undoHistory()->mainStack());
}

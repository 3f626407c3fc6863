/*
 * Builds the editor page once around the shared workplace view, and later hooks the one document
 * in through setDocument. The view and the footer form a column that sits left of the side bar,
 * under the toolbar. A tool choice goes from the toolbar through onToolToggled into the document,
 * and the document's changedTool signal sets the toolbar and the side bar. The document and the
 * application's save and open signals keep the footer's file name, picture size and zoom current.
 */
#include "app/editorpage.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QUndoGroup>
#include <QVBoxLayout>

#include "app/application.h"
#include "app/mainfooter.h"
#include "app/maintoolbar.h"
#include "app/splash.h"
#include "app/ui.h"
#include "canvas/graphicsviewzoom.h"
#include "canvas/workplaceview.h"
#include "core/hotkey.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "library/recentsmodel.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/sidebar.h"
#include "toolpanels/toolpanelset.h"

namespace {
constexpr int editorFrameStyle = 1069;
// Zoom limits given to GraphicsViewZoom: from 5% to 1000% of the picture's size.
constexpr double minimumScale = 0.05;
constexpr double maximumScale = 10.0;

// Adds the path to the recent files; does nothing where no Application exists, as with a plain
// QApplication.
void rememberRecent(const QString &path)
{
    if (Application *app = Application::instance())
        app->recentsModel()->addFile(path, true);
}
} // namespace

class EditorPage::Private
{
public:
    MainToolBar *toolbar = nullptr;
    SideBar *sideBar = nullptr;
    MainFooter *footer = nullptr;
    ObjectSettingsProvider *provider = nullptr;
    GraphicsViewZoom *zoom = nullptr;
    WorkplaceView *view = nullptr;
    Document *document = nullptr;
};

EditorPage::EditorPage(QWidget *parent)
    : OrbFrame(editorFrameStyle, parent)
    , d(std::make_unique<Private>())
{
    // The view is the shared WorkplaceView instance, not a new widget; the layouts only place it
    // in this page.
    d->view = WorkplaceView::instance();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(d->view);
    Splash::processEvents();
    d->footer = new MainFooter(this);
    column->addWidget(d->footer);
    Splash::processEvents();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d->toolbar = new MainToolBar(this);
    layout->addWidget(d->toolbar);
    Splash::processEvents();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    row->addLayout(column);
    d->sideBar = new SideBar(this);
    row->addWidget(d->sideBar);
    Splash::processEvents();

    d->provider = new ObjectSettingsProvider(this);
    d->provider->hide();
    Splash::processEvents();

    d->zoom = new GraphicsViewZoom(d->view);
    d->zoom->setMinScale(minimumScale);
    d->zoom->setMaxScale(maximumScale);

    ToolPanelSet::create(d->sideBar, this);
    d->sideBar->setBorderWidths(OrbMargins(1, 0, 0, 0));

    // Each time the page is shown, keyboard focus goes to the canvas so that keys reach it at
    // once.
    connect(this, &OrbWidget::showed, d->view, [this] { d->view->setFocus(); });
    connect(d->view, &WorkplaceView::zoomChanged, d->footer, &MainFooter::setZoom);
    connect(d->toolbar, &MainToolBar::toolToggled, this, &EditorPage::onToolToggled);
    // The file commands need the Application; without one, these toolbar buttons stay unconnected.
    if (Application *app = Application::instance()) {
        connect(d->toolbar, &MainToolBar::copyClicked, app, &Application::copyToClipboard);
        connect(d->toolbar, &MainToolBar::saveClicked, app, qOverload<>(&Application::saveFile));
        connect(d->toolbar, &MainToolBar::saveAsClicked, app, &Application::saveAs);
        connect(d->toolbar, &MainToolBar::flattenClicked, app, &Application::flatten);
        // The save itself announces the file, not the document.
        connect(app, &Application::projectSaved, this, [this](const QString &path) {
            d->toolbar->disableSave();
            d->footer->setFile(path);
            rememberRecent(path);
        });
        connect(app, &Application::openFailed, d->footer, &MainFooter::passOver);
    }
    connect(d->toolbar, &MainToolBar::saveCollageClicked, this, &EditorPage::saveCollage);
    connect(d->footer, &MainFooter::currentFitScreen, d->zoom, &GraphicsViewZoom::fitInView);
    connect(d->footer, &MainFooter::zoomStep, d->zoom, &GraphicsViewZoom::zoomBy);
    connect(d->footer, &MainFooter::zoomChanged, d->zoom, &GraphicsViewZoom::setScale);
    connect(d->footer, &MainFooter::modeChanged, d->zoom, &GraphicsViewZoom::setDragMode);
    connect(d->footer, &MainFooter::libraryChanged, this, &EditorPage::libraryChanged);
    connect(d->footer, &MainFooter::fileChanged, this, &EditorPage::fileChanged);
    connect(LayerWidget::instance(), &LayerWidget::itemSelected, this,
            &EditorPage::onLayerItemSelected);
    d->toolbar->setToolPanels(d->sideBar->tools());
}

EditorPage::~EditorPage() = default;

void EditorPage::setDocument(Document *document)
{
    if (!document || document == d->document)
        return;
    d->document = document;
    document->createRenderEngine(d->view);
    d->toolbar->setUndoGroup(document->undoHistory()->undoGroup());
    ToolPanelSet::attach(d->sideBar, document, d->provider);

    connect(document, &Document::changedTool, this, [this](Enums::Tool tool) {
        d->toolbar->setTool(tool);
        d->sideBar->setTool(int(tool));
    });
    connect(document, &Document::projectCreated, this,
            [this, document](const QString &path, const QSize &size) {
                d->toolbar->updateSaveEnabled();
                d->footer->setFile(path);
                d->footer->setImageSize(size);
                d->zoom->fitInView();
                if (!document->isTemporaryFile())
                    rememberRecent(path);
            });
    connect(document, &Document::filePathChanged, this, [this](const QString &path) {
        d->footer->setFile(path);
        d->toolbar->updateSaveEnabled();
    });
    // The direct connection, with the document as context, runs in the thread that emits resized
    // before the emit returns. The footer and the fit therefore follow the new size before any
    // later code runs.
    connect(
            document, &Document::resized, document,
            [this](const QSize &size, bool fitToView) {
                d->footer->setImageSize(size);
                if (fitToView)
                    d->zoom->fitInView();
            },
            Qt::DirectConnection);
}

void EditorPage::onToolToggled(Enums::Tool tool)
{
    if (!d->document)
        return;
    d->document->setTool(tool);
    // Only the Hand tool turns the zoom's drag mode on; any other tool turns it off.
    d->zoom->setDragMode(tool == Enums::Tool::Hand);
}

void EditorPage::onLayerItemSelected(LayerItemWidget *row)
{
    GraphicsItem *item = row ? row->item() : nullptr;
    GraphicsObject *object = item ? item->object() : nullptr;
    if (!object || object->isNewObject() || !d->document)
        return;
    // If no part of the item's polygon lies in the visible area, the view scrolls to its bounding
    // rectangle first; an item that is partly visible leaves the view where it is.
    const QPolygonF visible(d->view->visibleSceneRect());
    if (!visible.intersects(item->scenePolygon()))
        d->view->scrollToRect(item->sceneBoundingRect());
    // The Select tool is set only when another tool is current, so a Select tool that is already
    // current is not set again.
    if (d->sideBar->currentToolType() != int(Enums::Tool::Select))
        d->document->setTool(Enums::Tool::Select);
    item->setSelected(true);
}

void EditorPage::saveCollage()
{
    Ui *ui = Ui::instance();
    if (!ui)
        return;
    // Answer 2 opens the save dialog, and 3 runs Application::saveFile(); any other answer leaves
    // the picture unsaved.
    const int answer = ui->askSaveOverwrite(QLatin1String("showDialogSaveOriginalFile"));
    if (answer == 2)
        ui->showSaveDialog();
    else if (answer == 3 && Application::instance())
        Application::instance()->saveFile();
}

void EditorPage::retranslate()
{
    d->toolbar->retranslate();
    d->footer->retranslate();
    d->sideBar->retranslate();
    d->view->retranslate();
    d->provider->retranslate();
}

void EditorPage::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "EditorPage::keyPressEvent";
    const int id = hotkeyIdFromKeyEvent(event);
    // Keys without a hotkey stop here and never reach the main window.
    if (id == 0)
        return;
    // The toolbar sees the hotkey first, and one it handles goes no further. Otherwise the footer
    // gets it, and the event still passes on to OrbFrame.
    if (d->toolbar->onHotkeyPressed(id))
        return;
    d->footer->onHotkeyPressed(id);
    OrbFrame::keyPressEvent(event);
}

/*
 * Shows one folder's pictures as a filtered icon grid. ImageLibraryModel holds the paths,
 * ProxyModel filters them by name, and ListView draws the proxy's rows through ItemDelegate.
 * setFolder and the directory watcher's debounced timer both end in listFolder, which relists the
 * files, reapplies the filter and switches between the grid and the empty state. Thumbnails arrive
 * through ImageManager::previewLoaded and are stored only when PreviewWindow still wants them. A
 * double-click or Enter emits imageSelected, and any other key the view reports asks to trash the
 * current picture.
 */
#include "library/selectimagewidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services.h"
#include "core/utils.h"
#include "library/imagelibrarymodel.h"
#include "library/imagemanager.h"
#include "library/itemdelegate.h"
#include "library/listview.h"
#include "library/previewwindow.h"
#include "library/proxymodel.h"
#include "styles/orbstylemanager.h"
#include "theme/overlayscrollbars.h"
#include "theme/style.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"

namespace {

constexpr int emptyLabelType = 1077;
// Milliseconds from the last directory change report to the rescan.
constexpr int rescanDelay = 1000;
// Characters of the filter shown in the empty message before the rest is cut off as "...".
constexpr int shownFilterLength = 10;

// Stretch on both sides keeps the widget at its own width, centred in the row.
QHBoxLayout *centredRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

class SelectImageWidget::Private
{
public:
    OrbLabel *emptyLabel = nullptr;
    OrbIconLabel *emptyIcon = nullptr;
    ImageManager *manager = nullptr;
    QWidget *emptyBox = nullptr;
    ListView *listView = nullptr;
    ImageLibraryModel *model = nullptr;
    ProxyModel *proxy = nullptr;
    PreviewWindow *previews = nullptr;
    QString emptyText;
    QString filterText;
    QString folder;
    QTimer rescanTimer;
    QFileSystemWatcher *watcher = nullptr;
    // Starts with no functions set, so until setRemoveFilePrompts is called, removeFile never
    // removes anything: the unset question counts as no.
    RemoveFilePrompts prompts;
};

SelectImageWidget::SelectImageWidget(ImageManager *manager, QWidget *parent)
    : OrbFrame(Style::WT_Frame_PageArea, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("SelectImageWidget"));
    d->manager = manager;
    d->emptyLabel = new OrbLabel(emptyLabelType);
    // The typed filter is shown in it, never read as markup.
    d->emptyLabel->setTextFormat(Qt::PlainText);
    d->emptyIcon =
            new OrbIconLabel(Style::WT_IconLabel_Hint, QStringLiteral(":/svg/not_found.svg"));
    d->emptyBox = new QWidget;
    d->listView = new ListView;
    d->model = new ImageLibraryModel(this);
    d->proxy = new ProxyModel(this);
    // The view shows the proxy, so indexes coming from the view are proxy indexes; PreviewWindow
    // is given the source model instead.
    d->proxy->setSourceModel(d->model);
    d->watcher = new QFileSystemWatcher(this);
    // Single-shot and restarted on each report, so a burst of changes within a second leads to one
    // relist.
    d->rescanTimer.setSingleShot(true);
    d->rescanTimer.setInterval(rescanDelay);

    ListView *view = d->listView;
    view->setResizeMode(QListView::Adjust);
    view->setViewMode(QListView::IconMode);
    view->setFrameShape(QFrame::NoFrame);
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    OrbStyle *style = currentStyle();
    // Falls back to 200x200 without a style, matching the zoom slider's start.
    view->setGridSize(style ? style->minimumSize(Style::MS_Library_Thumbnail) : QSize(200, 200));
    view->setItemDelegate(new ItemDelegate(view));
    view->setAutoFillBackground(true);
    view->setModel(d->proxy);
    installOverlayScrollBars(Style::WT_ScrollBar_Overlay, view, 0);
    d->previews = new PreviewWindow(view, d->model, manager, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(view);
    layout->addWidget(d->emptyBox);
    auto *emptyLayout = new QVBoxLayout(d->emptyBox);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(16);
    emptyLayout->addStretch();
    emptyLayout->addLayout(centredRow(d->emptyLabel));
    emptyLayout->addLayout(centredRow(d->emptyIcon));
    emptyLayout->addStretch();
    // Hidden at first; listFolder and setFilter decide which of the box and the view is shown.
    d->emptyBox->hide();

    connect(&d->rescanTimer, &QTimer::timeout, this, &SelectImageWidget::listFolder);
    connect(d->watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { d->rescanTimer.start(); });
    connect(manager, &ImageManager::previewLoaded, this,
            [this](const QImage &image, const QString &path, const FileStamp &stamp) {
                // Every arrival is reported, wanted or not, before the check below.
                d->previews->arrived(path);
                if (!d->previews->wants(path))
                    return;
                d->model->setPreview(image, path, stamp);
                emit modelChanged();
            });
    connect(view, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        // Emits the display text, the same text ProxyModel reads as the file path.
        if (index.isValid())
            emit imageSelected(index.data(Qt::DisplayRole).toString());
    });
    connect(view, &ListView::keyPressed, this, [this](ListView::Key key) {
        const QModelIndex current = d->listView->currentIndex();
        // With no current item, the key is ignored.
        if (!current.isValid())
            return;
        const QString path = current.data(Qt::DisplayRole).toString();
        if (key == ListView::Enter)
            emit imageSelected(path);
        else
            removeFile(path);
    });

    applyStyle();
    retranslate();
}

SelectImageWidget::~SelectImageWidget() = default;

void SelectImageWidget::setFolder(const QString &path)
{
    // The watch is dropped only when the folder changes; listFolder then adds the new folder's
    // watch because the list is empty.
    if (path != d->folder) {
        d->folder = path;
        const QStringList watched = d->watcher->directories();
        if (!watched.isEmpty())
            d->watcher->removePaths(watched);
    }
    // Always relists, so calling it again with the same folder refreshes the grid.
    listFolder();
}

void SelectImageWidget::listFolder()
{
    // A folder that went away drops its watch; watch it again once it is back.
    if (d->watcher->directories().isEmpty() && QFileInfo(d->folder).isDir())
        d->watcher->addPath(d->folder);
    // Listed in the file stepper's order, so the viewer's Next follows the grid.
    const QDir folder(d->folder);
    // An empty folder lists nothing; QDir with an empty path would list the working directory.
    const QStringList names = d->folder.isEmpty()
                                      ? QStringList()
                                      : folder.entryList(Services::imageNameFilters(),
                                                         QDir::Files | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names) {
        // Folder "/pics" and name "a.png" give "/pics/a.png".
        const QString path = d->folder + QLatin1Char('/') + name;
        // Files for which hasHiddenAttribute is true are left out.
        if (!hasHiddenAttribute(path))
            paths.append(path);
    }
    d->model->setPaths(paths);
    // A file replaced under the same name keeps its row; its thumbnail is read again.
    d->model->dropChangedPreviews();
    d->manager->keepPreviewsOf(d->folder);
    // The kept filter text is applied again to the new rows, so a rescan does not clear the
    // search.
    d->proxy->invalidate();
    d->proxy->setFilter(d->filterText);
    // The empty state shows when nothing passes the filter, including when the folder has no
    // pictures.
    showEmptyStateWhen(d->proxy->rowCount() == 0);
    emit modelChanged();
}

void SelectImageWidget::setFilter(const QString &text)
{
    d->filterText = text;
    d->proxy->setFilter(text);
    showEmptyStateWhen(d->proxy->rowCount() == 0);
}

void SelectImageWidget::setGridSize(int side)
{
    // The first tile in view stays there; left alone, the view would keep its offset in pixels.
    ListView *view = d->listView;
    // The tile under the top-left corner of the viewport is remembered before the grid size
    // changes.
    const QModelIndex first = view->indexAt(QPoint(1, 1));
    view->setGridSize(QSize(side, side));
    if (first.isValid())
        view->scrollTo(first, QAbstractItemView::PositionAtTop);
    // PreviewWindow is asked to schedule again, since the tiles in view change with the grid size.
    d->previews->schedule();
}

void SelectImageWidget::selectPath(const QString &path)
{
    // Invalid when the path is not listed or the filter hides it; both cases return without
    // changing the selection.
    const QModelIndex index = d->proxy->mapFromSource(d->model->indexOf(path));
    if (!index.isValid())
        return;
    d->listView->setCurrentIndex(index);
    d->listView->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void SelectImageWidget::removePath(const QString &path)
{
    d->model->removePath(path);
    showEmptyStateWhen(d->model->rowCount() == 0);
}

void SelectImageWidget::removeFile(const QString &path)
{
    // The grid row goes only when the move to the trash succeeded.
    if (d->prompts.moveToTrash(path, "SelectImageWidget::removeFile"))
        removePath(path);
}

void SelectImageWidget::setRemoveFilePrompts(const RemoveFilePrompts &prompts)
{
    d->prompts = prompts;
}

ListView *SelectImageWidget::listView() const
{
    return d->listView;
}

QStringList SelectImageWidget::paths() const
{
    return d->model->paths();
}

int SelectImageWidget::shownCount() const
{
    return d->proxy->rowCount();
}

bool SelectImageWidget::isEmptyStateShown() const
{
    // isHidden reflects only the explicit hide done by showEmptyStateWhen, so the answer does not
    // depend on whether this widget itself is on screen.
    return !d->emptyBox->isHidden();
}

QString SelectImageWidget::emptyText() const
{
    return d->emptyLabel->text();
}

void SelectImageWidget::retranslate()
{
    // Kept apart from the label, so updateEmptyLabel can append the filter to it after a language
    // change.
    d->emptyText = QCoreApplication::translate("MainWindow_LibraryPage", "Images not found");
    updateEmptyLabel();
}

void SelectImageWidget::applyStyle()
{
    OrbFrame::applyStyle();
    OrbStyle *style = currentStyle();
    if (!style)
        return;
    QPalette palette = d->listView->palette();
    // Base fills the view's background, which setAutoFillBackground in the constructor turns on.
    palette.setColor(QPalette::Base, style->color(Style::CL_Canvas_Base));
    d->listView->setPalette(palette);
}

void SelectImageWidget::showEmptyStateWhen(bool empty)
{
    // Exactly one of the empty box and the grid is visible.
    d->emptyBox->setVisible(empty);
    d->listView->setVisible(!empty);
    updateEmptyLabel();
}

void SelectImageWidget::updateEmptyLabel()
{
    QString text = d->emptyText;
    if (!d->filterText.isEmpty()) {
        text += QLatin1Char(' ');
        // A filter of "landscapes2" (11 characters) shows as "landscapes..."; one of up to 10
        // characters shows whole.
        text += d->filterText.size() > shownFilterLength
                        ? d->filterText.left(shownFilterLength) + QStringLiteral("...")
                        : d->filterText;
    }
    d->emptyLabel->setText(text);
}

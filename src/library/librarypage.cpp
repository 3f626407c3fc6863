#include "library/librarypage.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/hotkey.h"
#include "core/services.h"
#include "core/settingsprovider.h"
#include "core/uidialogs.h"
#include "dialogs/fileinfodialog.h"
#include "library/bluroverlay.h"
#include "library/damagewarnings.h"
#include "library/filecarouselhandler.h"
#include "library/imagemanager.h"
#include "library/imagerotator.h"
#include "library/libraryimagereader.h"
#include "library/listview.h"
#include "library/removefileprompts.h"
#include "library/selectimagebar.h"
#include "library/selectimagewidget.h"
#include "library/viewimagebar.h"
#include "library/viewimagewidget.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbstackedwidget.h"

namespace {

// A picture handed over from outside (command line, second start) takes the keyboard once the
// main window has settled on the page.
constexpr int focusDelay = 500;

// The folder to list: the given one, or the settings' home folder when it does not exist.
QString existingFolder(const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return path;
    qWarning() << "No such dir";
    const SettingsProvider *settings = SettingsProvider::instance();
    return settings ? settings->homePath() : defaultPicturesFolder();
}

// The viewer bar's button a hotkey clicks; -1 for a hotkey the viewer has no button for.
int viewerButtonOfHotkey(int id)
{
    switch (id) {
    case HotKey::KI_Print:
        return ViewImageBar::Print;
    case HotKey::KI_Delete:
        return ViewImageBar::Delete;
    case HotKey::KI_InfoImage:
        return ViewImageBar::Information;
    case HotKey::KI_NextImage:
        return ViewImageBar::Next;
    case HotKey::KI_PreviewImage:
        return ViewImageBar::Previous;
    case HotKey::KI_RotateRight:
        return ViewImageBar::RotateRight;
    case HotKey::KI_RotateLeft:
        return ViewImageBar::RotateLeft;
    default:
        return -1;
    }
}

void hideFileInfoDialog()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<FileInfoDialog *>(window)) {
            dialog->hide();
            return;
        }
    }
}

} // namespace

class LibraryPage::Private
{
public:
    OrbStackedWidget *topBars = nullptr;
    SelectImageBar *selectBar = nullptr;
    ViewImageBar *viewBar = nullptr;
    QStackedLayout *stack = nullptr;
    SelectImageWidget *grid = nullptr;
    ViewImageWidget *viewer = nullptr;
    BlurOverlay *overlay = nullptr;
    FileCarouselHandler *carousel = nullptr;
    ImageManager *manager = nullptr;
    std::unique_ptr<DamageWarnings> warnings;
};

LibraryPage::LibraryPage(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , d(std::make_unique<Private>())
{
    // The viewer's keys arrive here: a click on the viewer must not move the keyboard elsewhere.
    setFocusPolicy(Qt::ClickFocus);

    d->manager = new ImageManager(this);
    d->warnings = std::make_unique<DamageWarnings>([this](const QString &path) {
        return isViewerShown() && d->viewer->path() == path ? d->manager->imageDamage(path)
                                                            : QString();
    });
    d->stack = new QStackedLayout;
    d->stack->setStackingMode(QStackedLayout::StackAll);
    d->viewer = new ViewImageWidget(d->manager);
    // Left and Right step through the folder; a focused graphics view would scroll with them.
    d->viewer->view()->setFocusPolicy(Qt::NoFocus);
    d->grid = new SelectImageWidget(d->manager);
    d->overlay = new BlurOverlay(d->grid);
    d->stack->addWidget(d->viewer);
    d->stack->addWidget(d->overlay);
    d->stack->addWidget(d->grid);
    d->overlay->hide();
    d->viewer->hide();

    d->topBars = new OrbStackedWidget;
    d->topBars->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    d->selectBar = new SelectImageBar;
    d->viewBar = new ViewImageBar;
    d->topBars->addWidget(d->selectBar);
    d->topBars->addWidget(d->viewBar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->topBars);
    layout->addLayout(d->stack);

    d->carousel = new FileCarouselHandler(this);
    d->carousel->setButtons(d->viewBar->button(ViewImageBar::Previous),
                            d->viewBar->button(ViewImageBar::Next));
    d->carousel->setRemoveButton(d->viewBar->button(ViewImageBar::Delete));
    const RemoveFilePrompts prompts = RemoveFilePrompts::throughUi();
    d->carousel->setRemoveFilePrompts(prompts);
    d->grid->setRemoveFilePrompts(prompts);

    connect(d->grid, &SelectImageWidget::modelChanged, d->overlay, &BlurOverlay::invalidate,
            Qt::QueuedConnection);
    connect(d->selectBar, &SelectImageBar::backButtonClicked, this, [this] {
        closeViewer();
        emit finished(QString());
    });
    connect(d->carousel, &FileCarouselHandler::fileRemoved, this, [this](const QString &path) {
        // Announced while the removed file is still listed: it was the last one to show.
        const bool wasLast = d->carousel->files().size() <= 1;
        d->grid->removePath(path);
        if (wasLast)
            closeViewer();
    });
    connect(d->carousel, &FileCarouselHandler::valueChanged, this,
            [this](const QString &path) { openInViewer(path); });
    connect(d->grid->listView(), &ListView::zoomChanged, this,
            [this](const QSize &size) { d->selectBar->setZoom(size.width()); });
    connect(d->grid, &SelectImageWidget::imageSelected, this, &LibraryPage::showImage);
    connect(d->selectBar, &SelectImageBar::currentDirChanged, d->grid,
            &SelectImageWidget::setFolder);
    connect(d->selectBar, &SelectImageBar::sizeChanged, d->grid, &SelectImageWidget::setGridSize);
    connect(d->selectBar, &SelectImageBar::filterChanged, this, [this](const QString &text) {
        d->grid->setFilter(text);
        d->carousel->setFilter(text);
    });
    connect(d->viewBar->button(ViewImageBar::Close), &OrbButton::clicked, this,
            &LibraryPage::closeViewer);
    connect(d->viewer, &ViewImageWidget::viewClose, this, &LibraryPage::closeViewer);
    // Queued, so the box comes over the picture as shown and outside the loader's announcement;
    // by then the user may have stepped on or left.
    connect(
            d->viewer, &ViewImageWidget::damagedPictureShown, this,
            [this](const QString &path, const QString &damage) {
                if (isViewerShown() && d->viewer->path() == path)
                    d->warnings->warn(path, damage);
            },
            Qt::QueuedConnection);
    connect(d->viewBar->button(ViewImageBar::Edit), &OrbButton::clicked, this,
            [this] { emit finished(d->carousel->currentFilePath()); });
    connect(d->viewBar->button(ViewImageBar::Information), &OrbButton::clicked, this, [this] {
        if (UiDialogs *ui = UiDialogs::instance())
            ui->showFileInfo(d->carousel->currentFilePath());
    });
    connect(d->viewBar->button(ViewImageBar::Print), &OrbButton::clicked, this, [this] {
        if (UiDialogs *ui = UiDialogs::instance())
            ui->printFile(d->carousel->currentFilePath());
    });
    connect(d->viewBar->button(ViewImageBar::RotateLeft), &OrbButton::clicked, this,
            [this] { rotateFile(QImageIOHandler::TransformationRotate270); });
    connect(d->viewBar->button(ViewImageBar::RotateRight), &OrbButton::clicked, this,
            [this] { rotateFile(QImageIOHandler::TransformationRotate90); });
    connect(d->viewBar, &ViewImageBar::zoomChanged, this, [this](int percent) {
        d->viewer->view()->zoom(ViewImageWidget::PreviewWidget::SetZoom, percent);
    });
    connect(d->viewer, &ViewImageWidget::zoomChanged, d->viewBar, &ViewImageBar::setZoom);
    // Stepping follows the wheel whether or not the button is enabled; the stepper stops at the
    // ends itself.
    connect(d->viewer, &ViewImageWidget::wheelChanged, this, [this](double angle) {
        emit d->viewBar->button(angle > 0 ? ViewImageBar::Previous : ViewImageBar::Next)->clicked();
    });

    setObjectName(QStringLiteral("LibraryPage"));
}

LibraryPage::~LibraryPage() = default;

void LibraryPage::showFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    hideFileInfoDialog();
    const QString shown = file.absoluteFilePath();
    // The file the viewer shows stays in the same showing: its damage is not told again.
    if (!isViewerShown() || d->viewer->path() != shown) {
        closeViewer();
        d->selectBar->setDir(existingFolder(file.absolutePath()));
    }
    showImage(shown);
    QTimer::singleShot(focusDelay, this, [this] { setFocus(); });
}

void LibraryPage::setLibraryDir(const QString &path)
{
    closeViewer();
    d->selectBar->setDir(existingFolder(path));
}

void LibraryPage::selectFile(const QString &path)
{
    const QFileInfo file(path);
    setLibraryDir(file.dir().path());
    d->grid->selectPath(d->selectBar->dir().filePath(file.fileName()));
}

void LibraryPage::retranslate()
{
    d->selectBar->retranslate();
    d->viewBar->retranslate();
    d->grid->retranslate();
    d->viewer->retranslate();
}

SelectImageBar *LibraryPage::selectBar() const
{
    return d->selectBar;
}

ViewImageBar *LibraryPage::viewBar() const
{
    return d->viewBar;
}

SelectImageWidget *LibraryPage::grid() const
{
    return d->grid;
}

ViewImageWidget *LibraryPage::viewer() const
{
    return d->viewer;
}

BlurOverlay *LibraryPage::overlay() const
{
    return d->overlay;
}

FileCarouselHandler *LibraryPage::carousel() const
{
    return d->carousel;
}

bool LibraryPage::isViewerShown() const
{
    return d->topBars->currentWidget() == d->viewBar;
}

void LibraryPage::keyPressEvent(QKeyEvent *event)
{
    const int id = hotkeyIdFromKeyEvent(event);
    // A key without a binding ends here.
    if (id == 0)
        return;
    const int button = isViewerShown() ? viewerButtonOfHotkey(id) : -1;
    if (button >= 0)
        clickViewerButton(button);
    OrbFrame::keyPressEvent(event);
}

void LibraryPage::showImage(const QString &path)
{
    d->overlay->show();
    d->carousel->setCurrentFile(path, Services::imageNameFilters(),
                                QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    openInViewer(path);
    // The grid was added last and lies on top of the stack.
    d->overlay->raise();
    d->viewer->raise();
    d->topBars->setCurrentWidget(d->viewBar);
    setFocus();
}

void LibraryPage::openInViewer(const QString &path)
{
    d->viewer->open(path);
    d->viewBar->setFile(path);
    updateViewerButtons(path);
}

void LibraryPage::closeViewer()
{
    d->overlay->hide();
    d->overlay->invalidate();
    d->viewer->close();
    d->grid->show();
    d->topBars->setCurrentWidget(d->selectBar);
    d->grid->listView()->setFocus();
}

void LibraryPage::rotateFile(QImageIOHandler::Transformations transformation)
{
    const QString path = d->carousel->currentFilePath();
    // A picture handed over while the question about a damaged file is up has its warning held
    // until the turn is done.
    d->warnings->holdWhile(path, [this, &path, transformation] {
        UiDialogs *ui = UiDialogs::instance();
        const auto rewriteDamaged = [ui, &path] {
            return ui && ui->askRotateDamagedFile(path);
        };
        QString error;
        if (!ImageRotator::rotate(path, transformation, rewriteDamaged, &error)) {
            // A damaged file kept as it is on the user's word needs no message.
            if (ui && !error.isEmpty())
                ui->showRotateFileError(path, error);
            return;
        }
        // Earlier loads of the file may still deliver the picture as it was before the turn.
        d->manager->reload(path);
        // A picture handed over meanwhile keeps the viewer.
        if (isViewerShown() && d->viewer->path() == path)
            openInViewer(path);
    });
}

void LibraryPage::updateViewerButtons(const QString &path)
{
    const bool rotatable = ImageRotator::canRotate(path);
    d->viewBar->button(ViewImageBar::RotateLeft)->setEnabled(rotatable);
    d->viewBar->button(ViewImageBar::RotateRight)->setEnabled(rotatable);
    LibraryImageReader file(path);
    QImageReader *reader = file.reader();
    d->viewBar->button(ViewImageBar::Print)->setEnabled(reader && reader->canRead());
}

void LibraryPage::clickViewerButton(int id)
{
    OrbButton *button = d->viewBar->button(id);
    if (button && button->isVisible() && button->isEnabled())
        emit button->clicked();
}

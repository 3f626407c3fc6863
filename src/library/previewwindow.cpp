/*
 * Keeps the grid's held previews to the rows in view plus up to a screenful on each side.
 * Scrolling, model changes and viewport events only restart a zero-interval single-shot timer, so
 * a burst of them leads to a single update once control is back in the event loop. update works
 * out the rows in view, takes cached previews from the manager or asks it to load the missing
 * ones, and cancels requests that left its reach. It then tells the model and the write watch
 * which paths remain.
 */
#include "library/previewwindow.h"

#include <QEvent>
#include <QScrollBar>
#include <QVector>

#include "library/imagelibrarymodel.h"
#include "library/imagemanager.h"
#include "library/listview.h"

PreviewWindow::PreviewWindow(ListView *view, ImageLibraryModel *model, ImageManager *manager,
                             QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_model(model)
    , m_manager(manager)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PreviewWindow::update);
    // The previews of files written since they were read go; the next look asks for them again.
    connect(&m_writes, &FileWritesWatch::written, this, [this] {
        m_model->dropChangedPreviews();
        schedule();
    });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviewWindow::schedule);
    const QAbstractItemModel *rows = view->model();
    connect(rows, &QAbstractItemModel::modelReset, this, &PreviewWindow::schedule);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &PreviewWindow::schedule);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &PreviewWindow::schedule);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &PreviewWindow::schedule);
    // Resizing or showing the viewport changes how many rows fit, and neither sends a scroll or
    // model signal.
    view->viewport()->installEventFilter(this);
}

void PreviewWindow::schedule()
{
    m_timer.start();
}

PreviewWindow::Rows PreviewWindow::rowsInView() const
{
    const QAbstractItemModel *rows = m_view->model();
    const int count = rows ? rows->rowCount() : 0;
    const QSize cell = m_view->gridSize();
    // With no rows, or with a grid size of zero, the range is empty.
    if (count == 0 || cell.isEmpty())
        return {};
    QSize area = m_view->viewport()->size();
    int top = 0;
    int columns = 0;
    if (m_view->isVisible()) {
        const int firstTop = m_view->visualRect(rows->index(0, 0)).top();
        // Once scrolled, the first row's top is above the viewport: scrolled 250 pixels down, top
        // is 250.
        top = -firstTop;
        // The view's own wrapping decides; the width only gives the first guess.
        columns = qBound(1, area.width() / cell.width(), count);
        // The first guess shrinks while its last column wraps to a later line, then grows while
        // the next row still sits on the first line.
        while (columns > 1 && m_view->visualRect(rows->index(columns - 1, 0)).top() != firstTop)
            --columns;
        while (columns < count && m_view->visualRect(rows->index(columns, 0)).top() == firstTop)
            ++columns;
    } else {
        // A hidden view is laid out once shown, when it fills its owner.
        if (const QWidget *owner = m_view->parentWidget())
            area = area.expandedTo(owner->size());
        columns = qMax(1, area.width() / cell.width());
    }
    const int firstLine = qMax(0, top / cell.height());
    const int lastLine = qMax(firstLine, (top + area.height() - 1) / cell.height());
    return {qMin(count - 1, firstLine * columns), qMin(count - 1, (lastLine + 1) * columns - 1)};
}

bool PreviewWindow::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        schedule();
    // Returning false lets the viewport still handle every event.
    return false;
}

void PreviewWindow::update()
{
    const QAbstractItemModel *rows = m_view->model();
    const int count = rows->rowCount();
    const Rows shown = rowsInView();
    // The cells in view, then a screenful ahead and one behind, nearest first.
    QVector<int> reach;
    for (int row = shown.first; row <= shown.last; ++row)
        reach.append(row);
    // Alternates after and before the rows in view, up to one screenful each way, stopping at
    // maxPreviews or at either end of the model.
    for (int step = 1; step <= shown.count() && reach.size() < maxPreviews; ++step) {
        if (shown.last + step < count)
            reach.append(shown.last + step);
        if (shown.first - step >= 0 && reach.size() < maxPreviews)
            reach.append(shown.first - step);
    }

    QSet<QString> wanted;
    wanted.reserve(reach.size());
    for (int place = 0; place < reach.size(); ++place) {
        // The display role is read as the file's path, the key for the model, the manager and the
        // requests.
        const QString path = rows->index(reach.at(place), 0).data(Qt::DisplayRole).toString();
        wanted.insert(path);
        if (m_model->hasPreview(path))
            continue;
        FileStamp stamp;
        const QImage cached = m_manager->preview(path, &stamp);
        if (!cached.isNull()) {
            m_model->setPreview(cached, path, stamp);
            continue;
        }
        m_manager->loadPreview(path, ImageManager::previewBox(),
                               place < shown.count() ? ImageManager::Priority::Visible
                                                     : ImageManager::Priority::Preview);
        m_requested.insert(path);
    }
    // Requests for paths no longer in reach are cancelled and forgotten; arrived() removes the
    // requests that completed.
    for (auto requested = m_requested.begin(); requested != m_requested.end();) {
        if (wanted.contains(*requested)) {
            ++requested;
            continue;
        }
        m_manager->cancelPreview(*requested);
        requested = m_requested.erase(requested);
    }
    m_wanted = wanted;
    // The model lets go of previews outside the new set, and the write watch follows only these
    // files.
    m_model->keepPreviewsOf(m_wanted);
    m_writes.setFiles(m_wanted);
}

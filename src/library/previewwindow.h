// Which previews the thumbnail grid holds: those of the cells in view and of a screenful either
// side, within a bound. Cells coming into reach ask the loader for theirs, the cells in view
// first; cells leaving it let theirs go, and their loads that have not started are dropped, so a
// folder of any size costs the memory of a few screenfuls. A held preview whose file is written
// is read again.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include "library/filewriteswatch.h"

class ImageLibraryModel;
class ImageManager;
class ListView;

class PreviewWindow : public QObject
{
    Q_OBJECT

public:
    // The most previews held at once when the view itself shows fewer: about 110 MB of photos.
    static constexpr int maxPreviews = 192;

    // Rows of the view's model, from the first to the last; empty when last < first.
    struct Rows
    {
        int first = 0;
        int last = -1;
        int count() const { return last - first + 1; }
    };

    PreviewWindow(ListView *view, ImageLibraryModel *model, ImageManager *manager,
                  QObject *parent = nullptr);

    // Looks again at what is in view once control is back in the event loop; scrolling, resizing
    // and changes of the listing or the filter do this by themselves.
    void schedule();
    // Whether a preview arriving for the path is to be held.
    bool wants(const QString &path) const { return m_wanted.contains(path); }
    // A preview the window asked for has arrived.
    void arrived(const QString &path) { m_requested.remove(path); }
    // The rows of the view's model in view; the top screenful while the view is hidden.
    Rows rowsInView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    ListView *m_view;
    ImageLibraryModel *m_model;
    ImageManager *m_manager;
    QTimer m_timer;
    FileWritesWatch m_writes;
    QSet<QString> m_wanted;
    QSet<QString> m_requested;
};

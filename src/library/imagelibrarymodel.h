// The pictures of the listed folder for the thumbnail grid: full paths in listing order and the
// previews that have arrived for them.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <functional>

#include "library/filestamp.h"

class ImageLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ImageLibraryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display: the full path; decoration: the preview as a QImage once it arrived (a null one when
    // it failed), an invalid value while it has not; tool tip: the file name.
    QVariant data(const QModelIndex &index, int role) const override;

    QStringList paths() const { return m_paths; }
    // The row of a listed path; invalid for any other.
    QModelIndex indexOf(const QString &path) const { return index(m_rows.value(path, -1)); }
    // Previews of paths no longer listed are dropped, so the model holds one folder's worth.
    void setPaths(const QStringList &paths);
    // Ignored for a path that is not listed. stamp: the file as the preview was read from it.
    void setPreview(const QImage &image, const QString &path, const FileStamp &stamp = {});
    bool hasPreview(const QString &path) const { return m_previews.contains(path); }
    // Lets go of every preview but those of the given paths; their rows wait for them again.
    void keepPreviewsOf(const QSet<QString> &paths);
    // Lets go of the previews whose files have changed since they were read; their rows wait
    // for them again.
    void dropChangedPreviews();
    void removePath(const QString &path);

private:
    struct Preview
    {
        QImage image;
        FileStamp stamp;
    };

    void dropPreviewsWhere(const std::function<bool(const QString &, const Preview &)> &drop);

    QStringList m_paths;
    QHash<QString, int> m_rows;
    QHash<QString, Preview> m_previews;
};

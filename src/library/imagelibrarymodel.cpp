/*
 * Backs a list model with three containers kept in step. m_paths gives row order, m_rows maps each
 * path back to its row for setPreview, indexOf and removePath, and m_previews holds image and file
 * stamp per path. setPaths resets all of it and prunes previews of unlisted paths. The preview
 * calls change only a row's decoration and emit dataChanged, while removePath takes out one row
 * and renumbers those after it.
 */
#include "library/imagelibrarymodel.h"

#include <QFileInfo>

#include "utils/orbtooltiputils.h"

ImageLibraryModel::ImageLibraryModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int ImageLibraryModel::rowCount(const QModelIndex &) const
{
    return m_paths.size();
}

QVariant ImageLibraryModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that belong to another model.
    if (index.model() != this || index.row() < 0 || index.row() >= m_paths.size())
        return QVariant();
    const QString &path = m_paths.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return path;
    case Qt::DecorationRole: {
        const auto preview = m_previews.constFind(path);
        // No entry means the preview is still awaited, so the decoration is an invalid value.
        return preview == m_previews.constEnd() ? QVariant() : QVariant(preview->image);
    }
    case Qt::ToolTipRole:
        // The view reads a tooltip that looks like markup as markup.
        return OrbUtils::plainTextToolTip(QFileInfo(path).fileName());
    default:
        return QVariant();
    }
}

void ImageLibraryModel::setPaths(const QStringList &paths)
{
    beginResetModel();
    m_paths = paths;
    m_rows.clear();
    m_rows.reserve(paths.size());
    // For a duplicate path the later row overwrites the earlier one, so lookups find the last.
    for (int row = 0; row < paths.size(); ++row)
        m_rows.insert(paths.at(row), row);
    for (auto preview = m_previews.begin(); preview != m_previews.end();) {
        if (m_rows.contains(preview.key()))
            ++preview;
        else
            preview = m_previews.erase(preview);
    }
    endResetModel();
}

void ImageLibraryModel::setPreview(const QImage &image, const QString &path, const FileStamp &stamp)
{
    const auto row = m_rows.constFind(path);
    if (row == m_rows.constEnd())
        return;
    // Replaces any earlier preview of the path.
    m_previews.insert(path, {image, stamp});
    const QModelIndex changed = index(*row);
    // An empty role list tells views that any role may have changed.
    emit dataChanged(changed, changed, {});
}

void ImageLibraryModel::keepPreviewsOf(const QSet<QString> &paths)
{
    dropPreviewsWhere(
            [&paths](const QString &path, const Preview &) { return !paths.contains(path); });
}

void ImageLibraryModel::dropChangedPreviews()
{
    dropPreviewsWhere([](const QString &path, const Preview &preview) {
        // The file is stamped again now, and any difference from the stored stamp drops the
        // preview.
        return preview.stamp != FileStamp::of(path);
    });
}

void ImageLibraryModel::dropPreviewsWhere(
        const std::function<bool(const QString &, const Preview &)> &drop)
{
    for (auto preview = m_previews.begin(); preview != m_previews.end();) {
        if (!drop(preview.key(), *preview)) {
            ++preview;
            continue;
        }
        // Taken before the erase; every key in m_previews is also in m_rows, since only listed
        // paths get previews.
        const QModelIndex changed = index(m_rows.value(preview.key()));
        preview = m_previews.erase(preview);
        emit dataChanged(changed, changed, {});
    }
}

void ImageLibraryModel::removePath(const QString &path)
{
    const auto found = m_rows.constFind(path);
    if (found == m_rows.constEnd())
        return;
    const int row = *found;
    beginRemoveRows(QModelIndex(), row, row);
    m_paths.removeAt(row);
    m_rows.erase(found);
    // Removing row 1 of a, b, c leaves a, c, and c's entry goes from 2 to 1; earlier rows keep
    // theirs.
    for (int later = row; later < m_paths.size(); ++later)
        m_rows[m_paths.at(later)] = later;
    m_previews.remove(path);
    endRemoveRows();
}

/*
 * Filters a source model's rows by a wildcard pattern, matched anywhere in the base name of each
 * row's display text read as a file path. An empty pattern keeps every row.
 */
#include "library/proxymodel.h"

#include <QFileInfo>

ProxyModel::ProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void ProxyModel::setFilter(const QString &text)
{
    m_pattern = GlobPattern(text);
    // Runs filterAcceptsRow again over all rows, so the new pattern applies at once.
    invalidateFilter();
}

bool ProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_pattern.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString path = index.data(Qt::DisplayRole).toString();
    // For "a.b.png" the base name is "a", so text after the first dot is never searched.
    return m_pattern.matchesAnywhere(QFileInfo(path).baseName());
}

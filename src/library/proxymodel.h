// The thumbnail grid's name filter: keeps the rows whose base name (the file name up to its first
// dot) holds a match of the wildcard pattern, in the model's own order.
#pragma once

#include <QSortFilterProxyModel>

#include "library/globpattern.h"

class ProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ProxyModel(QObject *parent = nullptr);

    void setFilter(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    GlobPattern m_pattern;
};

// The recently opened or saved pictures, newest first, kept in "recentlist.dat".
#pragma once

#include <QAbstractListModel>
#include <QFileInfo>
#include <memory>

// A list model of recent files, newest first. The display role gives the name and folder joined by
// '|', and the user role gives the absolute path.
class RecentsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Loads the list from filePath at once, keeping at most maxCount existing, distinct, absolute
    // paths; a negative count acts as zero.
    RecentsModel(const QString &filePath, int maxCount, QObject *parent = nullptr);
    ~RecentsModel() override;

    QList<QFileInfo> files() const;

    // With save set, the whole list is written after the change.
    void addFile(const QString &path, bool save);
    void removeFile(const QString &path, bool save);
    void clear(bool save);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

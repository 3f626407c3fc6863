// The library's thumbnail grid: the pictures of one folder as square, centre-cropped thumbnails
// loaded in the background, filtered by a name pattern, with an empty state when nothing
// matches. It rescans the folder a second after the file system reports a change, and reads the
// thumbnails of files changed since again.
#pragma once

#include <memory>

#include "library/removefileprompts.h"
#include "widgets/orbframe.h"

class ImageManager;
class ListView;

class SelectImageWidget : public OrbFrame
{
    Q_OBJECT

public:
    explicit SelectImageWidget(ImageManager *manager, QWidget *parent = nullptr);
    ~SelectImageWidget() override;

    void setFolder(const QString &path);
    void setFilter(const QString &text);
    void setGridSize(int side);
    // Makes the picture the current one and scrolls it into view; nothing when it is not shown.
    void selectPath(const QString &path);
    void removePath(const QString &path);
    // Moves the picture to the trash once the user confirmed it through the prompts.
    void removeFile(const QString &path);
    void setRemoveFilePrompts(const RemoveFilePrompts &prompts);

    ListView *listView() const;
    // The paths listed, in grid order, before filtering.
    QStringList paths() const;
    // How many thumbnails the filter keeps.
    int shownCount() const;
    bool isEmptyStateShown() const;
    QString emptyText() const;

    void retranslate();
    void applyStyle() override;

signals:
    void imageSelected(const QString &path);
    void modelChanged();

private:
    void listFolder();
    void showEmptyStateWhen(bool empty);
    void updateEmptyLabel();

    class Private;
    const std::unique_ptr<Private> d;
};

// The main window's start page: the drop zone with the start buttons on the left, the recent
// files on the right.
#pragma once

#include <memory>

#include "widgets/orbframe.h"

class LatestFilesWidget;
class MainHomeWidget;

class HomePage : public OrbFrame
{
    Q_OBJECT

public:
    explicit HomePage(QWidget *parent = nullptr);
    ~HomePage() override;

    void retranslate();
    MainHomeWidget *mainHomeWidget() const;
    LatestFilesWidget *latestFilesWidget() const;

signals:
    void openFileClicked();
    void newFileClicked();
    void openGalleryClicked();
    void createFromClipboardClicked();

private:
    class Private;
    std::unique_ptr<Private> d;
};

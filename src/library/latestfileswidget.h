// The home page's strip of recent files: one card per file of the recent list, newest first. The
// cards are built once; a card's close button takes its file off the list, and the strip hides
// when the list is empty.
#pragma once

#include <QList>
#include <memory>

#include "widgets/orbframe.h"

class ProjectCardWidget;

class LatestFilesWidget : public OrbFrame
{
    Q_OBJECT

public:
    explicit LatestFilesWidget(QWidget *parent = nullptr);
    ~LatestFilesWidget() override;

    void retranslate();
    // The cards in the order shown.
    QList<ProjectCardWidget *> cards() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

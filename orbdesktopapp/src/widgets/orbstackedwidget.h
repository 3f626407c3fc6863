// A stacked widget whose size hints may come, per orientation, from all pages (as QStackedWidget's
// do) or from the current page only, so a panel can shrink to a small page.
#pragma once

#include <QStackedWidget>
#include <memory>

class OrbStackedWidget : public QStackedWidget
{
public:
    explicit OrbStackedWidget(QWidget *parent = nullptr);
    ~OrbStackedWidget() override;

    // Qt::Horizontal sets the width's source, any other value the height's.
    void setUseAllPagesSize(Qt::Orientation orientation, bool useAllPages);
    bool useAllPagesSize(Qt::Orientation orientation) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize combine(const QSize &allPages, const QSize &currentPage) const;

    class Private;
    std::unique_ptr<Private> d;
};

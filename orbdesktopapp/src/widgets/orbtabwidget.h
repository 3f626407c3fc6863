// A bar of checkable tab buttons on one edge of a stack of pages. The owner may refuse a switch
// through tabToggleRequest. A tab's index is both its key and its page's position in the stack,
// so tabs are added in the order 0, 1, 2 ...
#pragma once

#include <memory>

#include "widgets/orbwidget.h"

class QBoxLayout;
class OrbButton;
class OrbFrame;
class OrbStackedWidget;

class OrbTabWidget : public OrbWidget
{
    Q_OBJECT

public:
    OrbTabWidget(Qt::Edge tabsEdge, int tabButtonStyleType, QWidget *parent = nullptr);
    ~OrbTabWidget() override;

    // False, changing nothing, unless index is the current count.
    bool addTab(int index, QWidget *page, const char *iconName);
    void setCurrentIndex(int index);
    // -1 before the first tab.
    int currentIndex() const;
    int count() const;
    void setTabText(int index, const QString &text);
    // Null without a tab of that index.
    OrbButton *tabButton(int index) const;

    // Null once deleted.
    OrbFrame *tabsContainer() const;
    QBoxLayout *tabsLayout() const;
    OrbStackedWidget *pages() const;

signals:
    // Receivers may set accept to false to keep the current tab.
    void tabToggleRequest(int from, int to, bool &accept);
    void currentChanged(int index);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// A titled section of a tool panel whose header folds its content away with a slide.
#pragma once

#include "styles/orbstyle.h"
#include "widgets/orbframe.h"

class OrbButton;
class QLayout;
class QVBoxLayout;

class ExpandableBox : public OrbFrame
{
public:
    explicit ExpandableBox(QWidget *parent = nullptr);
    ~ExpandableBox() override;

    OrbButton *header() const;
    void setTitle(const QString &title);
    void setIcon(const QString &iconName);
    void addWidget(QWidget *widget);
    void addLayout(QLayout *layout, int stretch = 0);
    void setContentMargins(const QMargins &margins);

private:
    void setExpanded(bool expanded);

    OrbButton *m_header = nullptr;
    OrbFrame *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    OrbArrowParams m_collapsedArrow;
    OrbArrowParams m_expandedArrow;
};

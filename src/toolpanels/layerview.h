// The objects list's place in the side bar: the list in a scroll area, or a note while it is
// empty.
#pragma once

#include "widgets/orbframe.h"

class LayerWidget;
class OrbLabel;
class OrbScrollArea;
class QStackedLayout;

class LayerView : public OrbFrame
{
    Q_OBJECT

public:
    explicit LayerView(QWidget *parent = nullptr);
    // Gives the list back, hidden and without parent: the document and the canvas still hold it.
    ~LayerView() override;

    void updatePage();
    void retranslate();

private:
    QStackedLayout *m_pages;
    LayerWidget *m_list;
    OrbScrollArea *m_scrollArea;
    OrbLabel *m_placeholderLabel;
};

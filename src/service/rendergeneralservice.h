// The render page's live facts: the cursor and the visible rectangle in scene coordinates, and
// the items under the mouse and selected.
#pragma once

#include <QPointer>

#include "widgets/orbframe.h"

class GraphicsItemWidget;
class OrbLabel;
class WorkplaceView;

class RenderGeneralService : public OrbFrame
{
    Q_OBJECT

public:
    explicit RenderGeneralService(QWidget *parent = nullptr);
    ~RenderGeneralService() override;

    OrbLabel *cursorLabel() const;
    OrbLabel *viewRectLabel() const;
    GraphicsItemWidget *underMouseWidget() const;
    GraphicsItemWidget *selectedWidget() const;

private:
    void showSelectedItem();
    void showMousePosition();

    QPointer<WorkplaceView> m_view;
    OrbLabel *m_cursor;
    OrbLabel *m_viewRect;
    GraphicsItemWidget *m_underMouse;
    GraphicsItemWidget *m_selected;
};

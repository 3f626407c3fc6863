// The panel host beside the canvas: one stack of tool option panels, the current tool's panel
// shown, and under it the objects list for the tools that work on objects.
#pragma once

#include <QMap>

#include "widgets/orbframe.h"

class AbstractTool;
class LayerView;
class OrbSplitter;
class OrbStackedWidget;

class SideBar : public OrbFrame
{
    Q_OBJECT

public:
    // The tools that show the objects list: Select, Draw, AddImage and Text.
    static constexpr int objectsListToolMask = 0x2049;

    explicit SideBar(QWidget *parent = nullptr);
    // Remembers the splitter's sizes for the next run.
    ~SideBar() override;

    // A second panel of the same tool replaces the first in the map.
    void addTool(AbstractTool *tool);
    void setTool(int type);
    int currentToolType() const;
    QMap<int, AbstractTool *> tools() const;
    void retranslate();

private:
    QMap<int, AbstractTool *> m_tools;
    LayerView *m_objectsView;
    OrbSplitter *m_splitter;
    OrbStackedWidget *m_toolStack;
    int m_currentToolType = 0;
    AbstractTool *m_currentTool = nullptr;
    QWidget *m_emptyPage;
};

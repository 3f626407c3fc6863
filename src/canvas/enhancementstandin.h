// While it lives, the scene draws the enhancement preview in place of the picture, under every
// item, stroke and the frame, as the output of the Image Enhancement tool must show it. On the
// canvas the preview layer covers all of them; here it stays out.
#pragma once

#include <QtGlobal>

class RenderEngine;

class EnhancementStandIn
{
public:
    explicit EnhancementStandIn(RenderEngine &scene);
    ~EnhancementStandIn();

    // False when there is no preview to show (none rendered): the scene is left as it was.
    bool isShown() const;

private:
    Q_DISABLE_COPY(EnhancementStandIn)

    RenderEngine &m_scene;
    bool m_shown = false;
    bool m_rootVisible = false;
    bool m_frameVisible = false;
    bool m_layerVisible = false;
};

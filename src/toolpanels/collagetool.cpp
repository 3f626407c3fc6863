#include "toolpanels/collagetool.h"

#include "app/defaultcollagetemplate.h"

CollageTool::CollageTool(QWidget *parent)
    : AbstractTool(Enums::Tool::CollageMaker, parent)
{}

void CollageTool::retranslate() {}

QString CollageTool::title() const
{
    return QString();
}

Collage::Setting CollageTool::currentSetting() const
{
    return defaultCollageTemplate();
}

void CollageTool::applyCollage() {}

void CollageTool::resetCollage() {}

// The Collage Maker's panel. For now only what the application's collage guards ask of it: the
// template in use, and applying or discarding the collage.
#pragma once

#include "graphics/collagetemplates.h"
#include "toolpanels/abstracttool.h"

class CollageTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit CollageTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;

    Collage::Setting currentSetting() const;
    void applyCollage();
    void resetCollage();
};

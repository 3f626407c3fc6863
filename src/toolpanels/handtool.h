// The hand tool's panel: only a hint, since dragging the view is the canvas's own behaviour.
#pragma once

#include "toolpanels/abstracttool.h"

class OrbLabel;

class HandTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit HandTool(QWidget *parent = nullptr);

    void retranslate() override;
    // The panel has no caption for the side bar.
    QString title() const override;

private:
    OrbLabel *m_titleLabel;
    OrbLabel *m_hintLabel;
};

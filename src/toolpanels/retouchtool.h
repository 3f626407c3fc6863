// The retouching tool's panel: options only; its controls reach nothing outside the panel.
#pragma once

#include "toolpanels/abstracttool.h"

class ExpandableBox;
class IntSelector;
class OrbButton;
class OrbLabel;

class RetouchTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit RetouchTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;

private:
    // A box of the three brush selectors: thickness, softness, intensity.
    struct BrushBox
    {
        ExpandableBox *box;
        IntSelector *thickness;
        IntSelector *softness;
        IntSelector *intensity;
    };

    BrushBox createBox(const QString &iconName);
    OrbButton *createButton(const QString &iconName);
    static void retranslateBox(const BrushBox &box, const QString &title);

    OrbLabel *m_titleLabel;
    BrushBox m_wrinkle;
    BrushBox m_skin;
    OrbButton *m_redEyeButton;
    OrbButton *m_teethButton;
    OrbButton *m_shineButton;
};

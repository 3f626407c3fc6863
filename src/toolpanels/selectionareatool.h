// The area selection tool's panel: the shape, the colour left behind and the inversion of the
// canvas's area-selection control. It keeps no copy of these: the control holds them.
#pragma once

#include <QColor>
#include <QPointer>

#include "toolpanels/abstracttool.h"

class ColorSelector;
class ControlAreaSelection;
class OrbButton;
class OrbExclusiveButtonGroup;
class OrbLabel;

class SelectionAreaTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit SelectionAreaTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;

private:
    void onProjectCreated();
    void setSelectionType(const QVariant &type);
    void setFillColor(const QColor &color);
    void invertSelection();

    // Guarded: the control lives in the document's scene, which may go before the panel.
    QPointer<ControlAreaSelection> m_control;
    OrbLabel *m_titleLabel;
    OrbExclusiveButtonGroup *m_shapeGroup;
    OrbLabel *m_backgroundLabel;
    ColorSelector *m_backgroundSelector;
    OrbButton *m_inverseButton;
};

// The smart eraser's panel: options only; the mode picks which size controls are shown.
#pragma once

#include <QVariant>

#include "toolpanels/abstracttool.h"

class IntSelector;
class OrbButton;
class OrbExclusiveButtonGroup;
class OrbLabel;

class SmartEraserTool : public AbstractTool
{
    Q_OBJECT

public:
    enum EraserType { SmartEraserType = 0, StampEraserType = 1 };
    // Q_ENUM registers the enum with Qt's meta-object system, so its values can be carried in a
    // QVariant and looked up by name.
    Q_ENUM(EraserType)

    explicit SmartEraserTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;

private:
    // Receives the mode wrapped in a QVariant, not as an EraserType.
    void switchMode(const QVariant &mode);

    OrbLabel *m_titleLabel;
    OrbExclusiveButtonGroup *m_modeGroup;
    OrbButton *m_smartEraserButton;
    OrbButton *m_stampButton;
    // Each selector is a separate control, so the panel can show or hide each one on its own.
    IntSelector *m_brushSize;
    IntSelector *m_stampSize;
    IntSelector *m_stampSoftness;
};

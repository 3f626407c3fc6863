// The framework's integer spin box: the hooks of OrbAbstractSpinBox as signals, which owners use
// to commit or cancel an edit and to move the focus between neighbouring fields.
#pragma once

#include <QSpinBox>

#include "widgets/orbabstractspinbox.h"

class OrbSpinBox : public OrbAbstractSpinBox<QSpinBox>
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbSpinBox(int styleType, QWidget *parent = nullptr);
    ~OrbSpinBox() override;

    // No signal at all, intValueChanged included.
    void setValueSilently(int value);

    void applyStyle() override;

signals:
    // Each is also the base's hook of the same name.
    void enterPressed() override;
    void escPressed() override;
    void prevWidgetRequested() override;
    void nextWidgetRequested() override;
    void buttonPressed() override;
    void buttonReleased() override;
    void focused(Qt::FocusReason reason) override;
    void focusLost() override;
    void intValueChanged(int value);
};

// Edits one integer property with a caption, a slider and a spin box that always show the same
// value: opacities, sizes, strengths and angles of the panels.
#pragma once

#include "widgets/interfaceselector.h"

class OrbLabel;
class OrbSlider;
class OrbSpinBox;

class IntSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    enum TypeSlider { Default = 0, Percent = 1, Degree = 2 };
    Q_ENUM(TypeSlider)

    explicit IntSelector(QWidget *parent = nullptr);

    // Percent: 0 to 100 with "%"; Degree: -180 to 180 with "°"; Default keeps range and suffix.
    void setType(TypeSlider type);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Marks the centre of the slider and fills from it; the range becomes -10 to 10.
    void setCenteredMode(int mode);
    // Emits valueChanged when the value changes.
    void setValue(int value);
    // Records the old and new value for undo, emits nothing.
    void setValueSilently(int value);
    int value() const;

    // Anything that is no int that fits (text, NaN, huge numbers) changes nothing.
    void loadValue(QVariant value) override;
    // An empty text hides the caption and keeps its old text.
    void setTitle(const QString &text) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void valueChanged(int value);

private:
    OrbLabel *m_caption;
    OrbSlider *m_slider;
    OrbSpinBox *m_spinBox;
    TypeSlider m_type = Default;
};

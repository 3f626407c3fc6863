// Chooses the outline of a drawn shape: rectangle, ellipse, polygon or star.
#pragma once

#include "widgets/interfaceselector.h"

class OrbButton;
class OrbExclusiveButtonGroup;
class OrbLabel;

class ShapeTypeSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    explicit ShapeTypeSelector(QWidget *parent = nullptr);

    // None (and anything that is no shape type) unchecks the group; a shape without a button
    // leaves it as it is.
    void loadValue(QVariant value) override;
    void setTitle(const QString &text) override;

signals:
    void toggled(OrbButton *button, QVariant userData);

private:
    OrbExclusiveButtonGroup *m_group;
    OrbLabel *m_caption;
};

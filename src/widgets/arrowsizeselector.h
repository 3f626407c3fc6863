// Chooses the size of an arrow head from three buttons.
#pragma once

#include "widgets/interfaceselector.h"

class OrbExclusiveButtonGroup;
class OrbLabel;

class ArrowSizeSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    explicit ArrowSizeSelector(QWidget *parent = nullptr);

    // A value that matches no button keeps the checked one: the group allows no empty choice.
    void loadValue(QVariant value) override;
    // The caption stays shown also with an empty text.
    void setTitle(const QString &text) override;

signals:
    void valueChanged(QVariant value);

private:
    OrbLabel *m_caption;
    OrbExclusiveButtonGroup *m_group;
};

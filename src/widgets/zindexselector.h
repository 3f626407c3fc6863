// Moves the selected object one step to the back or to the front.
#pragma once

#include "widgets/interfaceselector.h"

class OrbButton;

class ZIndexSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    enum Type { BACKWARD = -1, FORWARD = 1 };
    Q_ENUM(Type)

    explicit ZIndexSelector(QWidget *parent = nullptr);

    void retranslate();

    // The selector holds no value and has no caption.
    void loadValue(QVariant value) override;
    void setTitle(const QString &text) override;

signals:
    void valueChanged(ZIndexSelector::Type type);

private:
    OrbButton *m_backButton;
    OrbButton *m_frontButton;
};

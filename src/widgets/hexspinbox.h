// The colour dialog's hexadecimal entry: shows RRGGBB and accepts it typed alone, after "#" or
// after "0x".
#pragma once

#include "widgets/orbspinbox.h"

class HexSpinBox : public OrbSpinBox
{
    Q_OBJECT

public:
    explicit HexSpinBox(QWidget *parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
};

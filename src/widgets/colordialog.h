// The popup in which the user picks any colour: fourteen presets, a saturation/value square, a
// hue slider and hexadecimal and RGB entries that all follow each other. Tab steps through the
// presets, Escape restores the colour the dialog opened with, Enter closes it; with Ctrl, Alt or
// Meta held these keys do nothing, nor does any key with Alt or Meta.
#pragma once

#include <QColor>
#include <memory>

#include "windows/orbpopup.h"

class ColorDialog : public OrbPopup
{
    Q_OBJECT

public:
    explicit ColorDialog(QWidget *parent = nullptr);
    ~ColorDialog() override;

    QColor color() const;
    // Shows the colour in every control; nothing is emitted.
    void setColor(const QColor &color);

    void translateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void colorSelected(QColor color);

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

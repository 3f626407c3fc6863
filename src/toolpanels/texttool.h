// The text tool's panel: the text settings, for the text object being edited or, without one,
// for the next new text.
#pragma once

#include <memory>

#include "toolpanels/abstracttool.h"

class TextTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit TextTool(QWidget *parent = nullptr);
    ~TextTool() override;

    void retranslate() override;
    QString title() const override;

protected:
    void showCurrentObject(GraphicsObject *object) override;

private:
    class Private;
    const std::unique_ptr<Private> d;
};

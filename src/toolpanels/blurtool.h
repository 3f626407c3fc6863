// The blur tool's panel: brush size and strength of the scene's blur layer, which paints blur
// with a circular brush while the tool is current. The values are remembered across runs.
#pragma once

#include <QLatin1String>
#include <QSize>

#include "toolpanels/abstracttool.h"

class BlurTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit BlurTool(QWidget *parent = nullptr);
    // Writes the values back for the next run.
    ~BlurTool() override;

    // The largest brush for a screen of that size in device-independent pixels; 200 for a
    // 1920 x 1080 screen and for an empty size (no screen at all).
    static int brushSizeMaximum(const QSize &screenSize);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;
    void onUnselectedTool() override;

    // Keeps the value and hands it to the blur layer's object at once, outside the history.
    void setValue(QLatin1String name, const QVariant &value);

private:
    class Private;
    Private *const d;
};

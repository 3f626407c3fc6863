// The photo frame tool's panel: the frame settings of the scene's frame layer, each edit an undo
// step. Every new picture starts without a frame.
#pragma once

#include <QLatin1String>
#include <QPointer>
#include <QVariant>

#include "toolpanels/abstracttool.h"

class GraphicsObject;

class PhotoFrameTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit PhotoFrameTool(QWidget *parent = nullptr);
    ~PhotoFrameTool() override;

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;

    // No frame, with a frame size that suits the picture's size.
    void reset();

private:
    void onChangedValue(QLatin1String key, const QVariant &value);

    class Private;
    Private *const d;
    // Guarded: the frame layer belongs to the document's scene, which may go before the panel.
    QPointer<GraphicsObject> m_frameObject;
};

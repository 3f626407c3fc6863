// The shape tool's panel: which kind of shape the canvas draws next, and the shape settings that
// new shapes take.
#pragma once

#include <QPointer>
#include <QVariant>

#include "toolpanels/abstracttool.h"

class DrawObjectSettings;
class OrbExclusiveButtonGroup;
class OrbLabel;
class WorkplaceView;

class DrawTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit DrawTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    // Every selection starts with the arrow.
    void onSelectedTool() override;
    void onUnselectedTool() override;

protected:
    void showCurrentObject(GraphicsObject *object) override;

private:
    void onShapeChosen(const QVariant &userData);

    // Guarded: the shared panel goes with the first settings provider destroyed.
    QPointer<DrawObjectSettings> m_drawSettings;
    OrbLabel *m_titleLabel;
    OrbExclusiveButtonGroup *m_shapeGroup;
    // Guarded: the view belongs to the editor page, which may go before the panel.
    QPointer<WorkplaceView> m_view;
};

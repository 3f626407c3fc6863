// Live preview of the seven enhancement values over the whole picture, rendered by the effect
// engine, and the automatic enhancement of the picture.
#pragma once

#include <QImage>
#include <QPointer>

#include "core/enums.h"
#include "graphics/graphicslayer.h"
#include "graphics/imagesettings.h"

class OpenGLContext;

class GraphicsEnhancementLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    explicit GraphicsEnhancementLayer(QObject *parent = nullptr);

    void setRootItem(GraphicsItem *rootItem);

    // Loads the root picture and keeps it uploaded for the preview; needs a root item.
    void init();
    // Takes the root picture as the unedited one without any GPU work.
    void loadRootImage();

    void setBaseSettings(const ImageSettings &settings);
    ImageSettings baseSettings() const;
    ImageSettings appliedSettings() const;

    // The applied value of a kind; 0 for a number that names no kind.
    float value(Enums::ImageEnhancement kind) const;
    void setValue(Enums::ImageEnhancement kind, float value);
    void setSettings(const ImageSettings &settings);

    // The final picture, rendered from the unedited one; frees the preview's GPU resources.
    QImage renderImage();
    // False, with the layer left as it was, when the enhancement could not be made.
    bool autoEnhance();
    void restoreOriginal();
    // A detached copy, for keeping.
    QImage image() const;
    // The preview as shown, shared; for painting it once.
    const QImage &preview() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void settingsChanged(ImageSettings settings);

private:
    void rerender();
    QImage enhancedImage();
    QImage rootImage() const;

    QImage m_image;
    QImage m_unedited;
    QPointer<GraphicsItem> m_rootItem;
    QPointer<OpenGLContext> m_context;
    ImageSettings m_applied;
    ImageSettings m_base;
};

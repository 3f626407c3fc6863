/*
 * Keeps the root item's unedited picture and a preview made from it by the shared OpenGL context's
 * enhancement pass, drawn over the root item's rect. setRootItem must come first, since init and
 * loadRootImage read the picture from the root item's object; init then uploads it as texture 0
 * into a framebuffer of its size. Each setValue or setSettings changes the applied values, renders
 * again and reports base plus applied through settingsChanged. renderImage and restoreOriginal
 * free the GPU resources, which rerender uploads again when it finds them gone.
 */
#include "graphics/graphicsenhancementlayer.h"

#include <QCoreApplication>
#include <QPainter>

#include "core/services.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/openglcontext.h"
#include "tools/opencv_tools/opencvtools.h"
#include "tracelogger.h"

namespace {

// The field of an enhancement kind; the field order is not the order of the kinds.
template <typename Settings>
auto enhancementField(Settings &settings, Enums::ImageEnhancement kind) -> decltype(&settings.tint)
{
    // Returns a pointer into the given settings, so one switch serves both reading in value and
    // writing in setValue; a number outside the seven kinds falls through to nullptr.
    switch (kind) {
    case Enums::ImageEnhancement::Exposure:
        return &settings.exposure;
    case Enums::ImageEnhancement::Contrast:
        return &settings.contrast;
    case Enums::ImageEnhancement::Highlights:
        return &settings.highlights;
    case Enums::ImageEnhancement::Shadow:
        return &settings.shadows;
    case Enums::ImageEnhancement::Saturation:
        return &settings.saturation;
    case Enums::ImageEnhancement::Temperature:
        return &settings.temperature;
    case Enums::ImageEnhancement::Tint:
        return &settings.tint;
    }
    return nullptr;
}

// Adds field by field; the braces list the values in the order ImageSettings takes them, which
// differs from the kind order.
ImageSettings enhancementSettingsSum(const ImageSettings &a, const ImageSettings &b)
{
    return {a.exposure + b.exposure,       a.contrast + b.contrast, a.saturation + b.saturation,
            a.temperature + b.temperature, a.tint + b.tint,         a.highlights + b.highlights,
            a.shadows + b.shadows};
}

// Null when no Services instance exists; the layer then does no GPU work and enhancedImage returns
// a null image.
OpenGLContext *enhancementOpenGLContext()
{
    Services *services = Services::instance();
    return services ? services->openGLContext() : nullptr;
}

} // namespace

GraphicsEnhancementLayer::GraphicsEnhancementLayer(QObject *parent)
    : GraphicsLayer(QStringLiteral("Enhancement layer"), parent)
    , m_context(enhancementOpenGLContext())
{}

void GraphicsEnhancementLayer::setRootItem(GraphicsItem *rootItem)
{
    // A null root is ignored, keeping the previous root and its connection.
    if (!rootItem)
        return;
    // Drops every connection from the old root to this layer, so it no longer triggers updates
    // here.
    if (m_rootItem)
        disconnect(m_rootItem, nullptr, this, nullptr);
    // The bounds come from the root item, so the scene is told before they change.
    prepareGeometryChange();
    m_rootItem = rootItem;
    // The layer covers the picture: a crop or resize of the root moves its bounds too.
    connect(rootItem, &GraphicsItem::changedRect, this, [this] {
        prepareGeometryChange();
        update();
    });
}

void GraphicsEnhancementLayer::init()
{
    TraceLogger trace("GraphicsEnhancementLayer::init",
                      QStringLiteral("GraphicsEnhancementLayer init"));
    loadRootImage();
    // Without a context the picture is still loaded, so the layer paints it unedited.
    if (!m_context)
        return;
    m_context->createFramebuffer(m_unedited.size());
    m_context->uploadTexture(m_unedited, 0);
}

void GraphicsEnhancementLayer::loadRootImage()
{
    m_unedited = rootImage();
    m_image = m_unedited;
    // The new unedited picture carries no edits, so the applied values go back to their defaults.
    m_applied = ImageSettings();
}

void GraphicsEnhancementLayer::setBaseSettings(const ImageSettings &settings)
{
    m_base = settings;
}

ImageSettings GraphicsEnhancementLayer::baseSettings() const
{
    return m_base;
}

ImageSettings GraphicsEnhancementLayer::appliedSettings() const
{
    return m_applied;
}

float GraphicsEnhancementLayer::value(Enums::ImageEnhancement kind) const
{
    const float *field = enhancementField(m_applied, kind);
    return field ? *field : 0.0f;
}

void GraphicsEnhancementLayer::setValue(Enums::ImageEnhancement kind, float value)
{
    if (float *field = enhancementField(m_applied, kind))
        *field = value;
    // Renders again even when the kind names no field, which re-emits the unchanged sum.
    rerender();
}

void GraphicsEnhancementLayer::setSettings(const ImageSettings &settings)
{
    m_applied = settings;
    rerender();
}

QImage GraphicsEnhancementLayer::renderImage()
{
    // Uploads every time, unlike rerender, so the result always starts from the unedited picture
    // whatever other passes left in the framebuffer.
    if (m_context) {
        m_context->createFramebuffer(m_unedited.size());
        m_context->uploadTexture(m_unedited, 0);
    }
    m_image = enhancedImage();
    if (m_context)
        m_context->releaseResources();
    // m_image keeps the result, so painting keeps showing it after the resources are freed; the
    // caller gets a detached copy.
    return m_image.copy();
}

bool GraphicsEnhancementLayer::autoEnhance()
{
    // Works on the unedited picture, not the preview, so earlier applied values do not feed into
    // it.
    const QImage enhanced = autoEnhanceImage(m_unedited);
    if (enhanced.isNull()) {
        qWarning() << "Automatic enhancement failed, the picture and its settings are kept";
        return false;
    }
    // The result replaces the preview without the GPU, and with the applied values zeroed the
    // signal reports only those, not the base plus applied sum that rerender reports.
    m_image = enhanced;
    m_applied = ImageSettings();
    update();
    emit settingsChanged(m_applied);
    return true;
}

void GraphicsEnhancementLayer::restoreOriginal()
{
    // Only the preview goes back: m_applied keeps its values and no signal is sent.
    m_image = m_unedited;
    if (m_context)
        m_context->releaseResources();
    update();
}

QImage GraphicsEnhancementLayer::image() const
{
    return m_image.copy();
}

const QImage &GraphicsEnhancementLayer::preview() const
{
    return m_image;
}

QRectF GraphicsEnhancementLayer::boundingRect() const
{
    return m_rootItem ? m_rootItem->boundingRect() : QRectF();
}

void GraphicsEnhancementLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                     QWidget *widget)
{
    // A null preview, for example with no context, draws nothing of this layer's own.
    if (m_rootItem && !m_image.isNull())
        drawScaledImage(painter, m_rootItem->rect(), m_image);
    GraphicsLayer::paint(painter, option, widget);
}

void GraphicsEnhancementLayer::rerender()
{
    // Other passes share and free the framebuffer and the input: upload again instead of
    // showing a blank preview.
    if (m_context && !m_unedited.isNull() && !m_context->isPrepared(m_unedited.size())) {
        m_context->createFramebuffer(m_unedited.size());
        m_context->uploadTexture(m_unedited, 0);
    }
    // The preview always comes from m_applied alone; the base values only enter the emitted sum.
    m_image = enhancedImage();
    update();
    // For example base exposure 0.2 with applied exposure 0.1 is reported as 0.3.
    emit settingsChanged(enhancementSettingsSum(m_base, m_applied));
}

QImage GraphicsEnhancementLayer::enhancedImage()
{
    if (!m_context) {
        qWarning() << "fbo is Null";
        return QImage();
    }
    return m_context->applyEnhancement(m_applied);
}

QImage GraphicsEnhancementLayer::rootImage() const
{
    // Null without a root or its object; a property holding no QImage also converts to a null
    // image.
    if (!m_rootItem || !m_rootItem->object())
        return QImage();
    return qvariant_cast<QImage>(m_rootItem->object()->value(PropertyKey::Image));
}

/*
 * Changes one enhancement value of the scene's enhancement layer as an undo step. The constructor
 * reads the layer's current value and base settings, and keeps the new value as its offset from
 * the base's value for that kind. Redo and undo put the base back on the layer, then set the new
 * or the old value. Later steps of the same kind over an equal base merge into this one, which
 * keeps the latest value.
 */
#include "document/imageenhancementcommand.h"

#include "canvas/renderengine.h"
#include "core/enums.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsenhancementlayer.h"

namespace {

float enhancementBaseValue(const ImageSettings &base, int kind)
{
    switch (Enums::ImageEnhancement(kind)) {
    case Enums::ImageEnhancement::Exposure:
        return base.exposure;
    case Enums::ImageEnhancement::Contrast:
        return base.contrast;
    case Enums::ImageEnhancement::Highlights:
        return base.highlights;
    case Enums::ImageEnhancement::Shadow:
        return base.shadows;
    case Enums::ImageEnhancement::Saturation:
        return base.saturation;
    case Enums::ImageEnhancement::Temperature:
        return base.temperature;
    case Enums::ImageEnhancement::Tint:
        return base.tint;
    }
    // A kind outside the listed enhancements gives a base of 0, so the control's value is kept as
    // given.
    return 0.0f;
}

} // namespace

ImageEnhancementCommand::ImageEnhancementCommand(Document *document, int kind, float value,
                                                 QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_kind(kind)
    , m_newValue(value)
{
    if (GraphicsEnhancementLayer *enhancement = layer()) {
        m_oldValue = enhancement->value(Enums::ImageEnhancement(kind));
        m_base = enhancement->baseSettings();
    }
    // Example: with a base contrast of 10 and the control at 25, the step stores 15. Without a
    // layer the base stays a default ImageSettings and the old value stays 0.
    m_newValue -= enhancementBaseValue(m_base, kind);
}

void ImageEnhancementCommand::redo()
{
    apply(m_newValue);
    applyText("redo", m_newValue);
}

void ImageEnhancementCommand::undo()
{
    apply(m_oldValue);
    applyText("undo", m_oldValue);
}

int ImageEnhancementCommand::id() const
{
    return UndoCommandId::ImageEnhancement;
}

bool ImageEnhancementCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *newer = dynamic_cast<const ImageEnhancementCommand *>(other);
    // Offsets taken over different bases mean different pictures, so such changes stay separate
    // steps.
    if (!newer || newer->m_kind != m_kind || newer->m_base != m_base)
        return false;
    // The old value stays this step's own, so one undo goes back past every merged change.
    m_newValue = newer->m_newValue;
    applyText("mergeWith", m_newValue);
    return true;
}

GraphicsEnhancementLayer *ImageEnhancementCommand::layer() const
{
    RenderEngine *scene = m_document->renderEngine();
    return scene ? scene->enhancementLayer() : nullptr;
}

void ImageEnhancementCommand::apply(float value)
{
    GraphicsEnhancementLayer *enhancement = layer();
    if (!enhancement)
        return;
    // The base is set before the value, because the value is an offset from it.
    enhancement->setBaseSettings(m_base);
    enhancement->setValue(Enums::ImageEnhancement(m_kind), value);
    // Outside the tool nothing shows the layer: the result goes into the picture.
    if (m_document->tool() != Enums::Tool::ImageEnhancement)
        writeRenderedEnhancement(m_document, enhancement);
}

void ImageEnhancementCommand::applyText(const char *operation, float value)
{
    // The kind is stored as an int, so it is named through the Enums meta-object for the step's
    // text.
    const QString key = enumValueToString(QVariant(m_kind), "Enums::ImageEnhancement",
                                          &Enums::staticMetaObject);
    applyUndoCommandText(this, QLatin1String("ImageEnhancementCommand::") +
                                       QLatin1String(operation) + QLatin1Char('\t') + key +
                                       QStringLiteral(" selector: %0").arg(value, 0, 'g', -1));
}

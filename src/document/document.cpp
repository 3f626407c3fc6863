#include "document/document.h"

#include <QImageReader>

#include "canvas/renderengine.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"

Document::Document()
    : m_undoHistory(std::make_unique<UndoHistory>(this))
{}

Document::~Document() = default;

Enums::Tool Document::tool() const
{
    return m_tool;
}

void Document::setTool(Enums::Tool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    emit changedTool(tool);
}

void Document::addImageFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "Error open file: " + path;
        return;
    }
    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::SourcePath, path);
    object->setValue(PropertyKey::ImageSource, QVariant::fromValue(Enums::ImageSource::Path));
    object->setValue(PropertyKey::Image, image);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::ImageDrawing));
    auto *item = new GraphicsItem(object, nullptr);
    item->setRect(image.rect());
    m_undoHistory->pushAddItem(item);
}

void Document::createRenderEngine(QGraphicsView *)
{
    if (!m_renderEngine)
        m_renderEngine = new RenderEngine(this);
}

RenderEngine *Document::renderEngine() const
{
    return m_renderEngine;
}

UndoHistory *Document::undoHistory() const
{
    return m_undoHistory.get();
}

/*
 * Owns its own view and document rather than the application's. It attaches the document to the
 * LayerWidget instance, gives it a render engine on the view and opens a generated picture. The
 * picture is blue with a yellow top-left quarter, 64×48 unless another size is given. The
 * accessors hand out the owned objects; newRectItem builds an item outside the document, and
 * render draws the document into an image.
 */
#include "support/documentfixture.h"

#include <QPainter>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsrectitem.h"
#include "toolpanels/layerwidget.h"

DocumentFixture::DocumentFixture(const QSize &pictureSize)
    : m_view(std::make_unique<WorkplaceView>())
    , m_document(std::make_unique<Document>())
{
    // As the editor page attaches it.
    LayerWidget::instance()->attachDocument(m_document.get());
    m_document->createRenderEngine(m_view.get());
    QImage picture(pictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(40, 120, 200));
    painter.fillRect(0, 0, pictureSize.width() / 2, pictureSize.height() / 2, QColor(250, 240, 20));
    // The painter is ended before the picture is handed to createProject, so all painting is
    // finished when the document receives it.
    painter.end();
    m_document->createProject(QStringLiteral("/tmp/fixture.png"), picture, false);
}

// The document goes first: its steps may still refer to the view's scene.
DocumentFixture::~DocumentFixture()
{
    m_document.reset();
}

Document *DocumentFixture::document() const
{
    return m_document.get();
}

UndoHistory *DocumentFixture::history() const
{
    return m_document->undoHistory();
}

GraphicsObject *DocumentFixture::filter(const QString &name) const
{
    // The search is linear and returns the first filter with a matching name, so duplicate names
    // yield the earliest one.
    const QList<GraphicsObject *> filters = m_document->filters();
    for (GraphicsObject *filter : filters) {
        if (filter->name() == name)
            return filter;
    }
    return nullptr;
}

WorkplaceView *DocumentFixture::view() const
{
    return m_view.get();
}

GraphicsItem *DocumentFixture::newRectItem(const QString &name, const QRectF &rect) const
{
    // A fresh GraphicsObject carries the rectangle's drawing type, red fill and opacity. The item
    // is built on it with no parent and returned without being added to the document.
    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
    object->setValue(PropertyKey::FillColor, QColor(Qt::red));
    object->setValue(PropertyKey::Opacity, 100);
    auto *item = new GraphicsRectItem(object, nullptr);
    item->setRect(rect);
    return item;
}

QImage DocumentFixture::render() const
{
    return m_document->renderToPixmap(QRectF()).toImage();
}

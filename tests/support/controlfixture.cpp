/*
 * Builds the test scene on the application's own document and the one WorkplaceView. The
 * constructor makes the dark style current, creates a new document, gives it a render engine on
 * the view, opens a generated picture, shows the view and sets zoom 1. The accessors reach the
 * document through Application::instance() on every call, so they follow whichever document is
 * current. Items are added through the document and left as the only selection. Mouse and key
 * helpers send synthetic events to the view, at scene positions, through CanvasTest.
 */
#include "support/controlfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QtTest>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "styles/orbstylemanager.h"
#include "support/canvastest.h"
#include "theme/darkstyle.h"

namespace {

// The picture is a gradient from orange at the top left to blue at the bottom right, with the
// top-left quarter yellow. For 800×600 that quarter covers x 0–399 and y 0–299, so quarters can be
// told apart by colour.
QImage controlFixturePicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(230, 120, 40));
    gradient.setColorAt(1, QColor(40, 90, 200));
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(250, 240, 20));
    return picture;
}

// DarkStyle is registered only when no style with that id exists yet, so fixtures built one after
// another in a process do not register it twice.
void controlFixtureUseDarkTheme()
{
    OrbStyleManager *manager = styleManager();
    const QString id = QStringLiteral("DarkStyle");
    for (const OrbStyle *style : manager->styles()) {
        if (style->id() == id) {
            manager->setCurrentStyle(id);
            return;
        }
    }
    manager->registerStyle(new DarkStyle(manager));
    manager->setCurrentStyle(id);
}

} // namespace

ControlFixture::ControlFixture(const QSize &pictureSize, const QSize &viewSize)
    : m_view(WorkplaceView::instance())
{
    controlFixtureUseDarkTheme();
    // The fixture keeps no pointer to this document; its accessors read it back from Application
    // each time.
    Document *created = Application::instance()->createDocument();
    created->createRenderEngine(m_view);
    created->createProject(QStringLiteral("/tmp/controls.png"), controlFixturePicture(pictureSize),
                           false);
    created->setTool(Enums::Tool::Select);
    m_view->resize(viewSize);
    m_view->show();
    // On failure QVERIFY records it and returns from the constructor, so setZoom is skipped.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    setZoom(1.0);
}

// The document goes first, while the view still stands: its steps refer to the view's scene.
ControlFixture::~ControlFixture()
{
    Application::instance()->createDocument();
}

Document *ControlFixture::document() const
{
    return Application::instance()->document();
}

RenderEngine *ControlFixture::scene() const
{
    return document()->renderEngine();
}

WorkplaceView *ControlFixture::view() const
{
    return m_view;
}

UndoHistory *ControlFixture::history() const
{
    return document()->undoHistory();
}

QUndoStack *ControlFixture::stack() const
{
    return history()->mainStack();
}

GraphicsItem *ControlFixture::addPicture(const QSize &pictureSize, const QRectF &rect,
                                         double rotation)
{
    GraphicsItem *item = document()->addImage(controlFixturePicture(pictureSize),
                                              Enums::ImageSource::Clipboard, QString());
    item->setRotation(rotation);
    item->setRect(rect);
    select(item);
    return item;
}

GraphicsItem *ControlFixture::addRectangle(const QRectF &rect, double rotation)
{
    // The drawing type is set first because addDrawing is given no kind of item of its own.
    document()->setDrawingType(Enums::DrawingType::RectangleDrawing);
    GraphicsItem *item = document()->addDrawing();
    item->setRotation(rotation);
    item->setRect(rect);
    item->setState(GraphicsItem::Created);
    select(item);
    return item;
}

void ControlFixture::select(GraphicsItem *item)
{
    // Deselecting everything first leaves the item as the only selection.
    scene()->deselectAll();
    item->setSelected(true);
}

void ControlFixture::setZoom(double zoom)
{
    // fromScale replaces the whole transform, so any earlier scale is dropped. The view is then
    // recentred on the root item.
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    m_view->centerOn(scene()->rootItem());
}

void ControlFixture::press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers) const
{
    // Press, move and release follow a real click. The press has LeftButton as both the button and
    // the held buttons; the move has no button but LeftButton held; the release has LeftButton as
    // the button and nothing held.
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, scenePos, Qt::LeftButton,
                          Qt::LeftButton, modifiers);
}

void ControlFixture::move(const QPointF &scenePos, Qt::KeyboardModifiers modifiers) const
{
    CanvasTest::sendMouse(m_view, QEvent::MouseMove, scenePos, Qt::NoButton, Qt::LeftButton,
                          modifiers);
}

void ControlFixture::release(const QPointF &scenePos, Qt::KeyboardModifiers modifiers) const
{
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, scenePos, Qt::LeftButton,
                          Qt::NoButton, modifiers);
}

void ControlFixture::drag(const QPointF &from, const QPointF &to,
                          Qt::KeyboardModifiers modifiers) const
{
    press(from, modifiers);
    // From (100,100) to (300,200) the intermediate move goes to (200,150), so handlers see a move
    // before the end point.
    move((from + to) / 2, modifiers);
    move(to, modifiers);
    release(to, modifiers);
}

void ControlFixture::key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) const
{
    QKeyEvent event(type, key, modifiers);
    // sendEvent delivers to the viewport at once and needs no keyboard focus.
    QApplication::sendEvent(m_view->viewport(), &event);
}

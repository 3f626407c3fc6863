// The service window and the application's pages: the scene inspector (also with items deleted
// behind its back), item descriptions, the saved tab and geometry, the pages that need an open
// picture, the style pages, the render debug switches and the application's rows of the dialog
// page.
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUndoView>

#include "app/application.h"
#include "app/ui.h"
#include "canvas/renderdebug.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/variantprinter.h"
#include "dialogs/recommendformatdialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsrectitem.h"
#include "orbsettings.h"
#include "orbui.h"
#include "service/graphicsitemwidget.h"
#include "service/graphicsobjectservice.h"
#include "service/itemdescription.h"
#include "service/orbservicepage.h"
#include "service/rendergeneralservice.h"
#include "service/renderservicepage.h"
#include "service/scenemodel.h"
#include "service/servicemodewindow.h"
#include "service/servicepage_style.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbstackedwidget.h"
#include "widgets/orbtabwidget.h"
#include "widgets/previewwidget.h"
#include "windows/orbmessagebox.h"

namespace {

// A plain rectangle item whose type() reports any number it is given, so the scene model's type
// column can be checked for Qt's own types, small numbers, UserType and offsets from UserType
// without writing a class for each.
class TypedItem : public QGraphicsRectItem
{
public:
    explicit TypedItem(int type)
        : m_type(type)
    {}
    // Returns the number passed to the constructor instead of the rectangle's own type, so the
    // model sees exactly that value.
    int type() const override { return m_type; }

private:
    int m_type;
};

// A QGraphicsObject with fixed 10 x 10 bounds that paints nothing; the type-name rows expect the
// model to show it by its class name and its object name, not by a number.
class NamedObject : public QGraphicsObject
{
    Q_OBJECT

public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// Formats a pointer as lowercase hex behind "0x" with no padding, as the model's name column is
// expected to show it: a pointer of 0x1a2b gives "0x1a2b" and a null pointer gives "0x0".
QString address(const void *item)
{
    return QStringLiteral("0x%1").arg(quintptr(item), 0, 16);
}

// Builds an item the way the document's items are built: a named GraphicsObject of kind Item,
// marked as a rectangle drawing at full opacity, inside a GraphicsRectItem with no parent item.
// The caller owns the result and either inserts it into the document or deletes it itself.
GraphicsItem *newRectItem(const QString &name, const QRectF &rect)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
    object->setValue(PropertyKey::Opacity, 100);
    auto *item = new GraphicsRectItem(object, nullptr);
    item->setRect(rect);
    return item;
}

// Depth-first search over column 0 of the scene model for the row whose ItemRole holds this exact
// pointer. It returns an invalid index when no row at any depth matches.
QModelIndex indexOf(const SceneModel &model, const QGraphicsItem *item,
                    const QModelIndex &parent = QModelIndex())
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Pointer identity is the only test, so two items with equal geometry are never confused.
        if (index.data(SceneModel::ItemRole).value<QGraphicsItem *>() == item)
            return index;
        // Descends into each row's children before moving to the next sibling, so a child is found
        // under its parent, as hiddenItemsAreGreyed needs.
        const QModelIndex inner = indexOf(model, item, index);
        if (inner.isValid())
            return inner;
    }
    return {};
}

// Collects the column-0 text of the top-level rows only; the children under "Graphics object
// properties" are not included.
QStringList topLevelKeys(const QStandardItemModel *model)
{
    QStringList keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys.append(model->item(row, 0)->text());
    return keys;
}

// Returns the column-1 text of the first top-level row whose key matches. A missing key gives
// "(missing)" instead of a crash, so a failing QTRY_COMPARE prints something readable.
QString valueOf(const QStandardItemModel *model, const QString &key)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row, 0)->text() == key)
            return model->item(row, 1)->text();
    }
    return QStringLiteral("(missing)");
}

// The page widget behind tab index tab. The slots rely on 0 being General, 1 the dialogs, 4 the
// styles, 5 the undo views and 6 the render page.
QWidget *page(ServiceModeWindow &window, int tab)
{
    return window.tabWidget()->pages()->widget(tab);
}

// Finds the first OrbButton anywhere below the page whose text matches exactly, or nullptr when
// none does.
OrbButton *buttonOf(QWidget *page, const QString &text)
{
    for (OrbButton *button : page->findChildren<OrbButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class TestServiceMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Runs first: no picture is open yet.
    void withoutPictureUndoAndRenderStayEmpty();

    // The picture opened at the end of the first slot stays open: every slot from
    // rootItemProperties on reads Application's document without opening one, since QtTest runs
    // private slots in declaration order.
    void typeNames_data();
    void typeNames();
    void hiddenItemsAreGreyed();
    void largeScene();
    void itemDescription_data();
    void itemDescription();
    void rootItemProperties();
    void movingTheItemUpdatesItsCells();
    void largePictureKeepsItsSwatchWhileTheItemMoves();
    void itemDeletedFromTheScene();
    void itemRemovedByTheDocument();
    void pagesOfAnOpenPicture();
    void lastTab_data();
    void lastTab();
    void geometrySurvivesTheWindow();
    void lostScreenGeometryIsNotApplied();
    void stylesTabShowsEveryTheme();
    void renderDebugBoxes();
    void recommendFormatDialogOnTheTestPicture();
    void applicationDialogs_data();
    void applicationDialogs();
    void screenshots();

private:
    void openPicture();

    // Replaced in each init(), so every test function writes to a fresh settings file in a new
    // temporary directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Handed to the application as its settings store between init() and cleanup(); the service
    // window reads and writes its last tab and geometry through it.
    std::unique_ptr<OrbSettings> m_settings;
};

void TestServiceMode::initTestCase()
{
    // The application object's controller registers the themes as it is created.
    QVERIFY(Ui::instance());
}

// Runs before every test function. Stored tabs and geometries therefore never leak from one
// function to the next, which lastTab and lostScreenGeometryIsNotApplied depend on.
void TestServiceMode::init()
{
    // Assigning a new directory destroys the previous QTemporaryDir, which removes the old
    // directory and the settings file inside it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("settings.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

// The application is detached from the settings first, so it is never left holding a pointer to
// the destroyed store.
void TestServiceMode::cleanup()
{
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

// Opens a 640 x 480 single-colour picture as the current document. The render engine is created
// before the project, and the later slots expect these exact dimensions, for example in the "w:640
// x h:480" description line.
void TestServiceMode::openPicture()
{
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(WorkplaceView::instance());
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    document->createProject(QStringLiteral("/tmp/service.png"), picture, false);
    // The scene reports its changes while a view shows it.
    WorkplaceView::instance()->resize(800, 600);
    WorkplaceView::instance()->show();
    QVERIFY(QTest::qWaitForWindowExposed(WorkplaceView::instance()));
}

// The service window has seven tabs even without a document; the undo page is left without a
// layout and the render page without sub-tabs.
void TestServiceMode::withoutPictureUndoAndRenderStayEmpty()
{
    QVERIFY(!Application::instance()->document());
    ServiceModeWindow window;
    QCOMPARE(window.tabWidget()->count(), 7);
    QVERIFY(!page(window, 5)->layout());
    // A failed cast would give nullptr here, so the QVERIFY stops the slot before the render page
    // is used.
    auto *render = qobject_cast<RenderServicePage *>(page(window, 6));
    QVERIFY(render);
    QCOMPARE(render->tabWidget()->count(), 0);

    // A picture opened later is not followed by this window.
    openPicture();
    QVERIFY(!page(window, 5)->layout());
    QCOMPARE(render->tabWidget()->count(), 0);
    QCOMPARE(window.tabWidget()->currentIndex(), 0);
}

// kind selects the item: 0 a plain QGraphicsRectItem, a positive value a TypedItem with that type,
// -1 a NamedObject. 100 lies below QGraphicsItem::UserType (65536), so it is expected as a bare
// number, while UserType and UserType + 5 are expected by name.
void TestServiceMode::typeNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("type");
    QTest::newRow("Qt rect item") << 0 << "QGraphicsRectItem";
    QTest::newRow("small type") << 100 << "100";
    QTest::newRow("user type") << int(QGraphicsItem::UserType) << "UserType";
    QTest::newRow("user type + 5") << int(QGraphicsItem::UserType + 5) << "UserType + 5";
    QTest::newRow("graphics object") << -1 << "NamedObject";
}

void TestServiceMode::typeNames()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QGraphicsScene scene;
    QGraphicsItem *item = nullptr;
    QString name = address(nullptr);
    if (kind == 0) {
        item = new QGraphicsRectItem(0, 0, 5, 5);
    } else if (kind > 0) {
        item = new TypedItem(kind);
    } else {
        auto *object = new NamedObject;
        object->setObjectName(QStringLiteral("frame"));
        item = object;
    }
    // The scene takes ownership of the item and deletes it with itself.
    scene.addItem(item);
    // The model is declared after the scene, so it is destroyed first and never outlives the scene
    // it reads.
    SceneModel model;
    model.setScene(&scene);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), type);
    // Only the QGraphicsObject has an object name, so it alone shows "name (address)"; the other
    // items show just the address.
    const QString expectedName =
            kind < 0 ? QStringLiteral("frame (%1)").arg(address(item)) : address(item);
    QCOMPARE(model.index(0, 0).data().toString(), expectedName);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Item"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
}

// One visible and one hidden top-level rectangle, plus a child of the visible one. Only the hidden
// row gets a foreground colour, the palette's disabled text colour, and the child must hang under
// its parent's row.
void TestServiceMode::hiddenItemsAreGreyed()
{
    QGraphicsScene scene;
    QGraphicsRectItem *visible = scene.addRect(0, 0, 5, 5);
    QGraphicsRectItem *hidden = scene.addRect(0, 0, 5, 5);
    hidden->hide();
    auto *child = new QGraphicsRectItem(0, 0, 2, 2, visible);
    SceneModel model;
    model.setScene(&scene);
    // Counts the two top-level items only; the child is not a top-level row.
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex visibleIndex = indexOf(model, visible);
    QVERIFY(!visibleIndex.data(Qt::ForegroundRole).isValid());
    QCOMPARE(indexOf(model, hidden).data(Qt::ForegroundRole).value<QColor>(),
             QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    const QModelIndex childIndex = indexOf(model, child);
    QCOMPARE(model.parent(childIndex), visibleIndex);
    QCOMPARE(model.rowCount(visibleIndex), 1);
    // Only column 0 carries the tree: the type cell of the same row reports no children.
    QCOMPARE(model.rowCount(model.index(visibleIndex.row(), 1)), 0);
    // The model has two columns and two top-level rows, so column 2 and row 2 are both out of
    // range and give invalid indexes.
    QVERIFY(!model.index(0, 2).isValid());
    QVERIFY(!model.index(2, 0).isValid());
}

void TestServiceMode::largeScene()
{
    // The model reads its rows from the scene at every request, so a view's layout costs the
    // square of the items: a thousand keep this well inside a second.
    constexpr int count = 1000;
    QGraphicsScene scene;
    for (int i = 0; i < count; ++i) {
        auto *item = new TypedItem(QGraphicsItem::UserType + 5);
        // Z values 0 to 999 give each item a distinct stacking position, so the order of the rows
        // can be checked.
        item->setZValue(i);
        scene.addItem(item);
    }
    SceneModel model;
    model.setScene(&scene);
    QCOMPARE(model.rowCount(), count);
    QTreeView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The last row holds the lowest item and still shows the symbolic type name.
    QCOMPARE(model.index(count - 1, 1).data().toString(), QStringLiteral("UserType + 5"));
    // Descending stacking order: the topmost item first.
    QCOMPARE(model.index(0, 0).data(SceneModel::ItemRole).value<QGraphicsItem *>()->zValue(),
             double(count - 1));
}

// kind 0 passes a null item, 1 a plain Qt rectangle described by its address alone, 2 a document
// item. For kind 2 only the start is fixed, since the property lines follow; the rect is printed
// as x,y then width x height, so (10, 20, 30.5, 40) reads "10,20 30.5x40".
void TestServiceMode::itemDescription_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << 0 << "item = nullptr";
    QTest::newRow("plain item") << 1 << "%1";
    QTest::newRow("document item")
            << 2 << "Name: Box\nRect: 10,20 30.5x40\nZ-index: 2\nProperties:";
}

void TestServiceMode::itemDescription()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    // Stays empty for kind 0, so the description is asked for a null pointer.
    std::unique_ptr<QGraphicsItem> item;
    if (kind == 1)
        item = std::make_unique<QGraphicsRectItem>();
    if (kind == 2) {
        item.reset(newRectItem(QStringLiteral("Box"), QRectF(10, 20, 30.5, 40)));
        item->setZValue(2);
    }
    // The leading :: reaches the free function; unqualified, the name would resolve to this slot
    // of the same name.
    const QString text = ::itemDescription(item.get());
    if (kind == 1)
        expected = expected.arg(address(item.get()));
    // Passes the actual text as the failure message so a mismatch shows the whole description.
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    if (kind != 2)
        QCOMPARE(text, expected);
}

// Selecting the open picture's root item fills the property table: nine fixed rows, then a
// "Graphics object properties" group with one child per object property. The Image child carries a
// 16 x 16 swatch, and the item's description shows the picture at its 640 x 480 size.
void TestServiceMode::rootItemProperties()
{
    RenderEngine *scene = Application::instance()->document()->renderEngine();
    GraphicsItem *root = scene->rootItem();
    QVERIFY(root);
    GraphicsObjectService service;
    const QModelIndex index = indexOf(*service.sceneModel(), root);
    QVERIFY(index.isValid());
    // Selecting the row is what fills the property model; before the selection it holds no item's
    // rows.
    service.sceneView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);

    const QStringList fixed{"Z-index",  "cursor",         "pos",
                            "rotation", "transform",      "boundingRect",
                            "scenePos", "sceneTransform", "sceneBoundingRect"};
    const QStringList keys = topLevelKeys(service.propertyModel());
    QCOMPARE(keys.mid(0, 9), fixed);
    QCOMPARE(keys.value(9), QStringLiteral("Graphics object properties"));
    QStandardItem *objectRow = service.propertyModel()->item(9, 0);
    // One child row per entry in the object's property map, no more and no fewer.
    QCOMPARE(objectRow->rowCount(), root->object()->properties().size());

    // The picture property: its text and a 16 x 16 swatch.
    QStandardItem *imageValue = nullptr;
    // The loop does not break, so if several rows were named "Image" the last one would be
    // checked.
    for (int row = 0; row < objectRow->rowCount(); ++row) {
        if (objectRow->child(row, 0)->text() == QLatin1String("Image"))
            imageValue = objectRow->child(row, 1);
    }
    QVERIFY(imageValue);
    QCOMPARE(imageValue->data(Qt::DecorationRole).value<QPixmap>().size(), QSize(16, 16));

    QVERIFY(::itemDescription(root).contains(
            QStringLiteral("\n\tImage: ( QImage )\t\t w:640 x h:480")));
}

// Moving the selected root must update the pos and scenePos cells in place without rebuilding the
// table. With the root at (0, 0) both cells become "7, 9"; the two agree because the root has no
// parent item.
void TestServiceMode::movingTheItemUpdatesItsCells()
{
    RenderEngine *scene = Application::instance()->document()->renderEngine();
    GraphicsItem *root = scene->rootItem();
    GraphicsObjectService service;
    service.sceneView()->selectionModel()->select(indexOf(*service.sceneModel(), root),
                                                  QItemSelectionModel::ClearAndSelect);
    QStandardItemModel *model = service.propertyModel();
    const int rows = model->rowCount();
    const QPointF before = root->pos();
    root->setPos(before + QPointF(7, 9));
    const QString moved = QStringLiteral("%1, %2").arg(before.x() + 7).arg(before.y() + 9);
    // QTRY_COMPARE polls, since the cells may be refreshed only after the event loop runs.
    QTRY_COMPARE(valueOf(model, QStringLiteral("pos")), moved);
    QCOMPARE(valueOf(model, QStringLiteral("scenePos")), moved);
    // An unchanged row count shows the existing rows were updated, not appended after the old
    // ones.
    QCOMPARE(model->rowCount(), rows);
    // Restores the position so later slots see the root where openPicture left it.
    root->setPos(before);
}

// A 6000 x 4000 image on an inserted item: after a move refreshes the table, the Image cell must
// still carry the very same pixmap, compared by cache key, instead of a newly scaled swatch.
void TestServiceMode::largePictureKeepsItsSwatchWhileTheItemMoves()
{
    Document *document = Application::instance()->document();
    GraphicsItem *item = newRectItem(QStringLiteral("Photo"), QRectF(0, 0, 60, 40));
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(QColor(200, 150, 90));
    item->object()->setValue(PropertyKey::Image, photo);
    document->insertItem(item);
    GraphicsObjectService service;
    service.sceneView()->selectionModel()->select(indexOf(*service.sceneModel(), item),
                                                  QItemSelectionModel::ClearAndSelect);
    QStandardItemModel *model = service.propertyModel();
    // Row 9 is the "Graphics object properties" group, after the nine fixed rows.
    QStandardItem *objectRow = model->item(9, 0);
    QStandardItem *imageCell = nullptr;
    for (int row = 0; row < objectRow->rowCount(); ++row) {
        if (objectRow->child(row, 0)->text() == QLatin1String("Image"))
            imageCell = objectRow->child(row, 1);
    }
    QVERIFY(imageCell);
    const auto swatch = [imageCell] {
        return imageCell->data(Qt::DecorationRole).value<QPixmap>().cacheKey();
    };
    const qint64 before = swatch();
    // A null QPixmap has cache key 0, so a non-zero key proves a swatch was set.
    QVERIFY(before != 0);

    // Every scene change refreshes the table; the picture's cell is left as it is.
    const QPointF from = item->pos();
    item->setPos(from + QPointF(5, 6));
    QTRY_COMPARE(valueOf(model, QStringLiteral("pos")),
                 QStringLiteral("%1, %2").arg(from.x() + 5).arg(from.y() + 6));
    // An equal cache key means the same pixmap object, so the image was not scaled again.
    QCOMPARE(swatch(), before);

    // The item is removed from the document first, then deleted by the slot, which owns it from
    // here on.
    document->removeItem(item);
    delete item;
}

// A plain item added straight to the render engine, bypassing the document, is deleted while
// selected. The inspector must notice on its own: the scene model resets, the property table
// empties but keeps its two headed columns, and the item's row is gone.
void TestServiceMode::itemDeletedFromTheScene()
{
    RenderEngine *scene = Application::instance()->document()->renderEngine();
    auto *stray = new QGraphicsRectItem(0, 0, 20, 20);
    scene->addItem(stray);
    GraphicsObjectService service;
    // Shown and exposed so that the tree view really paints and queries the model.
    service.show();
    QVERIFY(QTest::qWaitForWindowExposed(&service));
    // The spy is created before the deletion so it cannot miss the reset.
    QSignalSpy resets(service.sceneModel(), &QAbstractItemModel::modelReset);
    const QModelIndex index = indexOf(*service.sceneModel(), stray);
    QVERIFY(index.isValid());
    service.sceneView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    QVERIFY(service.propertyModel()->rowCount() > 0);

    // Gone without any document signal: nothing may read it any more.
    delete stray;
    // Forces the view to ask the model for data right after the deletion, while nothing else has
    // told it the item is gone.
    service.sceneView()->viewport()->repaint();
    // Up to two seconds for the model to reset itself.
    QVERIFY(resets.wait(2000));
    QCOMPARE(service.propertyModel()->rowCount(), 0);
    QCOMPARE(service.propertyModel()->columnCount(), 2);
    QCOMPARE(service.propertyModel()->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    QCOMPARE(service.propertyModel()->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QVERIFY(!indexOf(*service.sceneModel(), stray).isValid());
}

// Unlike the stray item, this one is removed through the document; the property table must empty
// once the removal is reported, and the slot deletes the item afterwards.
void TestServiceMode::itemRemovedByTheDocument()
{
    Document *document = Application::instance()->document();
    GraphicsItem *item = newRectItem(QStringLiteral("Box"), QRectF(5, 5, 20, 20));
    document->insertItem(item);
    GraphicsObjectService service;
    service.sceneView()->selectionModel()->select(indexOf(*service.sceneModel(), item),
                                                  QItemSelectionModel::ClearAndSelect);
    // Index 9 holding the group row proves the selection filled the table before the removal.
    QCOMPARE(topLevelKeys(service.propertyModel()).value(9),
             QStringLiteral("Graphics object properties"));
    document->removeItem(item);
    QTRY_COMPARE(service.propertyModel()->rowCount(), 0);
    delete item;
}

// With a picture open, the render page gets three sub-tabs, and its General one starts with no
// selected item and none under the mouse. The view-rect label must match the engine's visible
// scene rect, and the undo page must hold two undo views, for the main stack and the collage stack
// in that order.
void TestServiceMode::pagesOfAnOpenPicture()
{
    Document *document = Application::instance()->document();
    ServiceModeWindow window;
    auto *render = qobject_cast<RenderServicePage *>(page(window, 6));
    QCOMPARE(render->tabWidget()->count(), 3);
    auto *general = qobject_cast<RenderGeneralService *>(render->tabWidget()->pages()->widget(0));
    QVERIFY(general);
    QCOMPARE(general->selectedWidget()->descriptionLabel()->text(),
             QStringLiteral("item = nullptr"));
    QCOMPARE(general->underMouseWidget()->descriptionLabel()->text(),
             QStringLiteral("item = nullptr"));
    QCOMPARE(general->viewRectLabel()->text(),
             variantToString(document->renderEngine()->view()->visibleSceneRect()));
    const QList<QUndoView *> undoViews = page(window, 5)->findChildren<QUndoView *>();
    QCOMPARE(undoViews.size(), 2);
    QCOMPARE(undoViews.at(0)->stack(), document->undoHistory()->mainStack());
    QCOMPARE(undoViews.at(1)->stack(), document->undoHistory()->collageStack());
}

// Only a stored integer that names an existing tab, 0 to 6, is restored; 99, -1 and a text all
// fall back to the first tab, and a missing key does too.
void TestServiceMode::lastTab_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("tab");
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("render") << QVariant(6) << 6;
    QTest::newRow("too large") << QVariant(99) << 0;
    QTest::newRow("negative") << QVariant(-1) << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("Render")) << 0;
}

void TestServiceMode::lastTab()
{
    QFETCH(QVariant, stored);
    QFETCH(int, tab);
    // An invalid variant means the key is never written, which is the "missing" row.
    if (stored.isValid())
        m_settings->setValue(QStringLiteral("ServiceModeWindow_LastTab"), stored);
    ServiceModeWindow window;
    QCOMPARE(window.tabWidget()->currentIndex(), tab);
}

// Closing the window inside the inner scope must store its current tab and geometry; a new window
// then opens with both.
void TestServiceMode::geometrySurvivesTheWindow()
{
    const QRect rect(120, 90, 1200, 760);
    {
        ServiceModeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.tabWidget()->setCurrentIndex(6);
        window.setGeometry(rect);
        // QTRY_COMPARE because the window system may apply the new geometry only after the event
        // loop runs.
        QTRY_COMPARE(window.geometry(), rect);
    }
    // Read after the inner scope ends, so the values were written while the window was being
    // destroyed.
    QCOMPARE(m_settings->value(QStringLiteral("ServiceModeWindow_LastTab")).toInt(), 6);
    QCOMPARE(m_settings->value(QStringLiteral("ServiceModeWindow_LastGeometry")).toRect(), rect);
    ServiceModeWindow again;
    QCOMPARE(again.tabWidget()->currentIndex(), 6);
    QCOMPARE(again.geometry(), rect);
}

// A stored geometry far outside every screen must not be restored; the window has to land at least
// partly within the primary screen's available area.
void TestServiceMode::lostScreenGeometryIsNotApplied()
{
    const QRect lost(-20000, -20000, 800, 600);
    m_settings->setValue(QStringLiteral("ServiceModeWindow_LastGeometry"), lost);
    ServiceModeWindow window;
    QVERIFY(window.geometry() != lost);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(window.geometry()));
}

// The styles tab lists the two themes, light then dark, with each page named like its tab. The
// light page's CL_Window_Base label must carry the style's own colour for that role in its
// palette.
void TestServiceMode::stylesTabShowsEveryTheme()
{
    ServiceModeWindow window;
    auto *styles = qobject_cast<OrbTabWidget *>(page(window, 4));
    QVERIFY(styles);
    QCOMPARE(styles->objectName(), QStringLiteral("Styles"));
    QCOMPARE(styles->count(), 2);
    QStringList titles;
    for (int i = 0; i < styles->count(); ++i) {
        titles.append(styles->tabButton(i)->text());
        // Each page's object name is compared with its own tab's title, so the two lists stay in
        // the same order.
        QCOMPARE(styles->pages()->widget(i)->objectName(), titles.last());
    }
    QCOMPARE(titles, (QStringList{"LightStyle", "DarkStyle"}));

    // "CL_Window_Base" is drawn transparent: it shows the page colour itself.
    auto *lightPage = qobject_cast<ServicePage_Style *>(styles->pages()->widget(0));
    QVERIFY(lightPage);
    const QColor pageColor = lightPage->style()->color(OrbStyle::CL_Window_Base);
    // Stays false if no label carries the role's name, so the QVERIFY below fails rather than the
    // loop passing without checking anything.
    bool found = false;
    for (QLabel *label : lightPage->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("CL_Window_Base")) {
            QCOMPARE(label->palette().color(QPalette::Window), pageColor);
            found = true;
        }
    }
    QVERIFY(found);
}

// The render page's debug sub-tab has thirteen switches. The first "shape" drives the
// graphics-item shape flag only, not the control-item one; "rotate shape" has its own flag.
void TestServiceMode::renderDebugBoxes()
{
    ServiceModeWindow window;
    auto *render = qobject_cast<RenderServicePage *>(page(window, 6));
    QWidget *debugPage = render->tabWidget()->pages()->widget(2);
    OrbButton *shape = nullptr;
    OrbButton *rotateShape = nullptr;
    for (OrbButton *button : debugPage->findChildren<OrbButton *>()) {
        // The page has more than one "shape" button; !shape keeps the first, while "rotate shape"
        // keeps the last match.
        if (button->text() == QLatin1String("shape") && !shape)
            shape = button;
        if (button->text() == QLatin1String("rotate shape"))
            rotateShape = button;
    }
    QVERIFY(shape && rotateShape);
    QCOMPARE(debugPage->findChildren<OrbButton *>().size(), 13);
    QVERIFY(!shape->isChecked());
    shape->setChecked(true);
    // QTRY_VERIFY because the flag may follow the toggle only once its signal is handled.
    QTRY_VERIFY(RenderDebug::graphicsItemShape());
    QVERIFY(!RenderDebug::controlItemShape());
    rotateShape->setChecked(true);
    QTRY_VERIFY(RenderDebug::rotateShape());
    shape->setChecked(false);
    rotateShape->setChecked(false);
    // Both switches are turned off again so no debug flag stays on for the slots that follow.
    QTRY_VERIFY(!RenderDebug::graphicsItemShape() && !RenderDebug::rotateShape());
}

// The dialogs page opens RecommendFormatDialog over the test picture. It must show a 480 x 320
// preview as its second preview, label its second footer button "No, save as JPG", have the
// service window as its parent, and be gone once answered.
void TestServiceMode::recommendFormatDialogOnTheTestPicture()
{
    ServiceModeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    OrbButton *clicked = buttonOf(page(window, 1), QStringLiteral("RecommendFormatDialog"));
    QVERIFY(clicked);
    QSize pictureSize;
    QString keepText;
    // A QPointer, so a parent deleted before the check reads as null instead of dangling.
    QPointer<QWidget> parent;
    // Registered before the click; it answers the dialog with footer button 1 after the callback
    // has read it.
    answerWhenShown(QStringLiteral("RecommendFormatDialog"), 1, [&](OrbDialog *dialog) {
        const QList<PreviewWidget *> previews = dialog->findChildren<PreviewWidget *>();
        // With fewer than two previews the size stays invalid, so the comparison fails instead of
        // the slot crashing.
        pictureSize = previews.value(1) ? previews.at(1)->image().size() : QSize();
        keepText = footerButton(dialog, 1)->text();
        parent = dialog->parentWidget();
        saveScreenshot(dialog->grab().toImage(), QStringLiteral("servicemode-recommendformat"));
    });
    // Emitting clicked runs the button's slot directly; the checks below assume the dialog has
    // been shown, read and answered before the emit returns.
    emit clicked->clicked();
    QCOMPARE(pictureSize, QSize(480, 320));
    QCOMPARE(keepText, QStringLiteral("No, save as JPG"));
    QCOMPARE(parent.data(), &window);
    // Deleted once answered.
    QVERIFY(!window.findChild<RecommendFormatDialog *>());
}

// One row per button of the dialogs page: the button's text, the footer button that answers the
// box, and the text that must appear in its message.
void TestServiceMode::applicationDialogs_data()
{
    QTest::addColumn<QString>("button");
    // Answered with the footer button of this index, 0 closes the box.
    QTest::addColumn<int>("answer");
    // Part of the box's message: the right question, with the row's path or error text.
    QTest::addColumn<QString>("shows");

    const QString shortPath = QStringLiteral("c:/path\\to\\file.ext");
    const QString longPath = QStringLiteral(
            "c:/some\\very\\long\\path\\to\\file\\123456789_123456789_123456789_123456789_"
            "123456789_looooooooooooo_123456789_123456789_123456789_"
            "ooooooooooooooooooooooooooooooooooooooooooooooooooooong.ext");
    // Pins the path lengths, 19 and 185 characters, so the short and long rows really differ in
    // length.
    QCOMPARE(shortPath.size(), 19);
    QCOMPARE(longPath.size(), 185);
    const QString removal = QStringLiteral("The file will be deleted from disk.");
    const QString notFound = QStringLiteral("The specified file could not be found:%1");
    const QString noFolder = QStringLiteral("Can't create directory:%1");
    const QString osError = QStringLiteral("Error description returned by OS");

    QTest::newRow("save on new image")
            << "Ask save changes (new project)" << 2 << "There are unsaved changes. Save?";
    QTest::newRow("save on quit") << "Ask save changes (quit app)" << 1
                                  << "Save image before exit?";
    // removal + "%1" + shortPath splits into two parts, the question and then the path, which may
    // be separated in the box.
    QTest::newRow("remove short") << "Ask remove file (short)" << 1 << removal + "%1" + shortPath;
    QTest::newRow("remove long") << "Ask remove file (long)" << 0 << removal + "%1" + longPath;
    QTest::newRow("overwrite short")
            << "Ask overwrite file (short)" << 2 << "Overwrite existing file?%1" + shortPath;
    QTest::newRow("overwrite long")
            << "Ask overwrite file (long)" << 1 << "Overwrite existing file?%1" + longPath;
    QTest::newRow("flatten blur")
            << "Ask flatten before blur" << 1
            << "There are objects (texts, stickers, etc) that are not flatten.";
    QTest::newRow("apply collage") << "Ask apply collage" << 0
                                   << "Do you want to apply collagetool changes and flatten image?";
    QTest::newRow("reset collage") << "Ask reset collage" << 1 << "Reset settings?";
    QTest::newRow("reset all") << "Ask reset all" << 2 << "All changes will be cancelled. Proceed?";
    QTest::newRow("not found short") << "File not found (short)" << 1 << notFound + shortPath;
    QTest::newRow("not found long") << "File not found (long)" << 0 << notFound + longPath;
    QTest::newRow("delete failed") << "File delete failed" << 1
                                   << "Failed to delete the specified file. Error:%1" + osError;
    QTest::newRow("save failed") << "File save failed" << 1 << "File save error:%1" + osError;
    QTest::newRow("folder short") << "Create folder failed (short)" << 1 << noFolder + shortPath;
    QTest::newRow("folder long") << "Create folder failed (long)" << 1 << noFolder + longPath;
    QTest::newRow("OpenGL") << "Wrong OpenGL version" << 0
                            << "OpenGL version 1.2 is not supported.";
}

// Each row clicks its button, reads the message label as the box opens, answers it, and checks
// that every part of the expected text appears in order and that the box closes afterwards.
void TestServiceMode::applicationDialogs()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, shows);
    ServiceModeWindow window;
    OrbButton *clicked = buttonOf(page(window, 1), button);
    QVERIFY(clicked);

    // The title line and the message may stand apart in the box; %1 marks that gap.
    const QStringList parts = shows.split(QStringLiteral("%1"));
    QString html;
    // The callback only reads the label; the box is answered with the row's footer button.
    answerWhenShown(QStringLiteral("OrbMessageBox"), answer, [&html](OrbDialog *dialog) {
        html = static_cast<OrbMessageBox *>(dialog)->messageLabel()->text();
    });
    emit clicked->clicked();
    // Empty text means the callback never ran, that is no OrbMessageBox was shown.
    QVERIFY(!html.isEmpty());
    int from = 0;
    for (const QString &part : parts) {
        // Each search starts where the previous part was found, so the parts must appear in order:
        // the path is looked for from the start of the question onward.
        from = html.indexOf(part, from);
        QVERIFY2(from >= 0, qPrintable(html));
    }
    // The box must have closed after the answer.
    QTRY_VERIFY(!shownWindow(QStringLiteral("OrbMessageBox")));
}

// Saves pictures of four top-level tabs, then of the render page's Objects sub-tab with the root
// selected and of its Debug sub-tab, each once the image stops changing.
void TestServiceMode::screenshots()
{
    ServiceModeWindow window;
    window.resize(1000, 720);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Tab index and screenshot name for each top-level page that is saved.
    const std::pair<int, const char *> tabs[] = {{0, "servicemode-general"},
                                                 {1, "servicemode-dialogs"},
                                                 {4, "servicemode-styles"},
                                                 {6, "servicemode-render"}};
    // The active window row fills on the page's first timer tick.
    auto ticked = [&window] {
        // The General page's form is searched for the row titled "qApp->activeWindow():", and its
        // field label must be non-empty.
        auto *general = qobject_cast<OrbServicePage *>(page(window, 0));
        QFormLayout *form = general->form();
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *title = form->itemAt(row, QFormLayout::LabelRole);
            auto *label = title ? qobject_cast<QLabel *>(title->widget()) : nullptr;
            if (label && label->text() == QLatin1String("qApp->activeWindow():"))
                return !qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget())
                                ->text()
                                .isEmpty();
        }
        return false;
    };
    // The tab buttons fade between their states: the picture is taken once two grabs agree.
    const auto settledGrab = [&window] {
        QImage last = window.grab().toImage();
        // At most 40 waits of 25 ms, about one second; if no two grabs agree, the last grab is
        // saved anyway.
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(25);
            const QImage next = window.grab().toImage();
            if (next == last)
                break;
            last = next;
        }
        return last;
    };
    for (const auto &tab : tabs) {
        window.tabWidget()->setCurrentIndex(tab.first);
        // Only the General page has a row filled by a timer, so only it is waited for.
        if (tab.first == 0)
            QTRY_VERIFY(ticked());
        saveScreenshot(settledGrab(), QString::fromLatin1(tab.second));
    }
    auto *render = qobject_cast<RenderServicePage *>(page(window, 6));
    // Sub-tab 1 is the Objects page, whose tree and property table are shown next.
    render->tabWidget()->setCurrentIndex(1);
    // With the picture's root item and its properties.
    auto *objects = qobject_cast<GraphicsObjectService *>(render->tabWidget()->pages()->widget(1));
    const QModelIndex root =
            indexOf(*objects->sceneModel(),
                    Application::instance()->document()->renderEngine()->rootItem());
    // Selecting the root fills the property table before the picture is taken.
    objects->sceneView()->selectionModel()->select(root, QItemSelectionModel::ClearAndSelect);
    saveScreenshot(settledGrab(), QStringLiteral("servicemode-render-objects"));
    // Sub-tab 2 holds the debug painting switches.
    render->tabWidget()->setCurrentIndex(2);
    saveScreenshot(settledGrab(), QStringLiteral("servicemode-render-debug"));
}

LUMOGRAPH_TEST_MAIN_APP(TestServiceMode, Application)
#include "tst_servicemode.moc"

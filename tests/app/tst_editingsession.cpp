// A user's session in the editor of the real main window: opening, tools by button and key,
// drawing, undo, reset, paste, save, stepping through the folder and deleting, with the keys
// arriving at the focused canvas as a user's keys do.
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "animators/orbwidgetstateanimator.h"
#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainfooter.h"
#include "app/mainmenu.h"
#include "app/maintoolbar.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "canvas/areaselectioncontrolwidget.h"
#include "canvas/controlitem.h"
#include "canvas/controlrotate.h"
#include "canvas/renderengine.h"
#include "canvas/rotationitemhandle.h"
#include "canvas/workplaceview.h"
#include "core/mimeformats.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "dialogs/savedialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicstextitem.h"
#include "library/filecarouselhandler.h"
#include "library/homepage.h"
#include "library/librarypage.h"
#include "library/listview.h"
#include "library/mainhomewidget.h"
#include "library/selectimagewidget.h"
#include "library/viewimagebar.h"
#include "support/canvastest.h"
#include "support/clipboardowner.h"
#include "support/dialoganswer.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testpicturefiles.h"
#include "support/testpictures.h"
#include "support/toolpanelhost.h"
#include "support/userinput.h"
#include "theme/style.h"
#include "toolpanels/abstracttool.h"
#include "toolpanels/collagetool.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/rotatefliptool.h"
#include "toolpanels/selectitemtool.h"
#include "toolpanels/sidebar.h"
#include "toolpanels/stickerobjectsettings.h"
#include "toolpanels/textobjectsettings.h"
#include "widgets/colorbutton.h"
#include "widgets/colordialog.h"
#include "widgets/colorselector.h"
#include "widgets/hexspinbox.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbtabindicator.h"
#include "windows/orbdialog.h"
#include "windows/orbpopupmenu.h"

namespace {

constexpr int answerYes = 2;
constexpr int answerFirstButton = 1;
constexpr int answerNo = 1;
constexpr int answerCreate = 2;
constexpr int answerSave = 2;
constexpr int answerKeepFormat = 1;

// How a collage saved under a name of its own is left.
enum class CollageExit { NoLayout, OtherTemplate, ToolLeft, Applied, AppliedThenUndone };

// What the user does before Ctrl+V on the canvas: a copy here or in another program (an area
// copied in another running copy of ours reaches us as another program's content), or that
// program quitting.
enum class CopyStep {
    Item,
    Area,
    AreaInAnotherCopy,
    PictureInAnotherProgram,
    AddressInAnotherProgram,
    AnotherProgramQuits
};
using CopySteps = QVector<CopyStep>;

// What the first picture goes through before the editor leaves it.
enum class PictureEdit { Resize, Crop };

// How the editor goes from one picture to the next in the same window.
enum class NextPicture {
    OpenAnsweredNo,
    OpenAnsweredYes,
    FooterArrow,
    NewImage,
    LibraryPaste,
    Gallery,
    SamePicture,
    RecentFiles
};

} // namespace

Q_DECLARE_METATYPE(CollageExit)
Q_DECLARE_METATYPE(CopyStep)
Q_DECLARE_METATYPE(CopySteps)
Q_DECLARE_METATYPE(PictureEdit)
Q_DECLARE_METATYPE(NextPicture)

namespace {

QImage picture(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What each copy holds is of a colour of its own, so the pasted picture tells where it came from.
QColor copiedColour(CopyStep copy)
{
    switch (copy) {
    case CopyStep::Item:
        return Qt::yellow;
    case CopyStep::Area:
        return QColor(70, 120, 190);
    case CopyStep::AreaInAnotherCopy:
        return Qt::green;
    case CopyStep::PictureInAnotherProgram:
        return Qt::magenta;
    case CopyStep::AddressInAnotherProgram:
        return Qt::cyan;
    case CopyStep::AnotherProgramQuits:
        break;
    }
    return QColor();
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// The object item the scene holds now and did not hold before.
QGraphicsItem *addedItem(const QGraphicsScene *scene, const QList<QGraphicsItem *> &before)
{
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (!before.contains(item) && dynamic_cast<GraphicsItem *>(item))
            return item;
    }
    return nullptr;
}

QString trashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash");
}

// A point of the item's rotation zone at its top right corner, as far outside it as the pointer
// would be on screen.
QPointF rotationGrip(const WorkplaceView *view)
{
    const auto *control =
            qobject_cast<ControlItem *>(view->renderEngine()->control(RenderEngine::ControlItemId));
    const RotationItemHandle *zone = control->rotateControl()->zone(1);
    const double outside = 22 / view->transform().m11();
    return zone->scenePos() + QTransform().rotate(zone->rotation()).map(QPointF(outside, -outside));
}

// Pixels of the canvas in the scene rect that show the accent of a text's hover frame.
int accentPixels(const WorkplaceView *view, const QRectF &sceneRect)
{
    const QImage shot = view->viewport()->grab().toImage();
    const QRect box = view->mapFromScene(sceneRect).boundingRect();
    const QRect pixels = QTransform::fromScale(shot.devicePixelRatio(), shot.devicePixelRatio())
                                 .mapRect(box)
                                 .intersected(shot.rect());
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            count += pixel.green() > pixel.red() + 40 && pixel.green() > pixel.blue() + 40 ? 1 : 0;
        }
    }
    return count;
}

// Every text the dialog shows.
QString dialogText(OrbDialog *dialog)
{
    QStringList texts;
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (const QLabel *label : labels)
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// The settings panel's opacity editor, found by its caption.
IntSelector *opacityEditor(const QWidget *panel)
{
    const QList<IntSelector *> selectors = panel->findChildren<IntSelector *>();
    for (IntSelector *selector : selectors) {
        const auto *caption = selector->findChild<OrbLabel *>();
        if (caption && caption->text().startsWith(QStringLiteral("Opacity")))
            return selector;
    }
    return nullptr;
}

// The bar under the checked tool: the one child of the tool row that is no button.
const OrbTabIndicator *toolUnderline(const OrbButton *tool)
{
    const QList<QWidget *> row =
            tool->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : row) {
        if (!qobject_cast<const OrbButton *>(child))
            return static_cast<const OrbTabIndicator *>(child);
    }
    return nullptr;
}

// Copy, Save or Save collage of the toolbar itself, not the menu's item of that name; by its
// tip when the button has shrunk to its icon.
OrbButton *rightButton(QWidget *toolbar, const QString &text)
{
    const QList<OrbButton *> buttons = toolbar->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->window() == toolbar->window() &&
            (button->text() == text || button->toolTip() == text))
            return button;
    }
    return nullptr;
}

// Where the black pen has drawn: an opaque pixel far darker than any picture of these tests.
bool inkedAt(const QImage &image, const QPoint &pixel)
{
    if (!image.rect().contains(pixel))
        return false;
    const QRgb colour = image.pixel(pixel);
    return qAlpha(colour) == 255 && qGray(colour) < 90;
}

QString pointText(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

// The points among these that carry no ink in the picture.
QStringList uninked(const QImage &image, const QVector<QPointF> &points)
{
    QStringList missing;
    for (const QPointF &point : points) {
        if (!inkedAt(image, point.toPoint()))
            missing.append(pointText(point));
    }
    return missing;
}

// The corners of the rect and the middles of its sides, which strokes along its sides cross.
QVector<QPointF> strokeCheckpoints(const QRectF &rect)
{
    const QPointF centre = rect.center();
    return {rect.topLeft(),     QPointF(centre.x(), rect.top()),
            rect.topRight(),    QPointF(rect.right(), centre.y()),
            rect.bottomRight(), QPointF(centre.x(), rect.bottom()),
            rect.bottomLeft(),  QPointF(rect.left(), centre.y())};
}

// Pixels that are not fully opaque.
int seeThroughPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
    }
    return count;
}

// The current row's name, its words joined by hyphens.
QString dataTagInFileName()
{
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    return tag.split(QRegularExpression(QStringLiteral("\\W+"))).join(QLatin1Char('-'));
}

} // namespace

class TestEditingSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void editingAPicture();
    void turningThePictureTakesItsObjectsAlong();
    void straightenedPhotoNeedsNoTransparencyAdvice();
    void nudgedAfterSavingAsksOnClose();
    void manyQuickStepsEndOnTheLastPicture();
    void fileGoneBeforeTheStep_data();
    void fileGoneBeforeTheStep();
    void steppingPassesUnreadableFiles_data();
    void steppingPassesUnreadableFiles();
    void leavingACollageSavedUnderItsOwnName_data();
    void leavingACollageSavedUnderItsOwnName();
    void savingOverAJpegKeepsTheDialogsQuality();
    void colourDialogOpensBesideTheSideBar();
    void outlineColourPopupAfterUndo();
    void saveFollowsTheFileAcrossASavedCollage();
    void selectPanelAfterAToolRoundTrip_data();
    void selectPanelAfterAToolRoundTrip();
    void toolPanelAfterAToolRoundTrip_data();
    void toolPanelAfterAToolRoundTrip();
    void collageRoundTripKeepsCopyAsSaved_data();
    void collageRoundTripKeepsCopyAsSaved();
    void anotherPictureAfterTheCollageMaker_data();
    void anotherPictureAfterTheCollageMaker();
    void pasteTakesWhatWasCopiedLast_data();
    void pasteTakesWhatWasCopiedLast();
    void nextPictureTakesStrokesEverywhere_data();
    void nextPictureTakesStrokesEverywhere();

private:
    QString addPicture(const QString &name, const QColor &colour,
                       const QSize &size = QSize(640, 480));
    void openPicture(const QString &path);
    // Once the question has closed, the canvas still holds the window's keyboard.
    void returnToTheWindow();
    // The window, or a part of it, once every button's fade has reached its state, for a person
    // to look at.
    void saveSettledScreenshot(const QString &name, QWidget *part = nullptr);
    // The key as a user's key reaches the focused canvas; false when the canvas lost the focus.
    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString currentFile() const;
    QUndoStack *undoStack() const;
    void clickCanvas(const QPointF &scenePos);
    void pointAt(const QPointF &scenePos);
    // Pastes a picture of one colour; the new item is selected.
    QGraphicsItem *pastePicture(const QColor &colour);
    // The picture as saving would write it.
    QImage shown() const { return m_view->renderImage().toImage(); }
    // The tool from its toolbar button; Blur's question about objects is answered "background
    // only".
    void chooseTool(Enums::Tool tool);
    // Drawn with the shape tool's button for the kind, or typed with the text tool, as a user
    // does.
    QGraphicsItem *drawShape(Enums::DrawingType kind, const QPointF &from, const QPointF &to);
    QGraphicsItem *typeText(const QPointF &at);
    // A click on the item's centre, under the current tool.
    void clickOn(QGraphicsItem *item);
    // The settings panel the tool's panel shows, or null.
    QWidget *shownObjectSettings(Enums::Tool tool = Enums::Tool::Select) const;
    // A new object made under the tool: typed text, an arrow, or an image file.
    QGraphicsItem *addObjectWith(Enums::Tool tool);
    // Presses the footer's stepping button until it disables itself, answering each error with
    // its closing; the names of the pictures it opened, in order.
    QStringList stepToTheEnd(MainFooter::Button button, int *errors);
    // One step before a paste; item is the image item Ctrl+C copies.
    void takeCopyStep(CopyStep step, QGraphicsItem *item, std::unique_ptr<ClipboardOwner> &other);
    // A stroke and a pasted picture on the picture shown, then the edit through its tool panel,
    // undone and redone: both go with the picture each time.
    void editWithStrokeAndObject(PictureEdit edit);
    // From the picture shown to the next, with its unsaved changes saved or not as the way says.
    void goToNextPicture(NextPicture way, const QString &first, const QString &second);
    // The scene points among these that carry no ink on the canvas as shown.
    QStringList uninkedOnCanvas(const QVector<QPointF> &points) const;

    SettingsProvider *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
    MainWindow *m_main = nullptr;
    EditorPage *m_editor = nullptr;
    MainToolBar *m_toolbar = nullptr;
    MainFooter *m_footer = nullptr;
    WorkplaceView *m_view = nullptr;
};

// One window for every case: the application binds its one document to the canvas of the window
// it was first opened in.
void TestEditingSession::initTestCase()
{
    m_settings = new SettingsProvider(QDir::home().filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
    Ui::instance()->initMainWindow();
    m_main = qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
    QVERIFY(m_main);
    m_editor = m_main->editorPage();
    m_toolbar = m_editor->findChild<MainToolBar *>();
    m_footer = m_editor->findChild<MainFooter *>();
    m_view = WorkplaceView::instance();
    QVERIFY(m_toolbar && m_footer && m_view);
    m_main->resize(1400, 865);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Without a window manager nothing hands the new window the keyboard.
    m_main->activateWindow();
}

void TestEditingSession::cleanupTestCase()
{
    delete OrbUi::instance();
    OrbApplication::instance()->setSettings(nullptr);
}

void TestEditingSession::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestEditingSession::cleanup()
{
    QTRY_VERIFY(!shownWindow(QStringLiteral("OrbMessageBox")));
    // A case that stopped halfway leaves no edit, nor a collage, nor a new picture returned to
    // when the collage left, for the next open to ask about.
    if (Document *document = Application::instance()->document()) {
        m_main->findChild<CollageTool *>()->resetCollage();
        undoStack()->setClean();
        document->setTemporaryFile(false);
    }
    m_folder.reset();
}

QString TestEditingSession::addPicture(const QString &name, const QColor &colour, const QSize &size)
{
    const QString path = m_folder->filePath(name);
    if (!picture(size, colour).save(path))
        qWarning() << "cannot write" << path;
    return path;
}

void TestEditingSession::openPicture(const QString &path)
{
    Application::instance()->open(path);
    QCOMPARE(currentFile(), path);
    QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(m_editor));
    QTRY_COMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
}

void TestEditingSession::returnToTheWindow()
{
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
}

void TestEditingSession::saveSettledScreenshot(const QString &name, QWidget *part)
{
    QWidget *shown = part ? part : m_main;
    // Waiting runs the event loop, where a closed box's buttons are deleted.
    QList<QPointer<OrbButton>> buttons;
    for (OrbButton *button : shown->findChildren<OrbButton *>())
        buttons.append(button);
    const auto settled = [](const OrbButton *button) {
        const OrbWidgetStateAnimator *animator = button->stateAnimator();
        return !animator || !button->isVisible() ||
               (animator->checkedProgress() == (button->isChecked() ? 1.0 : 0.0) &&
                animator->disabledProgress() == (button->isEnabled() ? 0.0 : 1.0));
    };
    for (const QPointer<OrbButton> &button : qAsConst(buttons))
        QTRY_VERIFY(!button || settled(button));
    saveScreenshot(shown->grab().toImage(), name);
}

bool TestEditingSession::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A key goes where the window's focus is; anywhere but the canvas it would test nothing.
    if (m_main->focusWidget() != m_view)
        return false;
    QTest::keyClick(m_view, key, modifiers);
    return true;
}

QString TestEditingSession::currentFile() const
{
    Document *document = Application::instance()->document();
    return document ? document->filePath() : QString();
}

QUndoStack *TestEditingSession::undoStack() const
{
    return Application::instance()->document()->undoHistory()->undoGroup()->activeStack();
}

void TestEditingSession::clickCanvas(const QPointF &scenePos)
{
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, scenePos, Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, scenePos, Qt::LeftButton,
                          Qt::NoButton);
}

void TestEditingSession::pointAt(const QPointF &scenePos)
{
    CanvasTest::sendMouse(m_view, QEvent::MouseMove, scenePos, Qt::NoButton, Qt::NoButton);
}

QGraphicsItem *TestEditingSession::pastePicture(const QColor &colour)
{
    QGuiApplication::clipboard()->setImage(picture(QSize(200, 150), colour));
    if (!pressKey(Qt::Key_V, Qt::ControlModifier))
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_view->scene()->selectedItems().size() == 1; }))
        return nullptr;
    return m_view->scene()->selectedItems().constFirst();
}

void TestEditingSession::editingAPicture()
{
    const QString a = addPicture(QStringLiteral("a.jpg"), QColor(200, 60, 40));
    const QString b = addPicture(QStringLiteral("b.png"), QColor(70, 120, 190));
    const QString c = addPicture(QStringLiteral("c.jpg"), QColor(60, 160, 90));
    Q_UNUSED(a)
    const QByteArray saved = fileHash(b);

    // Open b.png from the start page's open dialog.
    answerFileDialog(b);
    QVERIFY(clickLikeUser(
            m_main->homePage()->mainHomeWidget()->button(MainHomeWidget::OpenButton)));
    QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(m_editor));
    QCOMPARE(currentFile(), b);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("b"));
    QTRY_COMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
    const QImage opened = shown();
    QCOMPARE(opened.size(), QSize(640, 480));
    saveSettledScreenshot(QStringLiteral("editor-opened"));

    // Tools from the toolbar and from their keys.
    Document *document = Application::instance()->document();
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(Enums::Tool::Crop)));
    QTRY_COMPARE(document->tool(), Enums::Tool::Crop);
    QVERIFY(pressKey(Qt::Key_D));
    QTRY_COMPARE(document->tool(), Enums::Tool::Draw);
    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(document->tool(), Enums::Tool::Pen);
    QVERIFY(m_toolbar->buttonByTool(Enums::Tool::Pen)->isChecked());

    // A stroke, its undo and redo.
    QVERIFY(!undoStack()->canUndo());
    CanvasTest::dragLeft(m_view, QPointF(100, 100), QPointF(500, 380));
    QTRY_VERIFY(undoStack()->canUndo());
    const QImage drawn = shown();
    QVERIFY(drawn != opened);
    saveSettledScreenshot(QStringLiteral("editor-stroke"));
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(shown(), opened);
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QTRY_COMPARE(shown(), drawn);

    // Reset all, answered Yes: the picture as opened.
    bool askedReset = false;
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes,
                    [&askedReset](OrbDialog *) { askedReset = true; });
    QVERIFY(pressKey(Qt::Key_R, Qt::ControlModifier));
    QVERIFY(askedReset);
    returnToTheWindow();
    QTRY_COMPARE(shown(), opened);
    QCOMPARE(undoStack()->index(), 0);

    // Back on the select tool, a pasted picture saved over the file.
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QGuiApplication::clipboard()->setImage(picture(QSize(200, 150), Qt::yellow));
    QVERIFY(pressKey(Qt::Key_V, Qt::ControlModifier));
    QTRY_COMPARE(m_view->scene()->selectedItems().size(), 1);
    QGraphicsItem *pasted = m_view->scene()->selectedItems().first();
    QVERIFY(!undoStack()->isClean());
    saveSettledScreenshot(QStringLiteral("editor-pasted"));
    QSignalSpy projectSaved(Application::instance(), &Application::projectSaved);
    QString overwrite;
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes,
                    [&overwrite](OrbDialog *dialog) { overwrite = dialogText(dialog); });
    QVERIFY(pressKey(Qt::Key_S, Qt::ControlModifier));
    QVERIFY2(overwrite.contains(QStringLiteral("Overwrite existing file?")), qPrintable(overwrite));
    returnToTheWindow();
    QTRY_COMPARE(projectSaved.count(), 1);
    QVERIFY(fileHash(b) != saved);
    QImage written(b);
    QCOMPARE(written.size(), opened.size());
    QVERIFY(written != opened.convertToFormat(written.format()));

    // Selected, the arrows would move the pasted picture; with nothing selected they step
    // through the folder, as does the footer's next button.
    const QPointF onPasted = pasted->sceneBoundingRect().center();
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, onPasted, Qt::LeftButton,
                          Qt::LeftButton);
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, onPasted, Qt::LeftButton,
                          Qt::NoButton);
    QTRY_VERIFY(pasted->isSelected());
    QVERIFY(pressKey(Qt::Key_Escape));
    QVERIFY(m_view->scene()->selectedItems().isEmpty());
    QVERIFY(clickLikeUser(m_footer->button(MainFooter::Next)));
    QTRY_COMPARE(currentFile(), c);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("c"));
    QVERIFY(pressKey(Qt::Key_Left));
    QTRY_COMPARE(currentFile(), b);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("b"));

    // Delete, answered Yes: into the trash, and the neighbour shows.
    bool askedDelete = false;
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes,
                    [&askedDelete](OrbDialog *) { askedDelete = true; });
    QVERIFY(pressKey(Qt::Key_Delete));
    QVERIFY(askedDelete);
    returnToTheWindow();
    QVERIFY(!QFile::exists(b));
    QVERIFY(QFile::exists(trashFolder() + QStringLiteral("/files/b.png")));
    QVERIFY(QFile::exists(trashFolder() + QStringLiteral("/info/b.png.trashinfo")));
    QTRY_COMPARE(currentFile(), c);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("c"));
    saveSettledScreenshot(QStringLiteral("editor-after-delete"));
}

// A stroke reaching past the height the picture will have, and a pasted picture, turn with it;
// undo puts everything back.
void TestEditingSession::turningThePictureTakesItsObjectsAlong()
{
    const QColor ground(90, 90, 160);
    openPicture(addPicture(QStringLiteral("wide.png"), ground));
    Document *document = Application::instance()->document();
    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(document->tool(), Enums::Tool::Pen);
    CanvasTest::dragLeft(m_view, QPointF(560, 60), QPointF(620, 420));
    QTRY_VERIFY(undoStack()->canUndo());
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QGraphicsItem *pasted = pastePicture(Qt::yellow);
    QVERIFY(pasted);
    const QRectF pastedBefore = pasted->sceneBoundingRect();
    const QImage before = shown();

    QVERIFY(pressKey(Qt::Key_O));
    QTRY_COMPARE(document->tool(), Enums::Tool::Flip);
    auto *panel = m_main->findChild<RotateFlipTool *>();
    QVERIFY(panel);
    QVERIFY(clickLikeUser(buttonWithIcon(panel, QStringLiteral(":/svg/rotate/right.svg"))));
    QTRY_COMPARE(shown().size(), QSize(480, 640));
    const QImage turned = shown();
    // A quarter turn to the right: (x, y) goes to (480 - y, x).
    const QTransform right(0, 1, -1, 0, 480, 0);
    QCOMPARE(pasted->sceneBoundingRect(), right.mapRect(pastedBefore));
    QCOMPARE(turned.pixelColor(right.map(pastedBefore.center()).toPoint()), QColor(Qt::yellow));
    // The stroke's far end lies past the width the picture had.
    const QPoint strokeEnd = right.map(QPointF(618, 400)).toPoint();
    QVERIFY2(turned.pixelColor(strokeEnd) != ground,
             qPrintable(turned.pixelColor(strokeEnd).name()));
    // The tool's straighten preview shows the picture alone; the objects show with Select.
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QVERIFY(clickLikeUser(m_footer->button(MainFooter::FitScreen)));
    saveSettledScreenshot(QStringLiteral("editor-turned"));

    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(shown(), before);
    QCOMPARE(pasted->sceneBoundingRect(), pastedBefore);
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QTRY_COMPARE(shown(), turned);
}

// Straighten enlarges the turned photo to fill its frame, so its corners show the photo: saved
// as a JPEG again, it brings no advice about transparency.
void TestEditingSession::straightenedPhotoNeedsNoTransparencyAdvice()
{
    const QString path = m_folder->filePath(QStringLiteral("straighten.jpg"));
    QVERIFY(TestPictures::edgedScene(QSize(641, 427)).save(path));
    openPicture(path);
    Document *document = Application::instance()->document();
    QVERIFY(pressKey(Qt::Key_O));
    QTRY_COMPARE(document->tool(), Enums::Tool::Flip);
    auto *panel = m_main->findChild<RotateFlipTool *>();
    QVERIFY(panel);
    typeValue(panel->findChild<IntSelector *>()->findChild<QSpinBox *>(), QStringLiteral("18"));
    QVERIFY(clickLikeUser(buttonWithText(panel, QStringLiteral("Apply"))));
    QTRY_VERIFY(undoStack()->canUndo());
    const QImage straightened = shown();
    QCOMPARE(straightened.size(), QSize(641, 427));
    QCOMPARE(seeThroughPixels(straightened), 0);
    saveSettledScreenshot(QStringLiteral("editor-straightened"));

    WindowAnswers saveAs(QStringLiteral("SaveDialog"), {answerSave});
    WindowAnswers advice(QStringLiteral("RecommendFormatDialog"), {answerKeepFormat});
    WindowAnswers overwrite(QStringLiteral("OrbMessageBox"), {answerYes});
    QSignalSpy projectSaved(Application::instance(), &Application::projectSaved);
    // The keyboard back on the canvas, as a person's click there gives it.
    m_view->setFocus();
    QVERIFY(pressKey(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier));
    QTRY_COMPARE(projectSaved.count(), 1);
    returnToTheWindow();
    QCOMPARE(saveAs.shown, 1);
    QCOMPARE(advice.shown, 0);
    QCOMPARE(QImageReader(path).size(), QSize(641, 427));
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
}

// A nudge after saving is an unsaved change: closing the window asks about it.
void TestEditingSession::nudgedAfterSavingAsksOnClose()
{
    openPicture(addPicture(QStringLiteral("nudged.png"), QColor(120, 60, 40)));
    QGraphicsItem *pasted = pastePicture(Qt::cyan);
    QVERIFY(pasted);
    const QPointF placed = pasted->pos();
    // What a save leaves behind.
    Application::instance()->document()->undoHistory()->setClean();
    QVERIFY(!Application::instance()->document()->isModified());

    QVERIFY(pressKey(Qt::Key_Right));
    QVERIFY(pressKey(Qt::Key_Right));
    QCOMPARE(pasted->pos(), placed + QPointF(20, 0));
    QString question;
    answerWhenShown(QStringLiteral("OrbMessageBox"), 0,
                    [&question](OrbDialog *dialog) { question = dialogText(dialog); });
    QVERIFY(!m_main->close());
    QVERIFY2(question.contains(QStringLiteral("Save image before exit?")), qPrintable(question));
    returnToTheWindow();
    QVERIFY(m_main->isVisible());

    // Both nudges are one step.
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(pasted->pos(), placed);
    QVERIFY(!Application::instance()->document()->isModified());
}

// Keys queued faster than the pictures open, as from a held key: each is handled after the one
// before it has opened its picture, and the last picture stays.
void TestEditingSession::manyQuickStepsEndOnTheLastPicture()
{
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths.append(addPicture(QStringLiteral("p%1.png").arg(i), QColor::fromHsv(i * 60, 150, 200),
                                QSize(1600, 1200)));
    openPicture(paths.first());
    QSignalSpy opened(Application::instance(), &Application::projectCreated);

    QCOMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::postEvent(m_view,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        QCoreApplication::postEvent(
                m_view, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
    }

    QTRY_COMPARE(currentFile(), paths.last());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(currentFile(), paths.last());
    QCOMPARE(opened.count(), paths.size() - 1);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("p4"));
    QVERIFY(!m_footer->button(MainFooter::Next)->isEnabled());
    QVERIFY(m_footer->button(MainFooter::Previous)->isEnabled());
}

void TestEditingSession::fileGoneBeforeTheStep_data()
{
    QTest::addColumn<bool>("wholeFolder");
    QTest::newRow("the next file") << false;
    QTest::newRow("the folder") << true;
}

// Another program removes the next picture, or the whole folder, after the footer listed it.
void TestEditingSession::fileGoneBeforeTheStep()
{
    QFETCH(bool, wholeFolder);
    const QString a = addPicture(QStringLiteral("a.png"), Qt::red);
    const QString b = addPicture(QStringLiteral("b.png"), Qt::green);
    const QString c = addPicture(QStringLiteral("c.png"), Qt::blue);
    openPicture(a);
    const QImage before = shown();
    if (wholeFolder)
        QVERIFY(QDir(m_folder->path()).removeRecursively());
    else
        QVERIFY(QFile::remove(b));

    QString error;
    answerWhenShown(QStringLiteral("OrbMessageBox"), 0,
                    [&error](OrbDialog *dialog) { error = dialogText(dialog); });
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Error open file: ") + b));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error ")));
    QVERIFY(pressKey(Qt::Key_Right));

    QTRY_VERIFY(!error.isEmpty());
    returnToTheWindow();
    QVERIFY2(error.contains(QStringLiteral("b.png")), qPrintable(error));
    // The editor keeps the picture it had.
    QCOMPARE(currentFile(), a);
    QCOMPARE(shown(), before);
    QCOMPARE(m_footer->nameLabel()->text(), QStringLiteral("a"));
    if (!wholeFolder) {
        // The picture after the gap is still reached.
        QVERIFY(pressKey(Qt::Key_Right));
        QTRY_COMPARE(currentFile(), c);
    }
}

// Ctrl+S over a photo writes it at the quality the save dialog offers first, not lower.
void TestEditingSession::savingOverAJpegKeepsTheDialogsQuality()
{
    const QString path = addPicture(QStringLiteral("photo.jpg"), QColor(120, 90, 200));
    openPicture(path);
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(Application::instance()->document()->tool(), Enums::Tool::Select);
    QGuiApplication::clipboard()->setImage(picture(QSize(200, 150), Qt::yellow));
    QVERIFY(pressKey(Qt::Key_V, Qt::ControlModifier));
    QTRY_VERIFY(!undoStack()->isClean());
    QSignalSpy projectSaved(Application::instance(), &Application::projectSaved);
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes);

    QVERIFY(pressKey(Qt::Key_S, Qt::ControlModifier));

    returnToTheWindow();
    QTRY_COMPARE(projectSaved.count(), 1);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> tables = TestPictureFiles::jpegQuantisationTables(written.readAll());
    QVERIFY(!tables.isEmpty());
    QCOMPARE(tables, TestPictureFiles::jpegQuantisationTables(TestPictureFiles::jpeg(
                             picture(QSize(8, 8), Qt::white), SaveDialog::DefaultQuality)));
}

// The side bar belongs to the panels above the colour selector: the window finds it for the
// selector, and the dialog slides in to end 4 px left of it.
void TestEditingSession::colourDialogOpensBesideTheSideBar()
{
    openPicture(addPicture(QStringLiteral("a.png"), Qt::white));
    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(Application::instance()->document()->tool(), Enums::Tool::Pen);
    const QWidget *sideBar = m_editor->findChild<SideBar *>();
    QVERIFY(sideBar);
    ColorSelector *selector = nullptr;
    for (ColorSelector *candidate : sideBar->findChildren<ColorSelector *>()) {
        if (candidate->isVisible())
            selector = candidate;
    }
    QVERIFY(selector);
    OrbButton *current = nullptr;
    for (OrbButton *button : selector->findChildren<OrbButton *>()) {
        if (button->styleType() == Style::WT_Button_ColorWithArrow)
            current = button;
    }
    QVERIFY(current);

    QVERIFY(clickLikeUser(current));

    ColorDialog *dialog = selector->colorDialog();
    QTRY_VERIFY(dialog->isVisible());
    const QPoint beside = sideBar->mapToGlobal(
            QPoint(-dialog->width() - 4, (sideBar->height() - dialog->height() - 64) / 2));
    QTRY_COMPARE(dialog->geometry().topLeft(), beside);
    dialog->close();
    QTRY_VERIFY(!dialog->isVisible());
}

// A rectangle's outline colour popup: a key with a modifier it does not use changes nothing;
// after Ctrl+Z on the canvas the button and the popup show the rectangle's colour, Escape closes
// the popup without another step, and after a redo they show the colour chosen.
void TestEditingSession::outlineColourPopupAfterUndo()
{
    openPicture(addPicture(QStringLiteral("a.png"), Qt::white));
    Document *document = Application::instance()->document();
    QGraphicsItem *item =
            drawShape(Enums::DrawingType::RectangleDrawing, QPointF(150, 120), QPointF(400, 300));
    QVERIFY(item);
    QTRY_VERIFY(item->isSelected());
    GraphicsObject *object = document->currentObject();
    QVERIFY(object);
    ColorSelector *selector = nullptr;
    for (ColorSelector *candidate :
         DrawObjectSettings::instance()->findChildren<ColorSelector *>()) {
        const auto *caption = candidate->findChild<OrbLabel *>();
        if (caption && caption->text() == QLatin1String("Outline color"))
            selector = candidate;
    }
    QVERIFY(selector && selector->isVisible());
    ColorButton *current = nullptr;
    for (OrbButton *button : selector->findChildren<OrbButton *>()) {
        if (button->styleType() == Style::WT_Button_ColorWithArrow)
            current = static_cast<ColorButton *>(button);
    }
    QVERIFY(current);
    ColorDialog *dialog = selector->colorDialog();
    const QColor before = object->outlineColor();
    const QColor chosen = before == QColor(Qt::red) ? QColor(Qt::blue) : QColor(Qt::red);
    const int steps = undoStack()->count();

    QVERIFY(clickLikeUser(current));
    QTRY_VERIFY(dialog->isVisible());
    for (const Qt::KeyboardModifiers modifiers : {Qt::AltModifier, Qt::ControlModifier})
        QTest::keyClick(dialog, Qt::Key_Tab, modifiers);
    QCOMPARE(object->outlineColor(), before);
    QCOMPARE(undoStack()->count(), steps);
    typeValue(dialog->findChild<HexSpinBox *>(), chosen.name().mid(1));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(object->outlineColor(), chosen);

    // The keyboard back on the canvas, as a person's click there gives it.
    m_view->setFocus();
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(object->outlineColor(), before);
    QCOMPARE(current->color(), before);
    QCOMPARE(dialog->color(), before);
    const int index = undoStack()->index();
    QVERIFY(clickLikeUser(current));
    QTRY_VERIFY(dialog->isVisible());
    saveSettledScreenshot(QStringLiteral("sidebar-outline-colour-after-undo"),
                          m_editor->findChild<SideBar *>());
    QImage popup(dialog->size() * dialog->devicePixelRatioF(), QImage::Format_ARGB32);
    popup.setDevicePixelRatio(dialog->devicePixelRatioF());
    popup.fill(Qt::transparent);
    dialog->render(&popup);
    saveScreenshot(popup, QStringLiteral("colordialog-after-undo"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(object->outlineColor(), before);
    QCOMPARE(undoStack()->index(), index);
    QVERIFY(undoStack()->canRedo());

    m_view->setFocus();
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(object->outlineColor(), chosen);
    QCOMPARE(current->color(), chosen);
    QCOMPARE(dialog->color(), chosen);
}

// A photo goes into a collage saved under a name of its own and left with "Yes". Undone, the
// photo is as it was opened: Save is off, and nothing asks to write it again, also after the
// collage's file was saved once more after a redo.
void TestEditingSession::saveFollowsTheFileAcrossASavedCollage()
{
    const QString photo = addPicture(QStringLiteral("photo.jpg"), QColor(60, 140, 200));
    const QByteArray original = fileHash(photo);
    openPicture(photo);
    Document *document = Application::instance()->document();
    OrbButton *save = buttonWithText(m_toolbar, QStringLiteral("Save"));
    QVERIFY(save);
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(Enums::Tool::CollageMaker)));
    QTRY_COMPARE(document->tool(), Enums::Tool::CollageMaker);
    auto *panel = m_main->findChild<CollageTool *>();
    QVERIFY(clickLikeUser(
            buttonWithIcon(panel, QStringLiteral(":/collage/preview/collage_01.png"))));
    QTRY_COMPARE(panel->currentSetting().preview,
                 QStringLiteral(":/collage/preview/collage_01.png"));
    const QString collage = m_folder->filePath(QStringLiteral("k.jpg"));
    QVERIFY(Application::instance()->saveFile(collage, "jpg", SaveDialog::DefaultQuality));
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes);
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    returnToTheWindow();
    QCOMPARE(currentFile(), collage);

    const auto showsPhotoAsOpened = [&] {
        QCOMPARE(currentFile(), photo);
        QVERIFY2(m_main->windowTitle().contains(QStringLiteral("photo.jpg")),
                 qPrintable(m_main->windowTitle()));
        QVERIFY(!save->isEnabled());
        QVERIFY(!document->isModified());
    };
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    showsPhotoAsOpened();
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(currentFile(), collage);
    QVERIFY(save->isEnabled());
    answerWhenShown(QStringLiteral("OrbMessageBox"), answerYes);
    QVERIFY(pressKey(Qt::Key_S, Qt::ControlModifier));
    returnToTheWindow();
    QTRY_VERIFY(!save->isEnabled());
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    showsPhotoAsOpened();
    QCOMPARE(fileHash(photo), original);
    saveSettledScreenshot(QStringLiteral("editor-photo-after-saved-collage-undone"));
}

void TestEditingSession::chooseTool(Enums::Tool tool)
{
    if (tool == Enums::Tool::Blur)
        answerWhenShown(QStringLiteral("OrbMessageBox"), answerFirstButton);
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(tool)));
    QTRY_COMPARE(Application::instance()->document()->tool(), tool);
    returnToTheWindow();
}

void TestEditingSession::takeCopyStep(CopyStep step, QGraphicsItem *item,
                                      std::unique_ptr<ClipboardOwner> &other)
{
    const QColor colour = copiedColour(step);
    QVector<QPair<QString, QByteArray>> offered;
    switch (step) {
    case CopyStep::Item:
        if (Application::instance()->document()->tool() != Enums::Tool::Select)
            chooseTool(Enums::Tool::Select);
        clickOn(item);
        QTRY_VERIFY(item->isSelected());
        QVERIFY(pressKey(Qt::Key_C, Qt::ControlModifier));
        return;
    case CopyStep::Area: {
        chooseTool(Enums::Tool::SelectionArea);
        QWidget *panel =
                m_editor->findChild<SideBar *>()->tools().value(int(Enums::Tool::SelectionArea));
        QVERIFY(clickLikeUser(
                buttonWithIcon(panel, QStringLiteral(":/svg/selectiontools/box.svg"))));
        // Beside the item: the cut-out holds the picture's own pixels.
        CanvasTest::dragLeft(m_view, QPointF(40, 40), QPointF(200, 160));
        const auto *bar = m_view->findChild<AreaSelectionControlWidget *>();
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(clickLikeUser(bar->copyButton()));
        QTRY_VERIFY(hasMimeFormat(QGuiApplication::clipboard()->mimeData(), MimeCutOutImage));
        return;
    }
    case CopyStep::AreaInAnotherCopy: {
        // What the area's Copy of another copy of the program offers.
        const std::unique_ptr<QMimeData> cutOut(
                cutOutImageToMimeData(QPixmap::fromImage(picture(QSize(90, 60), colour))));
        const QString type = mimeFormatName(MimeCutOutImage);
        offered = {{type, cutOut->data(type)}};
        break;
    }
    case CopyStep::PictureInAnotherProgram:
        offered = {{QStringLiteral("image/png"), TestPictures::encoded(picture(QSize(120, 80), colour))}};
        break;
    case CopyStep::AddressInAnotherProgram: {
        const QString path = addPicture(QStringLiteral("copied.png"), colour, QSize(100, 70));
        offered = {{QStringLiteral("text/plain"), QUrl::fromLocalFile(path).toEncoded()}};
        break;
    }
    case CopyStep::AnotherProgramQuits:
        QVERIFY(other && other->quit());
        return;
    }
    other = std::make_unique<ClipboardOwner>(offered);
    QVERIFY(other->taken());
}

QGraphicsItem *TestEditingSession::drawShape(Enums::DrawingType kind, const QPointF &from,
                                             const QPointF &to)
{
    chooseTool(Enums::Tool::Draw);
    AbstractTool *shapes = m_editor->findChild<SideBar *>()->tools().value(int(Enums::Tool::Draw));
    Document *document = Application::instance()->document();
    const QString icon = kind == Enums::DrawingType::ArrowDrawing
                                 ? QStringLiteral(":/svg/drawtools/arrow.svg")
                                 : QStringLiteral(":/svg/drawtools/box.svg");
    // The tool checks its arrow a turn after entry; the button's check reports after that.
    if (!clickLikeUser(buttonWithIcon(shapes, icon)) ||
        !QTest::qWaitFor([document, kind] { return document->drawingType() == kind; }))
        return nullptr;
    const QList<QGraphicsItem *> before = m_view->scene()->items();
    CanvasTest::dragLeft(m_view, from, to);
    return addedItem(m_view->scene(), before);
}

QGraphicsItem *TestEditingSession::typeText(const QPointF &at)
{
    chooseTool(Enums::Tool::Text);
    const QList<QGraphicsItem *> before = m_view->scene()->items();
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QTest::keyClicks(m_view, QStringLiteral("Hello"));
    return addedItem(m_view->scene(), before);
}

void TestEditingSession::clickOn(QGraphicsItem *item)
{
    const QPointF centre = item->sceneBoundingRect().center();
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
}

QWidget *TestEditingSession::shownObjectSettings(Enums::Tool tool) const
{
    const QWidget *toolPanel = m_editor->findChild<SideBar *>()->tools().value(int(tool));
    const QList<QWidget *> panels = {DrawObjectSettings::instance(), TextObjectSettings::instance(),
                                     ImageObjectSettings::instance(),
                                     StickerObjectSettings::instance()};
    for (QWidget *panel : panels) {
        if (panel->isVisible() && toolPanel->isAncestorOf(panel))
            return panel;
    }
    return nullptr;
}

void TestEditingSession::selectPanelAfterAToolRoundTrip_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<Enums::Tool>("awayTool");
    QTest::addColumn<bool>("nextPicture");

    QTest::newRow("rectangle, pen") << false << Enums::Tool::Pen << false;
    QTest::newRow("rectangle, text") << false << Enums::Tool::Text << false;
    QTest::newRow("rectangle, crop") << false << Enums::Tool::Crop << false;
    QTest::newRow("text, blur") << true << Enums::Tool::Blur << false;
    QTest::newRow("rectangle, pen, next picture") << false << Enums::Tool::Pen << true;
    QTest::newRow("rectangle still selected, next picture") << false << Enums::Tool::None << true;
}

// With nothing selected the select tool shows its own caption and no object's settings, whatever
// was selected before another tool or in the picture before; a new selection shows its panel.
void TestEditingSession::selectPanelAfterAToolRoundTrip()
{
    QFETCH(bool, text);
    QFETCH(Enums::Tool, awayTool);
    QFETCH(bool, nextPicture);
    const QString next = addPicture(QStringLiteral("b.png"), QColor(90, 130, 170));
    openPicture(addPicture(QStringLiteral("a.png"), QColor(200, 180, 150)));
    Document *document = Application::instance()->document();
    const auto *select = m_editor->findChild<SelectItemTool *>();
    const auto *caption = select->findChild<OrbLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(caption);
    QWidget *objectPanel = text ? static_cast<QWidget *>(TextObjectSettings::instance())
                                : DrawObjectSettings::instance();
    const auto addObject = [this, text] {
        return text ? typeText(QPointF(200, 200))
                    : drawShape(Enums::DrawingType::RectangleDrawing, QPointF(150, 120),
                                QPointF(400, 300));
    };
    const auto selectWithClick = [&](QGraphicsItem *item) {
        chooseTool(Enums::Tool::Select);
        clickOn(item);
        QTRY_VERIFY(item->isSelected());
        QCOMPARE(caption->text(), document->currentObject()->name() + QStringLiteral(" settings"));
        QCOMPARE(shownObjectSettings(), objectPanel);
    };

    QGraphicsItem *item = addObject();
    QVERIFY(item);
    selectWithClick(item);
    if (QTest::currentTestFailed())
        return;
    if (awayTool != Enums::Tool::None) {
        chooseTool(awayTool);
        chooseTool(Enums::Tool::Select);
    }
    if (nextPicture) {
        // Unsaved changes: not saved.
        answerWhenShown(QStringLiteral("OrbMessageBox"), answerFirstButton);
        QVERIFY(clickLikeUser(m_footer->button(MainFooter::Next)));
        QTRY_COMPARE(currentFile(), next);
        returnToTheWindow();
        QCOMPARE(LayerWidget::instance()->count(), 0);
    }

    QCOMPARE(m_editor->findChild<SideBar *>()->currentToolType(), int(Enums::Tool::Select));
    QVERIFY(select->isVisible());
    QCOMPARE(document->currentObject(), nullptr);
    QCOMPARE(caption->text(), QStringLiteral("Select Objects"));
    QCOMPARE(shownObjectSettings(), nullptr);
    saveSettledScreenshot(QStringLiteral("sidebar-select-after-") + dataTagInFileName(),
                          m_editor->findChild<SideBar *>());

    // The earlier picture's object went with it.
    if (nextPicture) {
        item = addObject();
        QVERIFY(item);
    }
    selectWithClick(item);
}

QGraphicsItem *TestEditingSession::addObjectWith(Enums::Tool tool)
{
    if (tool == Enums::Tool::Text)
        return typeText(QPointF(200, 200));
    if (tool == Enums::Tool::Draw)
        return drawShape(Enums::DrawingType::ArrowDrawing, QPointF(150, 120), QPointF(400, 300));
    chooseTool(tool);
    const QList<QGraphicsItem *> before = m_view->scene()->items();
    answerFileDialog(addPicture(QStringLiteral("added.png"), Qt::magenta, QSize(160, 120)));
    AbstractTool *panel = m_editor->findChild<SideBar *>()->tools().value(int(tool));
    QGraphicsItem *item = nullptr;
    if (!clickLikeUser(buttonWithText(panel, QStringLiteral("Image"))) ||
        !QTest::qWaitFor([&] { return (item = addedItem(m_view->scene(), before)); }))
        return nullptr;
    returnToTheWindow();
    return item;
}

void TestEditingSession::toolPanelAfterAToolRoundTrip_data()
{
    QTest::addColumn<Enums::Tool>("tool");
    QTest::addColumn<Enums::Tool>("awayTool");

    QTest::newRow("text, pen") << Enums::Tool::Text << Enums::Tool::Pen;
    QTest::newRow("text, select") << Enums::Tool::Text << Enums::Tool::Select;
    // An arrow: entering the shape tool checks the arrow again, which shows the remembered
    // values only when another shape was checked.
    QTest::newRow("arrow, pen") << Enums::Tool::Draw << Enums::Tool::Pen;
    QTest::newRow("arrow, text") << Enums::Tool::Draw << Enums::Tool::Text;
    QTest::newRow("image, pen") << Enums::Tool::AddImage << Enums::Tool::Pen;
    QTest::newRow("image, select") << Enums::Tool::AddImage << Enums::Tool::Select;
}

// Back on a tool with nothing selected, its panel shows what a deselection under the tool shows:
// the text and shape panels the values kept for the next new object, the add-image panel no
// settings; never those of the object deselected under another tool.
void TestEditingSession::toolPanelAfterAToolRoundTrip()
{
    QFETCH(Enums::Tool, tool);
    QFETCH(Enums::Tool, awayTool);
    openPicture(addPicture(QStringLiteral("a.png"), QColor(200, 180, 150)));
    Document *document = Application::instance()->document();
    QGraphicsItem *item = addObjectWith(tool);
    QVERIFY(item);
    QTRY_VERIFY(item->isSelected());
    QWidget *objectPanel = shownObjectSettings(tool);
    QVERIFY(objectPanel);

    // Escape ends the typing of a text first, then the selection.
    for (int i = 0; i < 2 && document->currentObject(); ++i)
        QVERIFY(pressKey(Qt::Key_Escape));
    QCOMPARE(document->currentObject(), nullptr);
    QWidget *idle = shownObjectSettings(tool);
    // The opacity for the next new object, set apart from the object's own.
    IntSelector *opacity = idle ? opacityEditor(idle) : nullptr;
    const int remembered = opacity && opacity->value() == 40 ? 70 : 40;
    if (opacity) {
        typeValue(opacity->findChild<QSpinBox *>(), QString::number(remembered));
        QCOMPARE(opacity->value(), remembered);
        // The keyboard back on the canvas, as a person's click there gives it.
        m_view->setFocus();
    }
    // Selected again under the tool, the object shows its own opacity.
    clickOn(item);
    QTRY_VERIFY(item->isSelected());
    QCOMPARE(shownObjectSettings(tool), objectPanel);
    QVERIFY(!opacity || opacity->value() != remembered);

    chooseTool(awayTool);
    chooseTool(tool);

    QCOMPARE(document->currentObject(), nullptr);
    QCOMPARE(shownObjectSettings(tool), idle);
    if (opacity) {
        QCOMPARE(opacity->value(), remembered);
        // In sight for the screenshot: the text panel is taller than the side bar.
        for (QWidget *up = opacity->parentWidget(); up; up = up->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(opacity);
                break;
            }
        }
    }
    saveSettledScreenshot(QStringLiteral("sidebar-round-trip-") + dataTagInFileName(),
                          m_editor->findChild<SideBar *>());
}

void TestEditingSession::collageRoundTripKeepsCopyAsSaved_data()
{
    QTest::addColumn<bool>("pointerOnText");
    // The collage hid the text under the pointer, which then went to the panel and the toolbar.
    QTest::newRow("pointer gone from the text") << false;
    // As for a Ctrl+C with the pointer resting there; the save dialog would take it away.
    QTest::newRow("pointer resting on the text") << true;
}

// A turned picture with a turned text, a stroke and a pasted picture goes into a collage and back
// to no layout: Copy gives exactly what Save writes, the picture rendered before the collage,
// and the canvas marks the text only while the pointer is on it.
void TestEditingSession::collageRoundTripKeepsCopyAsSaved()
{
    QFETCH(bool, pointerOnText);
    // Written into while the window is in the background, a text would keep the keyboard.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    openPicture(addPicture(QStringLiteral("roundtrip.png"), QColor(200, 40, 40)));
    Document *document = Application::instance()->document();

    QVERIFY(pressKey(Qt::Key_O));
    QTRY_COMPARE(document->tool(), Enums::Tool::Flip);
    QVERIFY(clickLikeUser(buttonWithIcon(m_main->findChild<RotateFlipTool *>(),
                                         QStringLiteral(":/svg/rotate/right.svg"))));
    QTRY_COMPARE(shown().size(), QSize(480, 640));

    QVERIFY(pressKey(Qt::Key_T));
    QTRY_COMPARE(document->tool(), Enums::Tool::Text);
    clickCanvas(QPointF(120, 200));
    QTest::keyClicks(m_view, QStringLiteral("Hello"));
    auto *text = qobject_cast<GraphicsTextItem *>(m_view->renderEngine()->currentItem());
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("Hello"));
    // The keyboard belongs to the text until another tool ends its editing.
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(Enums::Tool::Select)));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QVERIFY(!text->isEditing());
    clickCanvas(text->sceneBoundingRect().center());
    QTRY_VERIFY(text->isSelected());
    const QPointF grip = rotationGrip(m_view);
    const QPointF centre = text->sceneBoundingRect().center();
    CanvasTest::dragLeft(m_view, grip,
                         QTransform()
                                 .translate(centre.x(), centre.y())
                                 .rotate(20)
                                 .translate(-centre.x(), -centre.y())
                                 .map(grip));
    QVERIFY2(qAbs(text->rotation() - 20) < 2, qPrintable(QString::number(text->rotation())));

    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(document->tool(), Enums::Tool::Pen);
    CanvasTest::dragLeft(m_view, QPointF(40, 500), QPointF(440, 560));
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QVERIFY(pastePicture(Qt::yellow));
    QVERIFY(pressKey(Qt::Key_Escape));
    const QPointF onText = text->mapToScene(QPointF(4, text->rect().height() / 2));
    const QRectF textArea = text->sceneBoundingRect().adjusted(-2, -2, 2, 2);
    pointAt(QPointF(440, 40));
    const QImage before = shown();

    QVERIFY(pressKey(Qt::Key_M));
    QTRY_COMPARE(document->tool(), Enums::Tool::CollageMaker);
    auto *collage = m_main->findChild<CollageTool *>();
    QVERIFY(collage);
    pointAt(onText);
    QVERIFY(clickLikeUser(
            buttonWithIcon(collage, QStringLiteral(":/collage/preview/collage_01.png"))));
    QTRY_VERIFY(!text->isVisible());
    // A corner of the canvas, off the picture once it is back.
    pointAt(m_view->mapToScene(QPoint(5, 5)));
    QVERIFY(clickLikeUser(buttonWithIcon(collage, QStringLiteral(":/collage/none_collage.svg"))));
    QTRY_VERIFY(text->isVisible());
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(Enums::Tool::Select)));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    if (pointerOnText)
        pointAt(onText);
    saveSettledScreenshot(pointerOnText ? QStringLiteral("editor-collage-round-trip-on-text")
                                        : QStringLiteral("editor-collage-round-trip"));
    if (!pointerOnText)
        QCOMPARE(accentPixels(m_view, textArea), 0);

    QGuiApplication::clipboard()->clear();
    Application::instance()->copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    const QString path = m_folder->filePath(QStringLiteral("saved.png"));
    QVERIFY(Application::instance()->saveFile(path, "png", -1));
    const QImage saved(path);
    const auto pixels = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(pixels(copied), pixels(saved));
    QCOMPARE(pixels(copied), pixels(before));
}

void TestEditingSession::anotherPictureAfterTheCollageMaker_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("layout");

    for (const char *road : {"new picture", "new picture from the clipboard", "another file"}) {
        QTest::addRow("%s, from a collage", road) << QString::fromLatin1(road) << true;
        QTest::addRow("%s, from the collage maker without a layout", road)
                << QString::fromLatin1(road) << false;
    }
}

// Whichever road leaves the Collage Maker for another picture, the editor shows the toolbar of a
// picture: the select tool checked and underlined, Copy and Save in place of Save collage, and
// Save of a picture never saved asks where to save it.
void TestEditingSession::anotherPictureAfterTheCollageMaker()
{
    QFETCH(QString, road);
    QFETCH(bool, layout);

    openPicture(addPicture(QStringLiteral("photo.png"), QColor(60, 140, 200)));
    Document *document = Application::instance()->document();
    QVERIFY(pressKey(Qt::Key_M));
    QTRY_COMPARE(document->tool(), Enums::Tool::CollageMaker);
    if (layout) {
        auto *panel = m_main->findChild<CollageTool *>();
        const QString cells = QStringLiteral(":/collage/preview/collage_01.png");
        QVERIFY(clickLikeUser(buttonWithIcon(panel, cells)));
        QTRY_COMPARE(panel->currentSetting().preview, cells);
    }

    // The collage is a change of the picture, given up here.
    WindowAnswers unsaved(QStringLiteral("OrbMessageBox"), {answerNo});
    if (road == QLatin1String("new picture")) {
        WindowAnswers create(QStringLiteral("NewImageDialog"), {answerCreate});
        QVERIFY(pressKey(Qt::Key_N, Qt::ControlModifier));
        QCOMPARE(create.shown, 1);
    } else if (road == QLatin1String("new picture from the clipboard")) {
        // The library's Ctrl+V makes a new picture of the clipboard's.
        QGuiApplication::clipboard()->setImage(picture(QSize(300, 200), Qt::yellow));
        QVERIFY(clickLikeUser(m_footer->button(MainFooter::Library)));
        QTRY_COMPARE(m_main->pages()->currentWidget(),
                     static_cast<QWidget *>(m_main->libraryPage()));
        QTest::keyClick(m_main->libraryPage()->grid()->listView(), Qt::Key_V, Qt::ControlModifier);
    } else {
        answerFileDialog(addPicture(QStringLiteral("other.png"), QColor(60, 160, 90)));
        QVERIFY(pressKey(Qt::Key_O, Qt::ControlModifier));
    }
    QCOMPARE(unsaved.shown, layout ? 1 : 0);
    QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(m_editor));
    const bool neverSaved = road != QLatin1String("another file");
    QCOMPARE(document->isTemporaryFile(), neverSaved);

    QCOMPARE(document->tool(), Enums::Tool::Select);
    QCOMPARE(m_editor->findChild<SideBar *>()->currentToolType(), int(Enums::Tool::Select));
    OrbButton *select = m_toolbar->buttonByTool(Enums::Tool::Select);
    QVERIFY(select->isChecked());
    QVERIFY(!m_toolbar->buttonByTool(Enums::Tool::CollageMaker)->isChecked());
    const OrbTabIndicator *underline = toolUnderline(select);
    QVERIFY(underline);
    QTRY_COMPARE(underline->barLeft(), select->x());
    QTRY_COMPARE(underline->barRight(), select->x() + select->width());
    OrbButton *save = rightButton(m_toolbar, QStringLiteral("Save"));
    QVERIFY(rightButton(m_toolbar, QStringLiteral("Copy"))->isVisible());
    QVERIFY(save->isVisible());
    QVERIFY(!rightButton(m_toolbar, QStringLiteral("Save collage"))->isVisible());
    saveSettledScreenshot(QStringLiteral("editor-after-collage-") + dataTagInFileName());
    QCOMPARE(save->isEnabled(), neverSaved);
    auto *file = m_toolbar->findChild<OrbPopupMenuButton *>();
    OrbButton *saveAsItem = buttonWithText(file->popupMenu(), QStringLiteral("Save as ..."));
    OrbButton *saveItem = buttonWithText(file->popupMenu(), QStringLiteral("Save"));
    // The Save key acts through the menu's item, also while the menu is closed.
    QCOMPARE(saveItem->isEnabled(), neverSaved);
    QVERIFY(clickLikeUser(file));
    QTRY_VERIFY(saveAsItem->isVisible());
    QVERIFY(saveAsItem->isEnabled());
    QCOMPARE(saveItem->isEnabled(), neverSaved);
    file->hidePopup();
    QTRY_VERIFY(!file->isChecked());
    if (!neverSaved)
        return;

    // There is no original file to save to: the save dialog comes at once.
    WindowAnswers saveAs(QStringLiteral("SaveDialog"));
    WindowAnswers original(QStringLiteral("NotificationWidget"));
    QVERIFY(clickLikeUser(save));
    QTRY_COMPARE(saveAs.shown, 1);
    returnToTheWindow();
    QCOMPARE(original.shown, 0);
}

QStringList TestEditingSession::stepToTheEnd(MainFooter::Button button, int *errors)
{
    QStringList opened;
    OrbButton *step = m_footer->button(button);
    // Pressing on without getting anywhere would never end.
    for (int press = 0; press < 10 && step->isEnabled(); ++press) {
        const QString before = currentFile();
        ModalAnswer closed(0);
        if (!clickLikeUser(step))
            return opened << QStringLiteral("the button could not be clicked");
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
            return opened << QStringLiteral("the error stayed open");
        *errors += closed.asked();
        if (currentFile() != before)
            opened << QFileInfo(currentFile()).fileName();
        // Delete and Info act on the picture on screen.
        if (m_footer->carousel()->currentFilePath() != currentFile())
            return opened << QStringLiteral("the footer names ") +
                                     m_footer->carousel()->currentFilePath();
    }
    return opened;
}

void TestEditingSession::steppingPassesUnreadableFiles_data()
{
    // In name order; a leading '!' marks a text file named as a picture.
    QTest::addColumn<QStringList>("files");

    QTest::newRow("one unreadable") << QStringList{"a.png", "!b-text.png", "c.png"};
    QTest::newRow("two in a row") << QStringList{"a.png", "!b-text.png", "!c-text.png", "d.png"};
    QTest::newRow("first and last") << QStringList{"!0.png", "b.png", "c.png", "d.png", "!z.png"};
}

// A step that fails lets the next step the same way go past the file it could not open; each
// press tries one file. A step the other way starts from the picture on screen.
void TestEditingSession::steppingPassesUnreadableFiles()
{
    QFETCH(QStringList, files);
    QStringList readable;
    QList<int> unreadable;
    for (int index = 0; index < files.size(); ++index) {
        QString name = files.at(index);
        if (name.startsWith(QLatin1Char('!'))) {
            name.remove(0, 1);
            QFile text(m_folder->filePath(name));
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
            unreadable << index;
        } else {
            addPicture(name, QColor::fromHsv(index * 40, 160, 200), QSize(64, 48));
            readable << name;
        }
        files[index] = name;
    }
    const auto wholeWayErrors = [&](const QString &from, bool forward) {
        return int(std::count_if(unreadable.cbegin(), unreadable.cend(), [&](int index) {
            return forward ? index > files.indexOf(from) : index < files.indexOf(from);
        }));
    };
    openPicture(m_folder->filePath(readable.last()));
    QCOMPARE(m_footer->carousel()->files(), files);

    int errors = 0;
    QStringList back = readable;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    QCOMPARE(stepToTheEnd(MainFooter::Previous, &errors), back);
    QCOMPARE(errors, wholeWayErrors(readable.last(), false));
    saveSettledScreenshot(QStringLiteral("editor-past-unreadable-") + dataTagInFileName());
    // The way back starts at the picture on screen, not at the file that failed before it.
    errors = 0;
    QCOMPARE(stepToTheEnd(MainFooter::Next, &errors), readable.mid(1));
    QCOMPARE(errors, wholeWayErrors(readable.first(), true));
}

void TestEditingSession::leavingACollageSavedUnderItsOwnName_data()
{
    QTest::addColumn<CollageExit>("exit");
    QTest::addColumn<bool>("newPicture");
    QTest::addColumn<bool>("collageStays");

    const struct
    {
        const char *name;
        CollageExit exit;
        bool collageStays;
    } exits[] = {
            {"no layout", CollageExit::NoLayout, false},
            {"another template", CollageExit::OtherTemplate, true},
            {"tool left without applying", CollageExit::ToolLeft, false},
            {"applied", CollageExit::Applied, true},
            {"applied, then undone", CollageExit::AppliedThenUndone, false},
    };
    for (const auto &row : exits) {
        QTest::newRow(row.name) << row.exit << false << row.collageStays;
        QTest::addRow("new picture, %s", row.name) << row.exit << true << row.collageStays;
    }
}

// Once the canvas holds the single picture again, the document edits the picture's own file
// (the hidden one of a new picture, still there); a collage, also one laid out anew, edits the
// file it was saved as. The footer states the size of what a save writes.
void TestEditingSession::leavingACollageSavedUnderItsOwnName()
{
    QFETCH(CollageExit, exit);
    QFETCH(bool, newPicture);
    QFETCH(bool, collageStays);

    const QString single = addPicture(QStringLiteral("single.png"), QColor(200, 120, 40));
    if (newPicture) {
        setHiddenAttribute(single);
        Application::instance()->openFile(single, true);
        QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(m_editor));
        QTRY_COMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
    } else {
        openPicture(single);
    }
    Document *document = Application::instance()->document();
    QVERIFY(clickLikeUser(m_toolbar->buttonByTool(Enums::Tool::CollageMaker)));
    QTRY_COMPARE(document->tool(), Enums::Tool::CollageMaker);
    auto *panel = m_main->findChild<CollageTool *>();
    QVERIFY(panel);
    const auto chooseTemplate = [panel](const QString &preview) {
        OrbButton *button = buttonWithIcon(panel, preview);
        return button && clickLikeUser(button);
    };
    QVERIFY(chooseTemplate(QStringLiteral(":/collage/preview/collage_01.png")));
    QTRY_COMPARE(panel->currentSetting().preview,
                 QStringLiteral(":/collage/preview/collage_01.png"));
    // Saved under a new name as the save dialog saves.
    const QString collage = m_folder->filePath(QStringLiteral("collage.jpg"));
    QVERIFY(Application::instance()->saveFile(collage, "jpg", SaveDialog::DefaultQuality));
    QCOMPARE(document->filePath(), collage);
    QVERIFY(m_main->windowTitle().contains(QStringLiteral("collage.jpg")));

    switch (exit) {
    case CollageExit::NoLayout:
        QVERIFY(chooseTemplate(defaultCollageTemplate().preview));
        QTRY_COMPARE(panel->currentSetting().preview, defaultCollageTemplate().preview);
        break;
    case CollageExit::OtherTemplate:
        QVERIFY(chooseTemplate(QStringLiteral(":/collage/preview/collage_06.png")));
        QTRY_COMPARE(panel->currentSetting().preview,
                     QStringLiteral(":/collage/preview/collage_06.png"));
        break;
    case CollageExit::ToolLeft:
    case CollageExit::Applied:
    case CollageExit::AppliedThenUndone:
        answerWhenShown(QStringLiteral("OrbMessageBox"),
                        exit == CollageExit::ToolLeft ? answerNo : answerYes);
        QVERIFY(pressKey(Qt::Key_S));
        QTRY_COMPARE(document->tool(), Enums::Tool::Select);
        returnToTheWindow();
        if (exit == CollageExit::AppliedThenUndone) {
            QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
            QTRY_VERIFY(!undoStack()->canUndo());
        }
        break;
    }

    const QString edited = collageStays ? collage : single;
    QCOMPARE(document->filePath(), edited);
    QCOMPARE(document->isTemporaryFile(), newPicture && !collageStays);
    // Nothing that can still return to the picture's file finds it gone, a new picture's hidden
    // one included.
    QVERIFY(QFileInfo::exists(single));
    QVERIFY(QFileInfo::exists(edited));
    const QString name = QFileInfo(edited).fileName();
    QVERIFY2(m_main->windowTitle().contains(name), qPrintable(m_main->windowTitle()));
    QCOMPARE(m_footer->nameLabel()->text(), QFileInfo(edited).completeBaseName());
    saveSettledScreenshot(QStringLiteral("editor-collage-left-") + dataTagInFileName());
    // What Save writes, here under a third name so that both files stay to compare.
    const QString written = m_folder->filePath(QStringLiteral("written.jpg"));
    const QString footerSize = m_footer->sizeLabel()->text();
    QVERIFY(Application::instance()->saveFile(written, "jpg", SaveDialog::DefaultQuality));
    const QSize size = QImageReader(written).size();
    QCOMPARE(footerSize, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    if (!collageStays)
        QCOMPARE(size, QSize(640, 480));
}

void TestEditingSession::pasteTakesWhatWasCopiedLast_data()
{
    QTest::addColumn<CopySteps>("steps");
    QTest::addColumn<CopyStep>("pasted");
    using Step = CopyStep;
    QTest::newRow("item, then an area") << CopySteps{Step::Item, Step::Area} << Step::Area;
    QTest::newRow("item, then an area in another copy")
            << CopySteps{Step::Item, Step::AreaInAnotherCopy} << Step::AreaInAnotherCopy;
    QTest::newRow("item, then another program's picture")
            << CopySteps{Step::Item, Step::PictureInAnotherProgram}
            << Step::PictureInAnotherProgram;
    // A copied file address pastes that file.
    QTest::newRow("item, then another program's file address")
            << CopySteps{Step::Item, Step::AddressInAnotherProgram}
            << Step::AddressInAnotherProgram;
    QTest::newRow("area, then item") << CopySteps{Step::Area, Step::Item} << Step::Item;
    QTest::newRow("area in another copy, then item")
            << CopySteps{Step::AreaInAnotherCopy, Step::Item} << Step::Item;
    // Quitting copies nothing: the item is still what was copied last.
    QTest::newRow("another program's picture, item, that program quits")
            << CopySteps{Step::PictureInAnotherProgram, Step::Item, Step::AnotherProgramQuits}
            << Step::Item;
}

// Ctrl+V pastes what was copied last: an image item by Ctrl+C, an area by its Copy, here or in
// another copy of the program, or another program's content.
void TestEditingSession::pasteTakesWhatWasCopiedLast()
{
    QFETCH(CopySteps, steps);
    QFETCH(CopyStep, pasted);
    openPicture(addPicture(QStringLiteral("photo.png"), copiedColour(CopyStep::Area)));
    QGraphicsItem *item = pastePicture(copiedColour(CopyStep::Item));
    QVERIFY(item);
    std::unique_ptr<ClipboardOwner> other;
    for (CopyStep step : qAsConst(steps)) {
        takeCopyStep(step, item, other);
        if (QTest::currentTestFailed())
            return;
    }
    if (Application::instance()->document()->tool() != Enums::Tool::Select)
        chooseTool(Enums::Tool::Select);
    const QList<QGraphicsItem *> before = m_view->scene()->items();
    const int undoSteps = undoStack()->count();

    QVERIFY(pressKey(Qt::Key_V, Qt::ControlModifier));

    QTRY_COMPARE(undoStack()->count(), undoSteps + 1);
    auto *added = dynamic_cast<GraphicsItem *>(addedItem(m_view->scene(), before));
    QVERIFY(added && added->object());
    const QImage pastedPicture = qvariant_cast<QImage>(added->object()->value(PropertyKey::Image));
    QCOMPARE(pastedPicture.pixelColor(pastedPicture.rect().center()).name(),
             copiedColour(pasted).name());
    // A file is listed once it has loaded.
    QTRY_VERIFY(LayerWidget::instance()->indexOf(added) >= 0);
    saveSettledScreenshot(QStringLiteral("editor-paste-") + dataTagInFileName());
}

QStringList TestEditingSession::uninkedOnCanvas(const QVector<QPointF> &points) const
{
    const QImage shot = m_view->viewport()->grab().toImage();
    const QTransform toPixels =
            QTransform::fromScale(shot.devicePixelRatio(), shot.devicePixelRatio());
    QStringList missing;
    for (const QPointF &point : points) {
        if (!inkedAt(shot, toPixels.map(QPointF(m_view->mapFromScene(point))).toPoint()))
            missing.append(pointText(point));
    }
    return missing;
}

void TestEditingSession::editWithStrokeAndObject(PictureEdit edit)
{
    Document *document = Application::instance()->document();
    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(document->tool(), Enums::Tool::Pen);
    // Towards the bottom right, where a shrunk picture's strokes end up far from their place.
    CanvasTest::dragLeft(m_view, QPointF(900, 800), QPointF(1200, 950));
    QTRY_VERIFY(undoStack()->canUndo());
    const QPointF onStroke(1050, 875);
    QVERIFY(pressKey(Qt::Key_S));
    QTRY_COMPARE(document->tool(), Enums::Tool::Select);
    QGraphicsItem *pasted = pastePicture(Qt::yellow);
    QVERIFY(pasted);
    QVERIFY(pressKey(Qt::Key_Escape));
    const QRectF pastedBefore = pasted->sceneBoundingRect();
    const QImage before = shown();

    const Enums::Tool tool = edit == PictureEdit::Resize ? Enums::Tool::Resize : Enums::Tool::Crop;
    chooseTool(tool);
    AbstractTool *panel = m_editor->findChild<SideBar *>()->tools().value(int(tool));
    // Width, then height.
    const QList<QSpinBox *> size = panel->findChildren<QSpinBox *>();
    QVERIFY(size.size() >= 2);
    QTransform moved;
    if (edit == PictureEdit::Resize) {
        typeValue(size.at(0), QStringLiteral("640"));
        moved = QTransform::fromScale(0.5, 0.5);
    } else {
        // The frame stays centred: the picture loses 140 and 112 pixels on the left and top.
        typeValue(size.at(0), QStringLiteral("1000"));
        typeValue(size.at(1), QStringLiteral("800"));
        moved = QTransform::fromTranslate(-140, -112);
    }
    QVERIFY(clickLikeUser(buttonWithText(panel, QStringLiteral("Apply"))));
    QTRY_COMPARE(shown().size(), edit == PictureEdit::Resize ? QSize(640, 512) : QSize(1000, 800));
    const QImage after = shown();
    QCOMPARE(pasted->sceneBoundingRect(), moved.mapRect(pastedBefore));
    QVERIFY(inkedAt(after, moved.map(onStroke).toPoint()));

    // The keyboard back on the canvas, as a person's click there gives it.
    m_view->setFocus();
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(shown(), before);
    QCOMPARE(pasted->sceneBoundingRect(), pastedBefore);
    QVERIFY(pressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QTRY_COMPARE(shown(), after);
    QCOMPARE(pasted->sceneBoundingRect(), moved.mapRect(pastedBefore));
}

void TestEditingSession::goToNextPicture(NextPicture way, const QString &first,
                                         const QString &second)
{
    // The edits of the first picture are given up, but for the one way that saves them, over
    // its file.
    const bool save = way == NextPicture::OpenAnsweredYes;
    WindowAnswers unsaved(QStringLiteral("OrbMessageBox"),
                          save ? QList<int>{answerYes, answerYes} : QList<int>{answerNo});
    WindowAnswers saveAs(QStringLiteral("SaveDialog"), {answerSave});
    QSignalSpy created(Application::instance(), &Application::projectCreated);
    switch (way) {
    case NextPicture::OpenAnsweredNo:
    case NextPicture::OpenAnsweredYes:
    case NextPicture::SamePicture:
        answerFileDialog(way == NextPicture::SamePicture ? first : second);
        QVERIFY(pressKey(Qt::Key_O, Qt::ControlModifier));
        break;
    case NextPicture::FooterArrow:
        QVERIFY(clickLikeUser(m_footer->button(MainFooter::Next)));
        break;
    case NextPicture::NewImage: {
        // The dialog would offer the picture pasted into the first one.
        QGuiApplication::clipboard()->clear();
        WindowAnswers create(QStringLiteral("NewImageDialog"), {answerCreate});
        QVERIFY(pressKey(Qt::Key_N, Qt::ControlModifier));
        QCOMPARE(create.shown, 1);
        break;
    }
    case NextPicture::LibraryPaste: {
        QGuiApplication::clipboard()->setImage(QImage(second));
        QVERIFY(clickLikeUser(m_footer->button(MainFooter::Library)));
        QTRY_COMPARE(m_main->pages()->currentWidget(),
                     static_cast<QWidget *>(m_main->libraryPage()));
        QTest::keyClick(m_main->libraryPage()->grid()->listView(), Qt::Key_V, Qt::ControlModifier);
        break;
    }
    case NextPicture::Gallery: {
        QVERIFY(clickLikeUser(m_footer->button(MainFooter::Library)));
        ListView *list = m_main->libraryPage()->grid()->listView();
        QTRY_COMPARE(list->currentIndex().data().toString(), first);
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(list->currentIndex().data().toString(), second);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(m_main->libraryPage()->isViewerShown());
        QVERIFY(clickLikeUser(m_main->libraryPage()->viewBar()->button(ViewImageBar::Edit)));
        break;
    }
    case NextPicture::RecentFiles: {
        auto *file = m_toolbar->findChild<OrbPopupMenuButton *>();
        OrbPopupMenuButton *recent = m_toolbar->findChild<MainMenu *>()->recentFilesItem();
        QVERIFY(clickLikeUser(file));
        QTRY_VERIFY(recent->isVisible());
        QVERIFY(clickLikeUser(recent));
        QTRY_VERIFY(recent->popupMenu()->isVisible());
        // Newest first: the entry of this case's own file.
        OrbButton *entry = buttonWithText(recent->popupMenu(), QFileInfo(second).fileName());
        QVERIFY(entry);
        QVERIFY(clickLikeUser(entry));
        break;
    }
    }
    QTRY_COMPARE(created.count(), 1);
    QCOMPARE(unsaved.texts.value(0), QStringLiteral("There are unsaved changes. Save?"));
    QCOMPARE(saveAs.shown, save ? 1 : 0);
    QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(m_editor));
    QTRY_COMPARE(m_main->focusWidget(), static_cast<QWidget *>(m_view));
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestEditingSession::nextPictureTakesStrokesEverywhere_data()
{
    QTest::addColumn<PictureEdit>("edit");
    QTest::addColumn<NextPicture>("way");

    using Way = NextPicture;
    const struct
    {
        const char *name;
        NextPicture way;
    } ways[] = {
            {"Ctrl+O answered No", Way::OpenAnsweredNo},
            {"Ctrl+O answered Yes", Way::OpenAnsweredYes},
            {"the footer's next arrow", Way::FooterArrow},
            {"New image", Way::NewImage},
            {"Ctrl+V of a picture in the library", Way::LibraryPaste},
            {"Edit in the gallery's viewer", Way::Gallery},
            {"the same picture again", Way::SamePicture},
            {"back to the first picture from the recent files", Way::RecentFiles},
    };
    for (const auto &row : ways)
        QTest::addRow("resize, %s", row.name) << PictureEdit::Resize << row.way;
    // A crop moves the layers with the items, and the next picture's rects put them back.
    QTest::newRow("crop, Ctrl+O answered No") << PictureEdit::Crop << Way::OpenAnsweredNo;
}

// Whatever the picture before went through in the window, the next one takes strokes and the
// eraser over its whole extent, on the canvas and in what Save writes.
void TestEditingSession::nextPictureTakesStrokesEverywhere()
{
    QFETCH(PictureEdit, edit);
    QFETCH(NextPicture, way);
    const QString first =
            addPicture(QStringLiteral("photo-a.png"), QColor(230, 200, 140), QSize(1280, 1024));
    const QString second =
            addPicture(QStringLiteral("photo-b.png"), QColor(150, 200, 230), QSize(1200, 900));
    // The recent files then hold the second picture under the first.
    if (way == NextPicture::RecentFiles)
        openPicture(second);
    openPicture(first);
    editWithStrokeAndObject(edit);
    if (QTest::currentTestFailed())
        return;

    goToNextPicture(way, first, second);
    if (QTest::currentTestFailed())
        return;
    Document *document = Application::instance()->document();
    // Saved over its file, as shrunk.
    if (way == NextPicture::OpenAnsweredYes)
        QCOMPARE(QImageReader(first).size(), QSize(640, 512));
    if (way == NextPicture::SamePicture)
        QCOMPARE(document->filePath(), first);
    else if (way != NextPicture::NewImage && way != NextPicture::LibraryPaste)
        QCOMPARE(document->filePath(), second);
    const QImage opened = shown();
    QVERIFY(!opened.isNull());
    QCOMPARE(undoStack()->count(), 0);

    QVERIFY(pressKey(Qt::Key_D, Qt::ControlModifier));
    QTRY_COMPARE(document->tool(), Enums::Tool::Pen);
    // Strokes along the four sides, 40 pixels in.
    const QRectF round = QRectF(opened.rect()).adjusted(40, 40, -40, -40);
    const QVector<QPointF> corners = {round.topLeft(), round.topRight(), round.bottomRight(),
                                      round.bottomLeft()};
    for (int side = 0; side < 4; ++side)
        CanvasTest::dragLeft(m_view, corners.at(side), corners.at((side + 1) % 4));
    QTRY_COMPARE(undoStack()->count(), 4);
    const QVector<QPointF> checkpoints = strokeCheckpoints(round);
    // Nothing there before the strokes.
    QCOMPARE(uninked(opened, checkpoints).size(), checkpoints.size());
    QVERIFY2(uninkedOnCanvas(checkpoints).isEmpty(),
             qPrintable(uninkedOnCanvas(checkpoints).join(QLatin1Char(' '))));
    const QString saved = m_folder->filePath(QStringLiteral("saved.png"));
    QVERIFY(Application::instance()->saveFile(saved, "png", -1));
    const QImage written(saved);
    QCOMPARE(written.size(), opened.size());
    QVERIFY2(uninked(written, checkpoints).isEmpty(),
             qPrintable(uninked(written, checkpoints).join(QLatin1Char(' '))));
    saveSettledScreenshot(QStringLiteral("editor-next-picture-") + dataTagInFileName());

    // The right button erases along the same sides.
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners.at(side);
        const QPointF to = corners.at((side + 1) % 4);
        CanvasTest::sendMouse(m_view, QEvent::MouseButtonPress, from, Qt::RightButton,
                              Qt::RightButton);
        CanvasTest::sendMouse(m_view, QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
        CanvasTest::sendMouse(m_view, QEvent::MouseButtonRelease, to, Qt::RightButton,
                              Qt::NoButton);
    }
    QTRY_COMPARE(undoStack()->count(), 8);
    // Gone everywhere, on the canvas and in what Save would write.
    QCOMPARE(uninkedOnCanvas(checkpoints).size(), checkpoints.size());
    const QImage erased = shown();
    for (const QPointF &point : checkpoints)
        QCOMPARE(erased.pixelColor(point.toPoint()), opened.pixelColor(point.toPoint()));
}

LUMOGRAPH_TEST_MAIN_APP(TestEditingSession, Application)
#include "tst_editingsession.moc"

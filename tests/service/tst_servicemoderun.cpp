// The service mode as a developer reaches it in a real run: the code typed with real X keys into
// the editor over an open picture, the window's pages clicked with the X pointer, and the tab and
// place the window was closed with read back by the next start of the program.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"
#include "library/librarypage.h"
#include "library/viewimagebar.h"
#include "orbsettings.h"
#include "service/graphicsobjectservice.h"
#include "service/renderservicepage.h"
#include "service/scenemodel.h"
#include "service/servicemodewindow.h"
#include "support/dialoganswer.h"
#include "support/programrun.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orbstackedwidget.h"
#include "widgets/orbtabwidget.h"
#include "windows/orbdialog.h"
#include "windows/orbtitlebar.h"

using namespace ProgramRun;

namespace {

// A click of the X pointer in the middle of the widget, or at a point of it.
bool click(QWidget *widget, QPoint point = QPoint(-1, -1))
{
    if (point == QPoint(-1, -1))
        point = widget->rect().center();
    // The main window may lie over the widget. The click comes from another X client: the raise
    // has to reach the server first.
    widget->window()->raise();
    QGuiApplication::sync();
    const QPoint global = widget->mapToGlobal(point);
    // No --sync: it waits for a move that never comes when the pointer is already there.
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}) !=
           "failed";
}

OrbButton *buttonOf(QWidget *page, const QString &text)
{
    for (OrbButton *button : page->findChildren<OrbButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QImage screenPixels(const QRect &rect)
{
    return QGuiApplication::primaryScreen()
            ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
            .toImage();
}

} // namespace

class TestServiceModeRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void developerWindowOverTheEditorAndAfterARestart();
};

void TestServiceModeRun::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
}

void TestServiceModeRun::developerWindowOverTheEditorAndAfterARestart()
{
    // The first run is this process, keeping its settings in the home the second run starts in.
    Home home;
    auto settings = std::make_unique<OrbSettings>(home.iniPath(), QSettings::IniFormat);
    OrbApplication::instance()->setSettings(settings.get());
    Ui *ui = Ui::instance();
    ui->setMaintenanceModeState(false);
    ui->initMainWindow();
    auto *main = qobject_cast<MainWindow *>(ui->mainWindow());
    QVERIFY(main);
    // Side by side, so that the canvas can be read back from the screen.
    main->setGeometry(QRect(10, 40, 1000, 900));
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));

    // A picture on the editor's canvas, through the library's viewer and its "Edit".
    const QString picture = home.path(QStringLiteral("work/picture.png"));
    QImage pixels(400, 300, QImage::Format_RGB32);
    pixels.fill(QColor(40, 120, 200));
    QVERIFY(pixels.save(picture));
    emit Application::instance()->openGallery(picture);
    QTRY_VERIFY(main->libraryPage()->isViewerShown());
    QVERIFY(click(main->libraryPage()->viewBar()->button(ViewImageBar::Edit)));
    QTRY_COMPARE(main->pages()->currentWidget(), static_cast<QWidget *>(main->editorPage()));
    Document *document = Application::instance()->document();
    QVERIFY(document && document->renderEngine());
    GraphicsItem *root = document->renderEngine()->rootItem();
    QVERIFY(root);
    WorkplaceView *canvas = WorkplaceView::instance();
    QVERIFY(QTest::qWaitForWindowExposed(canvas));

    // The window before the code, which the next run must show too until its code is typed.
    const QRect mainFirst = windowGeometry(quint32(main->winId()));
    const QImage withoutCode = screenPixels(mainFirst);

    // The editor keeps keys without a hotkey; the code reaches the window all the same.
    QVERIFY(typeDeveloperCodeUntil(quint32(main->winId()),
                                   [main] { return main->findChild<ServiceModeWindow *>(); }));
    auto *service = main->findChild<ServiceModeWindow *>();
    QVERIFY(main->serviceButton()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(service));
    OrbTabWidget *tabs = service->tabWidget();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabButton(0)->text(), QStringLiteral("General"));
    const QRect bugButton(main->serviceButton()->mapTo(main, QPoint(0, 0)),
                          main->serviceButton()->size());
    // At the right end of the screen, over the side bar but not the canvas or the title bar.
    QRect serviceWanted(0, 100, qMax(880, service->minimumSizeHint().width()), 700);
    serviceWanted.moveRight(QGuiApplication::primaryScreen()->geometry().right() - 8);
    service->setGeometry(serviceWanted);
    QTRY_COMPARE(windowGeometry(quint32(service->winId())), serviceWanted);

    // "Dialogs": a question of the editor, answered.
    QVERIFY(click(tabs->tabButton(1)));
    QTRY_COMPARE(tabs->currentIndex(), 1);
    QString question;
    answerWhenShown(QStringLiteral("OrbMessageBox"), 2, [&question](OrbDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            question += label->text();
    });
    QVERIFY(click(buttonOf(tabs->pages()->widget(1), QStringLiteral("Ask reset all"))));
    QTRY_VERIFY(question.contains(QStringLiteral("All changes will be cancelled. Proceed?")));
    QTRY_VERIFY(!shownWindow(QStringLiteral("OrbMessageBox")));

    // "Render", "Objects": the picture's root item, its nine fixed rows, then its object's.
    QVERIFY(click(tabs->tabButton(6)));
    QTRY_COMPARE(tabs->currentIndex(), 6);
    auto *render = qobject_cast<RenderServicePage *>(tabs->pages()->widget(6));
    QVERIFY(render);
    QCOMPARE(render->tabWidget()->count(), 3);
    QVERIFY(click(render->tabWidget()->tabButton(1)));
    QTRY_COMPARE(render->tabWidget()->currentIndex(), 1);
    auto *objects = qobject_cast<GraphicsObjectService *>(render->tabWidget()->pages()->widget(1));
    QVERIFY(objects);
    SceneModel *scene = objects->sceneModel();
    const QModelIndexList found = scene->match(scene->index(0, 0), SceneModel::ItemRole,
                                               QVariant::fromValue<QGraphicsItem *>(root), 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QTreeView *tree = objects->sceneView();
    tree->scrollTo(found.first());
    QVERIFY(click(tree->viewport(), tree->visualRect(found.first()).center()));
    QStandardItemModel *properties = objects->propertyModel();
    const QStringList fixed{"Z-index",  "cursor",         "pos",
                            "rotation", "transform",      "boundingRect",
                            "scenePos", "sceneTransform", "sceneBoundingRect"};
    QTRY_COMPARE(properties->rowCount(), 10);
    for (int row = 0; row < fixed.size(); ++row)
        QCOMPARE(properties->item(row, 0)->text(), fixed.at(row));
    QCOMPARE(properties->item(9, 0)->text(), QStringLiteral("Graphics object properties"));

    // "Debug painting": the items' shapes over the canvas, and the plain canvas again. The
    // overlays are drawn inside the items' debug painter, which the picture itself (the root)
    // never calls: a pasted picture on it does.
    QVERIFY(document->addImage(QImage(160, 120, QImage::Format_RGB32),
                               Enums::ImageSource::Clipboard, QString()));
    QVERIFY(click(render->tabWidget()->tabButton(2)));
    QTRY_COMPARE(render->tabWidget()->currentIndex(), 2);
    QWidget *debugPage = render->tabWidget()->pages()->widget(2);
    OrbButton *debugPainter =
            buttonOf(debugPage, QStringLiteral("call GraphicsItem::debugPainter()"));
    // The first "shape" is the one under "GraphicsItem:".
    OrbButton *shape = buttonOf(debugPage, QStringLiteral("shape"));
    QVERIFY(debugPainter && shape);
    QVERIFY(click(debugPainter));
    QTRY_VERIFY(debugPainter->isChecked());
    const QRect canvasOnScreen(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
    QVERIFY(!canvasOnScreen.intersects(service->geometry()));
    const QImage plain = screenPixels(canvasOnScreen);
    QVERIFY(click(shape));
    QTRY_VERIFY(shape->isChecked());
    QTRY_VERIFY(screenPixels(canvasOnScreen) != plain);
    QVERIFY(click(shape));
    QTRY_VERIFY(!shape->isChecked());
    QTRY_VERIFY(screenPixels(canvasOnScreen) == plain);

    // Closed on "Render"; the run ends, the main window taking the service window with it.
    const QRect place = windowGeometry(quint32(service->winId()));
    QVERIFY(click(service->titleBar()->button(OrbTitleBar::Close)));
    QTRY_VERIFY(!service->isVisible());
    delete OrbUi::instance();
    settings.reset();
    OrbApplication::instance()->setSettings(nullptr);

    // The second run: the code opens the window on "Render" at the same place and size. It
    // takes the 96 dpi this process has, as the first run was this process.
    QProcessEnvironment sameDpi;
    sameDpi.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    const auto run = home.start({}, sameDpi);
    QVERIFY(run->waitForStarted());
    QVERIFY(waitForExec(home));
    const qint64 pid = run->processId();
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(pid).id != 0, startTimeoutMs);
    const quint32 mainAgain = mappedMainWindow(pid).id;
    const QRect mainPlace = windowGeometry(mainAgain);
    const auto bugButtonPixels = [&] {
        return screenPixels(bugButton.translated(mainPlace.topLeft()));
    };
    // Read from the screen once the run has painted its title bar, which comes after the map.
    const QImage withoutButton = withoutCode.copy(bugButton);
    QTRY_VERIFY_WITH_TIMEOUT(bugButtonPixels() == withoutButton, startTimeoutMs);
    QVERIFY(typeDeveloperCodeUntil(mainAgain, [pid] { return mappedOtherWindow(pid).id != 0; }));
    const quint32 serviceAgain = mappedOtherWindow(pid).id;
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(serviceAgain), place, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(bugButtonPixels() != withoutButton, 5000);

    // The mode off: the button hides, the window stays.
    QVERIFY(typeDeveloperCode(mainAgain));
    QTRY_VERIFY_WITH_TIMEOUT(bugButtonPixels() == withoutButton, 5000);
    QCOMPARE(mappedOtherWindow(pid).id, serviceAgain);

    // The window wrote back the tab it opened on, untouched since.
    QVERIFY(closeNormally(*run));
    QCOMPARE(run->exitCode(), 0);
    QSettings ini(home.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("ServiceModeWindow_LastTab")).toInt(), 6);
    QCOMPARE(ini.value(QStringLiteral("ServiceModeWindow_LastGeometry")).toRect(), place);
}

LUMOGRAPH_TEST_MAIN_APP(TestServiceModeRun, Application)
#include "tst_servicemoderun.moc"

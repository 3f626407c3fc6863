#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QScreen>

#include "app/splash.h"
#include "windows/orbtitlebar.h"

namespace {
// Movable, resizable, minimise, maximise and the title bar.
constexpr int mainWindowParams = 31;
const QSize mainWindowDefaultSize(1400, 865);
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : OrbWindow(0, WindowParams(mainWindowParams), parent, Default, false,
                QStringLiteral("MainWindow"))
{
    Splash::processEvents();
    translateUi();
    Splash::processEvents();
    restoreSavedGeometry();
    // The themes address these parts by name.
    centralWidget()->setObjectName(QStringLiteral("Content"));
    if (titleBar())
        titleBar()->setObjectName(QStringLiteral("TitleBar"));
}

MainWindow::~MainWindow()
{
    saveGeometryToSettings();
}

void MainWindow::translateUi()
{
    OrbWindow::translateUi();
    updateTitle();
}

void MainWindow::updateTitle()
{
    const QString title = QCoreApplication::translate("MainWindow_Title", "Marlow Lumograph") +
                          QLatin1Char(' ') + QCoreApplication::applicationVersion();
    setTitle(title);
    // The task bar and the window manager show the same text.
    setWindowTitle(title);
}

void MainWindow::moveToDefaultPosition()
{
    // Until the real window arrives: its usual size, within the screen, centred.
    const QScreen *screen = this->screen();
    const QSize available = screen ? screen->availableGeometry().size() : mainWindowDefaultSize;
    resize(mainWindowDefaultSize.boundedTo(available));
    centerOnScreen(this);
}

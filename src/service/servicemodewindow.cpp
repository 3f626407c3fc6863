#include "service/servicemodewindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QUndoView>
#include <QVBoxLayout>

#include "app/application.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "orbsettings.h"
#include "orbui.h"
#include "service/orbservicepage_dialogs.h"
#include "service/orbservicepage_general.h"
#include "service/orbservicepage_painting.h"
#include "service/orbservicepage_translations.h"
#include "service/renderservicepage.h"
#include "service/servicepage_style.h"
#include "styles/orbstylemanager.h"
#include "widgets/orbframe.h"
#include "widgets/orbtabwidget.h"
#include "widgets/style.h"

namespace {

const QString lastTabKey = QStringLiteral("_LastTab");
const QString lastGeometryKey = QStringLiteral("_LastGeometry");

OrbSettings *serviceWindowSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

OrbTabWidget *serviceTabWidget(int tabButtonStyleType)
{
    auto *tabs = new OrbTabWidget(Qt::TopEdge, tabButtonStyleType);
    if (OrbFrame *bar = tabs->tabsContainer()) {
        bar->setStyleType(Style::WT_Frame_Bar);
        bar->setBorderWidths(OrbMargins(0, 0, 0, 1));
        bar->setContentsMargins(24, 4, 24, 4);
    }
    return tabs;
}

void finishServiceTabs(OrbTabWidget *tabs)
{
    tabs->tabsLayout()->addStretch();
    tabs->tabsLayout()->setSpacing(8);
}

// A geometry saved on a monitor that is gone would put the window out of reach.
bool isOnAnyScreen(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&rect](const QScreen *screen) {
        return screen->availableGeometry().intersects(rect);
    });
}

} // namespace

ServiceModeWindow::ServiceModeWindow(QWidget *parent)
    : OrbWindow(WindowParams(31), parent, Default, false, QStringLiteral("ServiceModeWindow"))
    , m_tabs(serviceTabWidget(Style::WT_Button_Push_Gray_Filled))
{
    auto *layout = qobject_cast<QVBoxLayout *>(centralWidget()->layout());
    if (!layout) {
        layout = new QVBoxLayout(centralWidget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(m_tabs);

    auto *dialogs = new OrbServicePage_Dialogs;
    addApplicationDialogs(dialogs);
    addPage(m_tabs, new OrbServicePage_General, QStringLiteral("General"));
    addPage(m_tabs, dialogs, QStringLiteral("Dialogs"));
    addPage(m_tabs, new OrbServicePage_Painting, QStringLiteral("Painting"));
    addPage(m_tabs, new OrbServicePage_Translations, QStringLiteral("Translations"));
    addPage(m_tabs, createStylesPage(), QStringLiteral("Styles"));
    addPage(m_tabs, createUndoPage(), QStringLiteral("Undo"));
    addPage(m_tabs, new RenderServicePage, QStringLiteral("Render"));
    finishServiceTabs(m_tabs);

    restoreSavedGeometry();
}

ServiceModeWindow::~ServiceModeWindow()
{
    saveGeometryToSettings();
}

OrbTabWidget *ServiceModeWindow::tabWidget() const
{
    return m_tabs;
}

void ServiceModeWindow::restoreSavedGeometry()
{
    OrbWindow::restoreSavedGeometry();
    OrbSettings *settings = serviceWindowSettings();
    if (!settings)
        return;
    bool isNumber = false;
    const int tab = settings->value(objectName() + lastTabKey, 0).toInt(&isNumber);
    m_tabs->setCurrentIndex(isNumber && tab >= 0 && tab < m_tabs->count() ? tab : 0);
    const QVariant geometry = settings->value(objectName() + lastGeometryKey);
    if (geometry.canConvert<QRect>()) {
        const QRect rect = geometry.toRect();
        if (rect.isValid() && isOnAnyScreen(rect))
            setGeometry(rect);
    }
}

void ServiceModeWindow::saveGeometryToSettings()
{
    OrbWindow::saveGeometryToSettings();
    if (OrbSettings *settings = serviceWindowSettings()) {
        settings->setValue(objectName() + lastTabKey, m_tabs->currentIndex());
        settings->setValue(objectName() + lastGeometryKey, geometry());
    }
}

void ServiceModeWindow::addPage(OrbTabWidget *tabs, QWidget *page, const QString &title)
{
    const int index = tabs->count();
    tabs->addTab(index, page, nullptr);
    tabs->setTabText(index, title);
}

QWidget *ServiceModeWindow::createStylesPage()
{
    OrbTabWidget *styles = serviceTabWidget(Style::WT_Button_Push_Gray_Outline_28px);
    styles->setObjectName(QStringLiteral("Styles"));
    OrbUi *ui = OrbUi::instance();
    OrbStyleManager *manager = ui ? ui->styleManager() : nullptr;
    const QList<OrbStyle *> themes = manager ? manager->styles() : QList<OrbStyle *>();
    for (OrbStyle *theme : themes) {
        auto *page = new ServicePage_Style(theme);
        page->setObjectName(theme->id());
        page->fill();
        addPage(styles, page, theme->id());
    }
    finishServiceTabs(styles);
    return styles;
}

QWidget *ServiceModeWindow::createUndoPage()
{
    auto *page = new QWidget;
    Application *app = Application::instance();
    Document *document = app ? app->document() : nullptr;
    if (!document)
        return page;
    // The stacks of the document open now; a later document is not followed.
    UndoHistory *history = document->undoHistory();
    auto *layout = new QHBoxLayout(page);
    for (QUndoStack *stack : {history->mainStack(), history->collageStack()}) {
        auto *view = new QUndoView(stack);
        view->setFrameStyle(0);
        layout->addWidget(view);
    }
    return page;
}

void ServiceModeWindow::addApplicationDialogs(OrbServicePage_Dialogs *page)
{
    // An empty row sets the application's sections apart from the framework's.
    page->addSection(QStringLiteral(" "));
    // The custom dialogs, "Info:", and the questions and errors of the UI controller follow here.
}

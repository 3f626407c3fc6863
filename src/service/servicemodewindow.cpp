/*
 * Builds the service-mode developer window, a top tab bar holding pages for general info, dialog
 * previews, painting, translations, one sub-tab per application theme, the document's undo stacks
 * and rendering. The constructor assembles all tabs, then restores geometry and the last selected
 * tab from the application settings. The destructor saves both back, keyed by the window's object
 * name. The Dialogs page gains buttons that open the application's own dialogs through UiDialogs
 * with sample arguments, so their layouts can be checked by hand.
 */
#include "service/servicemodewindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QUndoView>
#include <QVBoxLayout>
#include <functional>

#include "core/services.h"
#include "core/uidialogs.h"
#include "dialogs/recommendformatdialog.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "service/orbservicepage_dialogs.h"
#include "service/orbservicepage_general.h"
#include "service/orbservicepage_painting.h"
#include "service/orbservicepage_translations.h"
#include "service/renderservicepage.h"
#include "service/servicepage_style.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "widgets/orbframe.h"
#include "widgets/orbtabwidget.h"

namespace {

// These suffixes are appended to objectName(), giving each window its own entries, for example
// "ServiceModeWindow_LastTab".
const QString lastTabKey = QStringLiteral("_LastTab");
const QString lastGeometryKey = QStringLiteral("_LastGeometry");

// Returns null when no OrbApplication exists. Callers then skip reading and writing settings.
OrbSettings *serviceWindowSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

// Shared by the top tabs and the Styles sub-tabs, which differ only in tab button style. The bar
// frame gets a bottom border only.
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

// Must run after the last addPage: a tab added later would land after the stretch instead of with
// the other buttons.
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
    // Reuses a vertical layout the base window may already have on its central widget. Otherwise
    // it creates one with no margins or spacing, so the tabs fill the window.
    auto *layout = qobject_cast<QVBoxLayout *>(centralWidget()->layout());
    if (!layout) {
        layout = new QVBoxLayout(centralWidget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(m_tabs);

    auto *dialogs = new OrbServicePage_Dialogs;
    addApplicationDialogs(dialogs);
    // The order of these calls fixes the tab indices stored under the last-tab key. Reordering
    // pages changes which page a saved index reopens.
    addPage(m_tabs, new OrbServicePage_General, QStringLiteral("General"));
    addPage(m_tabs, dialogs, QStringLiteral("Dialogs"));
    addPage(m_tabs, new OrbServicePage_Painting, QStringLiteral("Painting"));
    addPage(m_tabs, new OrbServicePage_Translations, QStringLiteral("Translations"));
    addPage(m_tabs, createStylesPage(), QStringLiteral("Styles"));
    addPage(m_tabs, createUndoPage(), QStringLiteral("Undo"));
    addPage(m_tabs, new RenderServicePage, QStringLiteral("Render"));
    finishServiceTabs(m_tabs);

    // Runs after every tab exists, because the saved tab index is checked against the tab count.
    restoreSavedGeometry();
}

ServiceModeWindow::~ServiceModeWindow()
{
    // Saved on destruction, so the last geometry and tab persist however the window goes away.
    saveGeometryToSettings();
}

OrbTabWidget *ServiceModeWindow::tabWidget() const
{
    return m_tabs;
}

// The base geometry is restored first. The saved rectangle then overrides it only when it is valid
// and overlaps a connected screen.
void ServiceModeWindow::restoreSavedGeometry()
{
    OrbWindow::restoreSavedGeometry();
    OrbSettings *settings = serviceWindowSettings();
    if (!settings)
        return;
    bool isNumber = false;
    // A missing, non-numeric or out-of-range value falls back to the first tab. For example, a
    // stored 9 with seven tabs opens tab 0.
    const int tab = settings->value(objectName() + lastTabKey, 0).toInt(&isNumber);
    m_tabs->setCurrentIndex(isNumber && tab >= 0 && tab < m_tabs->count() ? tab : 0);
    const QVariant geometry = settings->value(objectName() + lastGeometryKey);
    // canConvert only checks the type. The rectangle is still checked for validity and screen
    // overlap before it is applied.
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

// Appends at index count() with no icon, then sets the title on that same index.
void ServiceModeWindow::addPage(OrbTabWidget *tabs, QWidget *page, const QString &title)
{
    const int index = tabs->count();
    tabs->addTab(index, page, nullptr);
    tabs->setTabText(index, title);
}

// Adds one sub-tab per theme from the style manager, each page filled right after it is created.
// With no UI or style manager, the page is a bar with no tabs.
QWidget *ServiceModeWindow::createStylesPage()
{
    OrbTabWidget *styles = serviceTabWidget(Style::WT_Button_Push_Gray_Outline_28px);
    styles->setObjectName(QStringLiteral("Styles"));
    OrbUi *ui = OrbUi::instance();
    OrbStyleManager *manager = ui ? ui->styleManager() : nullptr;
    const QList<OrbStyle *> themes = manager ? manager->styles() : QList<OrbStyle *>();
    for (OrbStyle *theme : themes) {
        auto *page = new ServicePage_Style(theme);
        // The theme id names both the page object and its tab.
        page->setObjectName(theme->id());
        page->fill();
        addPage(styles, page, theme->id());
    }
    finishServiceTabs(styles);
    return styles;
}

QWidget *ServiceModeWindow::createUndoPage()
{
    // Without a document, the Undo tab stays a blank widget.
    auto *page = new QWidget;
    Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    if (!document)
        return page;
    // The stacks of the document open now; a later document is not followed.
    UndoHistory *history = document->undoHistory();
    auto *layout = new QHBoxLayout(page);
    // Two undo views side by side, the main stack on the left and the collage stack on the right.
    for (QUndoStack *stack : {history->mainStack(), history->collageStack()}) {
        auto *view = new QUndoView(stack);
        view->setFrameStyle(0);
        layout->addWidget(view);
    }
    return page;
}

// Extends the framework's dialogs page with a blank spacer section, a custom dialog button, and
// sections of question and error boxes.
void ServiceModeWindow::addApplicationDialogs(OrbServicePage_Dialogs *page)
{
    // An empty row sets the application's sections apart from the framework's.
    page->addSection(QStringLiteral(" "));

    QLayout *custom = page->addSection(QStringLiteral("Custom dialogs:"));
    page->addButton(custom, QStringLiteral("RecommendFormatDialog"), [this] {
        // Guarded: the window, and the dialog with it, may go while the dialog runs.
        QPointer<RecommendFormatDialog> dialog =
                new RecommendFormatDialog(this, QImage(QStringLiteral(":/Image.jpg")));
        dialog->setFormat("JPG");
        dialog->exec();
        // If the dialog was destroyed during exec, the QPointer is null and this delete does
        // nothing.
        delete dialog;
    });

    page->addSection(QStringLiteral("Info:"));

    // Pairs a button label with a callable that takes the UiDialogs instance. std::bind fixes the
    // sample arguments and leaves the instance as the first parameter.
    struct Call
    {
        const char *button;
        std::function<void(UiDialogs *)> call;
    };
    using std::placeholders::_1;
    // A short path and one long enough to show how the boxes wrap it.
    const QString shortPath = QStringLiteral("c:/path\\to\\file.ext");
    const QString longPath = QStringLiteral(
            "c:/some\\very\\long\\path\\to\\file\\123456789_123456789_123456789_123456789_"
            "123456789_looooooooooooo_123456789_123456789_123456789_"
            "ooooooooooooooooooooooooooooooooooooooooooooooooooooong.ext");
    const QString osError = QStringLiteral("Error description returned by OS");
    const Call questions[] = {
            {"Ask save changes (new project)",
             std::bind(&UiDialogs::askSaveOnNewImage, _1, nullptr)},
            {"Ask save changes (quit app)", std::bind(&UiDialogs::askSaveOnQuit, _1, nullptr)},
            {"Ask remove file (short)", std::bind(&UiDialogs::askRemoveFile, _1, shortPath)},
            {"Ask remove file (long)", std::bind(&UiDialogs::askRemoveFile, _1, longPath)},
            {"Ask overwrite file (short)", std::bind(&UiDialogs::askOverwriteFile, _1, shortPath)},
            {"Ask overwrite file (long)", std::bind(&UiDialogs::askOverwriteFile, _1, longPath)},
            {"Ask flatten before blur", std::bind(&UiDialogs::askFlattenBlur, _1, nullptr)},
            {"Ask apply collage", std::bind(&UiDialogs::askFlattenCollage, _1, nullptr)},
            {"Ask reset collage", &UiDialogs::askResetCollage},
            {"Ask reset all", &UiDialogs::askResetAll},
    };
    // Sample paths and the OS error text fill the error boxes. Entries without bound arguments
    // take the instance alone.
    const Call errors[] = {
            {"File not found (short)", std::bind(&UiDialogs::showFileNotFoundError, _1, shortPath)},
            {"File not found (long)", std::bind(&UiDialogs::showFileNotFoundError, _1, longPath)},
            {"File delete failed", std::bind(&UiDialogs::showDeleteFileError, _1, osError)},
            {"File save failed", std::bind(&UiDialogs::showSaveFileError, _1, osError)},
            {"Create folder failed (short)",
             std::bind(&UiDialogs::showCreateDirectoryError, _1, shortPath)},
            {"Create folder failed (long)",
             std::bind(&UiDialogs::showCreateDirectoryError, _1, longPath)},
            {"Wrong OpenGL version", &UiDialogs::showOpenGLNotSupportedError},
    };
    // A generic lambda, so both arrays pass whatever their length. Each button captures its Call
    // by value, so it still works after these local arrays are gone.
    const auto addCalls = [page](const QString &section, const auto &calls) {
        QLayout *row = page->addSection(section);
        for (const Call &call : calls) {
            page->addButton(row, QString::fromLatin1(call.button), [call] {
                // The instance is looked up at click time. If there is none, the click does
                // nothing.
                if (UiDialogs *ui = UiDialogs::instance())
                    call.call(ui);
            });
        }
    };
    addCalls(QStringLiteral("Questions:"), questions);
    addCalls(QStringLiteral("Errors:"), errors);
}

// A picture whose file name is long, in the library's viewer and then in the editor of the real
// main window: the window stays on its screen with every button of its bars inside it, and the
// name shows shortened with the whole name in its tooltip, which stays on the screen too, as does
// the picture's Image information with the whole name. Save as of a picture in a deep folder
// stays on the screen and shows the folder shortened, whole in its tooltip. CTest runs it on a
// 1920x1080 screen and on a 1366x768 one, that one also at pixel ratio 2.
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainfooter.h"
#include "app/maintoolbar.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "library/librarypage.h"
#include "library/viewimagebar.h"
#include "library/viewimagewidget.h"
#include "support/dialoganswer.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "toolpanels/sidebar.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbdialog.h"
#include "windows/orbtitlebar.h"

namespace {

// A name of that many characters, words of a photo's description after the start.
QString nameOfLength(int length, const QString &start = QString())
{
    const QString words = QStringLiteral("Harbour at dawn with the fishing boats coming home ");
    QString name = start;
    while (name.size() < length)
        name += words;
    name.truncate(length);
    if (name.endsWith(QLatin1Char(' ')))
        name.back() = QLatin1Char('s');
    return name;
}

// A name label shows the whole text as its tooltip exactly when the label had to shorten it.
QString expectedTooltip(const QLabel *label)
{
    const bool cut =
            label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width();
    return cut ? label->text() : QString();
}

// The text of the widget's tooltip with its lines joined: a long one is broken where it must be.
QString wholeToolTip(QWidget *widget)
{
    return shownToolTip(widget).remove(QLatin1Char('\n'));
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString describe(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const OrbButton *>(widget)) {
        const QString text = button->text().isEmpty() ? button->toolTip() : button->text();
        if (!text.isEmpty())
            return text;
    }
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The shown label whose text holds the name; null when none does.
OrbLabel *shownLabelNaming(const QWidget *parent, const QString &name)
{
    const QList<OrbLabel *> labels = parent->findChildren<OrbLabel *>();
    for (OrbLabel *label : labels) {
        if (label->isVisible() && label->text().contains(name))
            return label;
    }
    return nullptr;
}

// The shown buttons of the bars.
QList<QWidget *> shownButtons(const QList<QWidget *> &bars)
{
    QList<QWidget *> buttons;
    for (const QWidget *bar : bars) {
        const QList<OrbButton *> found = bar->findChildren<OrbButton *>();
        for (OrbButton *button : found) {
            if (button->isVisibleTo(bar->window()))
                buttons.append(button);
        }
    }
    return buttons;
}

} // namespace

class TestLongNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void saveAsFitsTheScreen_data();
    void saveAsFitsTheScreen();

private:
    // Once the layouts have taken the new texts in: empty when the window fits its screen and
    // holds every part whole, else what does not fit.
    QString misfit(const QList<QWidget *> &parts) const;
    // Empty when the widget's tooltip, if it has one, shows within the screen, else where it
    // shows; the screen is saved as shot when the tip shows.
    QString tipMisfit(QWidget *widget, const QString &shot) const;
    // Empty when Image information fits the screen and shows the whole file name.
    QString informationMisfit(OrbDialog *dialog, const QString &fileName) const;
    // Empty when Save as fits the screen and offers the whole folder, else what does not.
    QString saveAsMisfit(OrbDialog *dialog, const QString &folder, const QString &shot) const;
    QString screenName() const;

    QTemporaryDir m_folder;
    MainWindow *m_main = nullptr;
};

void TestLongNames::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
    auto *settings = new SettingsProvider(QDir::home().filePath(QStringLiteral("lumograph.ini")),
                                          QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(settings);
    Ui::instance()->initMainWindow();
    m_main = qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
    QVERIFY(m_main);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_main->activateWindow();
}

void TestLongNames::cleanupTestCase()
{
    delete OrbUi::instance();
    OrbApplication::instance()->setSettings(nullptr);
}

QString TestLongNames::screenName() const
{
    return sizeText(m_main->screen()->size());
}

QString TestLongNames::misfit(const QList<QWidget *> &parts) const
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QRect area = m_main->screen()->availableGeometry();
    const QSize needed = m_main->minimumSize();
    if (needed.width() > area.width() || needed.height() > area.height())
        return QStringLiteral("the window needs %1 of the screen's %2")
                .arg(sizeText(needed), sizeText(area.size()));
    if (!area.contains(m_main->frameGeometry()))
        return QStringLiteral("the window of %1 leaves the screen's %2")
                .arg(sizeText(m_main->frameGeometry().size()), sizeText(area.size()));
    QStringList outside;
    for (const QWidget *part : parts) {
        const QRect shown(part->mapTo(m_main, QPoint(0, 0)), part->size());
        if (!m_main->rect().contains(shown))
            outside.append(describe(part));
    }
    return outside.isEmpty()
                   ? QString()
                   : QStringLiteral("outside the window: ") + outside.join(QStringLiteral(", "));
}

QString TestLongNames::tipMisfit(QWidget *widget, const QString &shot) const
{
    QWidget *tip = showToolTip(widget);
    if (!tip)
        return QString();
    const QRect screen = m_main->screen()->geometry();
    const QRect shown = tip->frameGeometry();
    saveScreenshot(m_main->screen()->grabWindow(0).toImage(), shot);
    QToolTip::hideText();
    if (screen.contains(shown))
        return QString();
    return QStringLiteral("the tooltip of %1 at %2,%3 leaves the screen's %4")
            .arg(sizeText(shown.size()))
            .arg(shown.x())
            .arg(shown.y())
            .arg(sizeText(screen.size()));
}

QString TestLongNames::informationMisfit(OrbDialog *dialog, const QString &fileName) const
{
    const QRect area = m_main->screen()->availableGeometry();
    const QRect place = dialog->frameGeometry();
    if (!area.contains(place))
        return QStringLiteral("Image information of %1 leaves the screen's %2")
                .arg(sizeText(place.size()), sizeText(area.size()));
    // A long name wraps rather than widening the box past the window it tells about.
    if (place.width() > m_main->frameGeometry().width())
        return QStringLiteral("Image information of %1 is wider than the window's %2")
                .arg(sizeText(place.size()), sizeText(m_main->frameGeometry().size()));
    const auto *grid = qobject_cast<QGridLayout *>(dialog->contentWidget()->layout());
    QLayoutItem *item = grid ? grid->itemAtPosition(0, 1) : nullptr;
    const auto *label = item ? qobject_cast<OrbLabel *>(item->widget()) : nullptr;
    if (!label || label->text() != fileName)
        return QStringLiteral("Image information names another file");
    const QRect shown(label->mapTo(dialog, QPoint(0, 0)), label->size());
    if (!dialog->rect().contains(shown) || label->height() < label->heightForWidth(label->width()))
        return QStringLiteral("Image information cuts the name: %1 of %2 shown")
                .arg(sizeText(label->size()))
                .arg(label->heightForWidth(label->width()));
    return QString();
}

QString TestLongNames::saveAsMisfit(OrbDialog *dialog, const QString &folder,
                                    const QString &shot) const
{
    saveScreenshot(m_main->screen()->grabWindow(0).toImage(), shot);
    const QRect area = m_main->screen()->availableGeometry();
    const QRect place = dialog->frameGeometry();
    if (!area.contains(place))
        return QStringLiteral("Save as of %1 at %2,%3 leaves the screen's %4")
                .arg(sizeText(place.size()))
                .arg(place.x())
                .arg(place.y())
                .arg(sizeText(area.size()));
    auto *button = dialog->findChild<OrbButton *>(QStringLiteral("folderButton"));
    if (!button || button->text() != folder)
        return QStringLiteral("Save as offers another folder");
    const QRect shown(button->mapTo(dialog, QPoint(0, 0)), button->size());
    if (!dialog->rect().contains(shown))
        return QStringLiteral("the folder of %1 leaves Save as").arg(sizeText(shown.size()));
    if (wholeToolTip(button) != folder)
        return QStringLiteral("the folder's tooltip reads \"%1\"").arg(wholeToolTip(button));
    return tipMisfit(button, shot + QStringLiteral("-tooltip"));
}

void TestLongNames::windowFitsTheScreen_data()
{
    QTest::addColumn<QString>("name");
    // False: the file holds no picture, and the viewer names it in its message.
    QTest::addColumn<bool>("readable");

    QTest::newRow("short") << QStringLiteral("Harbour") << true;
    QTest::newRow("110 characters") << nameOfLength(110) << true;
    QTest::newRow("214 characters") << nameOfLength(214) << true;
    QTest::newRow("214 characters in one word")
            << nameOfLength(214).replace(QLatin1Char(' '), QLatin1Char('_')) << true;
    QTest::newRow("214 characters, unreadable")
            << nameOfLength(214, QStringLiteral("Unreadable ")) << false;
}

void TestLongNames::windowFitsTheScreen()
{
    QFETCH(QString, name);
    QFETCH(bool, readable);
    const QString path = m_folder.filePath(name + QStringLiteral(".png"));
    if (readable) {
        QImage pixels(640, 480, QImage::Format_RGB32);
        pixels.fill(QColor(70, 110, 150));
        QVERIFY(pixels.save(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no picture") > 0);
    }
    QString row = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(','));
    const QString shotName =
            QStringLiteral("longname-%1-%2-")
                    .arg(row.replace(QLatin1Char(' '), QLatin1Char('-')), screenName());
    const bool longName = name.size() > 200;
    OrbTitleBar *titleBar = m_main->titleBar();

    // The viewer, as a second start hands a picture over.
    emit Application::instance()->openGallery(path);
    LibraryPage *library = m_main->libraryPage();
    QVERIFY(library->isViewerShown());
    ViewImageBar *viewBar = library->viewBar();
    QList<QWidget *> viewerParts = shownButtons({titleBar});
    for (int id = ViewImageBar::Close; id <= ViewImageBar::RotateRight; ++id)
        viewerParts.append(viewBar->button(id));
    if (!readable) {
        OrbLabel *message = nullptr;
        QTRY_VERIFY((message = shownLabelNaming(library->viewer(), name)) != nullptr);
        viewerParts.append(message);
    }
    const QString viewerMisfit = misfit(viewerParts);
    QVERIFY2(viewerMisfit.isEmpty(), qPrintable(viewerMisfit));
    QCOMPARE(viewBar->titleLabel()->text(), name);
    // A file without a picture has no size to tell.
    QCOMPARE(viewBar->sizeLabel()->text().isEmpty(), !readable);
    QCOMPARE(wholeToolTip(viewBar->titleLabel()), expectedTooltip(viewBar->titleLabel()));
    const QString viewerTipMisfit =
            tipMisfit(viewBar->titleLabel(), shotName + QStringLiteral("viewer-tooltip"));
    QVERIFY2(viewerTipMisfit.isEmpty(), qPrintable(viewerTipMisfit));
    if (longName) {
        QCOMPARE(wholeToolTip(viewBar->titleLabel()), name);
        saveScreenshot(m_main->grab().toImage(), shotName + (readable ? QStringLiteral("viewer")
                                                                      : QStringLiteral("message")));
    }
    if (!readable)
        return;

    // Image information, asked for from the viewer's bar.
    bool informed = false;
    QString informationFault;
    answerWhenShown(QStringLiteral("FileInfoDialog"), 0, [&](OrbDialog *dialog) {
        informed = true;
        informationFault = informationMisfit(dialog, name + QStringLiteral(".png"));
        saveScreenshot(m_main->screen()->grabWindow(0).toImage(),
                       shotName + QStringLiteral("information"));
    });
    QVERIFY(clickLikeUser(viewBar->button(ViewImageBar::Information)));
    QTRY_VERIFY(informed);
    QVERIFY2(informationFault.isEmpty(), qPrintable(informationFault));
    QTRY_VERIFY(!shownWindow(QStringLiteral("FileInfoDialog")));

    // Edit, clicked where a user can reach it.
    QVERIFY(clickLikeUser(viewBar->button(ViewImageBar::Edit)));
    EditorPage *editor = m_main->editorPage();
    QTRY_COMPARE(m_main->pages()->currentWidget(), static_cast<QWidget *>(editor));
    QTRY_COMPARE(Application::instance()->document()->filePath(), path);
    auto *toolbar = editor->findChild<MainToolBar *>();
    auto *footer = editor->findChild<MainFooter *>();
    auto *sideBar = editor->findChild<SideBar *>();
    QVERIFY(toolbar && footer && sideBar);
    QTRY_COMPARE(footer->nameLabel()->text(), name);
    const QString editorMisfit = misfit(shownButtons({toolbar, footer, titleBar}) << sideBar);
    QVERIFY2(editorMisfit.isEmpty(), qPrintable(editorMisfit));
    QVERIFY(wholeToolTip(footer->nameLabel()).endsWith(name + QStringLiteral(".png")));
    const QString footerTipMisfit =
            tipMisfit(footer->nameLabel(), shotName + QStringLiteral("footer-tooltip"));
    QVERIFY2(footerTipMisfit.isEmpty(), qPrintable(footerTipMisfit));
    const QString title = titleBar->titleLabel()->text();
    QVERIFY(title.endsWith(QStringLiteral(" - ") + name + QStringLiteral(".png")));
    QCOMPARE(wholeToolTip(titleBar->titleLabel()), expectedTooltip(titleBar->titleLabel()));
    const QString titleTipMisfit =
            tipMisfit(titleBar->titleLabel(), shotName + QStringLiteral("title-tooltip"));
    QVERIFY2(titleTipMisfit.isEmpty(), qPrintable(titleTipMisfit));
    if (longName)
        saveScreenshot(m_main->grab().toImage(), shotName + QStringLiteral("editor"));
}

void TestLongNames::saveAsFitsTheScreen_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("oneWord");

    QTest::newRow("355 characters") << QStringLiteral("Trips") << false;
    QTest::newRow("355 characters in one word") << QStringLiteral("Scans") << true;
}

void TestLongNames::saveAsFitsTheScreen()
{
    QFETCH(QString, start);
    QFETCH(bool, oneWord);
    // Two folders deep, as no name may be longer than 255 bytes.
    const int length = 355;
    const int room = length - m_folder.path().size() - 2;
    QString inner = nameOfLength(room / 2, start + QLatin1Char(' ')) + QLatin1Char('/') +
                    nameOfLength(room - room / 2, QStringLiteral("Boats "));
    if (oneWord)
        inner.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString folder = m_folder.filePath(inner);
    QCOMPARE(folder.size(), length);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Harbour.png");
    QImage pixels(640, 480, QImage::Format_RGB32);
    pixels.fill(QColor(70, 110, 150));
    QVERIFY(pixels.save(path));
    Application::instance()->openFile(path, false);
    QTRY_COMPARE(Application::instance()->document()->filePath(), path);

    QString row = QString::fromLatin1(QTest::currentDataTag());
    const QString shot =
            QStringLiteral("longname-save-as-%1-%2")
                    .arg(row.replace(QLatin1Char(' '), QLatin1Char('-')), screenName());
    bool shown = false;
    QString fault;
    answerWhenShown(QStringLiteral("SaveDialog"), 1, [&](OrbDialog *dialog) {
        shown = true;
        fault = saveAsMisfit(dialog, QDir::toNativeSeparators(folder), shot);
    });
    QCOMPARE(Ui::instance()->showSaveDialog(), 1);
    QVERIFY(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QTRY_VERIFY(!shownWindow(QStringLiteral("SaveDialog")));
}

LUMOGRAPH_TEST_MAIN_APP(TestLongNames, Application)
#include "tst_longnames.moc"

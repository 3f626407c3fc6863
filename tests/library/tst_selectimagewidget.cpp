/*
 * Qt Test suite for the image picker: a SelectImageWidget fed by an ImageManager, the
 * ImageLibraryModel and ProxyModel behind its list, ListView zoom requests and ItemDelegate
 * painting. Each test gets a fresh temporary folder, manager, widget and a spy on the manager's
 * previewLoaded signal, built in init and dropped in cleanup. Tests write pictures into the
 * folder, point the widget at it, then wait either for a number of preview deliveries or for the
 * manager's thread pool to go idle before checking. Helpers in the anonymous namespace create
 * files, compare colours within a tolerance, count inotify watches and record the answers given to
 * removal prompts.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "app/metatypes.h"
#include "core/utils.h"
#include "library/imagelibrarymodel.h"
#include "library/imagemanager.h"
#include "library/itemdelegate.h"
#include "library/listview.h"
#include "library/previewwindow.h"
#include "library/proxymodel.h"
#include "library/selectimagewidget.h"
#include "styles/orbstylemanager.h"
#include "support/cpuclock.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"

namespace {

// Writes a solid-colour picture; QImage::save picks the format from the file suffix.
void writePicture(const QString &path, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A failed save fails the test, but QVERIFY2 returns only from this helper, so the caller
    // keeps running.
    QVERIFY2(image.save(path), qPrintable(path));
}

// Creates or truncates a file holding the given bytes; passing an empty array gives a zero-length
// file that no decoder can read.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Strips folders so comparisons don't depend on where the temporary folder was created; order is
// kept.
QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

// Each RGB channel may differ by at most 7 and alpha is ignored, e.g. (255,0,0) is near (250,3,0)
// but not near (240,0,0).
bool near(const QColor &pixel, const QColor &colour)
{
    return qAbs(pixel.red() - colour.red()) < 8 && qAbs(pixel.green() - colour.green()) < 8 &&
           qAbs(pixel.blue() - colour.blue()) < 8;
}

// Whether any pixel of the image has about that colour.
bool shows(const QImage &image, const QColor &colour)
{
    // Converted first so pixels of any source format are read the same way; the scan stops at the
    // first match.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            if (near(rgb.pixelColor(x, y), colour))
                return true;
        }
    }
    return false;
}

// The file system watches the process holds, each of which counts against the user's limit.
int watchCount()
{
    int watches = 0;
    // On Linux each inotify descriptor's fdinfo entry has one "inotify wd:" line per watch; where
    // the directory doesn't exist, entryList is empty and the count is 0.
    const QDir fdInfo(QStringLiteral("/proc/self/fdinfo"));
    for (const QString &name : fdInfo.entryList(QDir::Files)) {
        QFile info(fdInfo.filePath(name));
        if (info.open(QIODevice::ReadOnly))
            watches += info.readAll().count("inotify wd:");
    }
    return watches;
}

// The questions of a removal, answered by the test.
struct Prompts
{
    // Returned by every askRemoveFile call; asked counts the calls and notFound collects the paths
    // reported missing.
    bool answer = true;
    int asked = 0;
    QStringList notFound;

    // The lambdas capture this, so the Prompts object must outlive any removal the widget performs
    // with them; tests keep it as a local for the whole test.
    RemoveFilePrompts prompts()
    {
        RemoveFilePrompts result;
        result.askRemoveFile = [this](const QString &) {
            ++asked;
            return answer;
        };
        result.showFileNotFoundError = [this](const QString &path) {
            notFound.append(path);
        };
        return result;
    }
};

} // namespace

// Slots ending in _data supply the rows that QtTest runs the slot of the same name with, once per
// row.
class TestSelectImageWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterMatchesBaseNames_data();
    void filterMatchesBaseNames();
    void emptyStateText_data();
    void emptyStateText();
    void listsPicturesInNameOrder();
    void survivesBadFiles();
    void folderChangesAreFollowed();
    void folderThatGoesAway_data();
    void folderThatGoesAway();
    void manyFiles();
    void removal_data();
    void removal();
    void keysAndDoubleClick();
    void ctrlWheelAsksForZoom_data();
    void ctrlWheelAsksForZoom();
    void modelKeepsOneFolder();
    void previewsStayNearTheView();
    void zoomKeepsTheFirstTileInView_data();
    void zoomKeepsTheFirstTileInView();
    void cellShowsTheCentreSquare();
    void cellWithoutPreview_data();
    void cellWithoutPreview();

private:
    void waitForPreviews(int count);
    // Every load has run and its delivery has been handled.
    void settle();
    void showGrid();
    bool decorated(int row) const;
    QVector<int> rowsInView() const;

    // Registered and made current in initTestCase, so the delegate tests can compare painted
    // pixels with this style's colours and metrics.
    DarkStyle m_style;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ImageManager> m_manager;
    std::unique_ptr<SelectImageWidget> m_grid;
    std::unique_ptr<QSignalSpy> m_previews;
};

void TestSelectImageWidget::initTestCase()
{
    // Done once for the whole run, before any test object or spy is made.
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestSelectImageWidget::init()
{
    // Replacing the previous QTemporaryDir deletes that test's folder and files, so every test
    // starts from an empty folder.
    m_folder = std::make_unique<QTemporaryDir>();
    m_manager = std::make_unique<ImageManager>();
    m_grid = std::make_unique<SelectImageWidget>(m_manager.get());
    // A fixed size fixes how many cells fit in view, which the preview-window and zoom tests
    // depend on.
    m_grid->resize(900, 600);
    // Made after the widget so only deliveries caused by the test itself are counted.
    m_previews = std::make_unique<QSignalSpy>(m_manager.get(), &ImageManager::previewLoaded);
}

// Torn down in reverse order of dependency: the spy is connected to the manager and the widget was
// built with the manager's pointer, so both go before it.
void TestSelectImageWidget::cleanup()
{
    m_previews.reset();
    m_grid.reset();
    m_manager.reset();
}

void TestSelectImageWidget::waitForPreviews(int count)
{
    // Polls with the event loop running for up to 20 seconds; the match must be exact, so one
    // extra delivery fails too.
    QTRY_COMPARE_WITH_TIMEOUT(m_previews->size(), count, 20000);
}

void TestSelectImageWidget::settle()
{
    // Waits until no worker thread runs, then delivers the events they posted and handles what
    // those events queue, so counts read afterwards no longer change.
    QThreadPool *pool = m_manager->findChild<QThreadPool *>();
    QTRY_VERIFY_WITH_TIMEOUT(pool->activeThreadCount() == 0, 20000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestSelectImageWidget::showGrid()
{
    // QVERIFY here returns only from this helper, so a window that never appears fails the test
    // without stopping the caller.
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

bool TestSelectImageWidget::decorated(int row) const
{
    // True once the view's model gives any decoration for the row, which the tests read as a
    // preview being held.
    return m_grid->listView()->model()->index(row, 0).data(Qt::DecorationRole).isValid();
}

QVector<int> TestSelectImageWidget::rowsInView() const
{
    ListView *view = m_grid->listView();
    QVector<int> rows;
    // Checks every row against the viewport, so rows only partly in view count too.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect()))
            rows.append(row);
    }
    return rows;
}

void TestSelectImageWidget::filterMatchesBaseNames_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("kept");

    // Base names stop at the first dot: "photo.cat.png" has base name "photo" and so never matches
    // "cat", while "bobcat.2020.png" has "bobcat" and does.
    const QStringList all = {"Cart.png", "Cat.png",    "bobcat.2020.png",
                             "cat.png",  "my_cat.png", "photo.cat.png"};
    // Matching is case-insensitive and the pattern may match anywhere in the base name.
    QTest::newRow("anywhere in the base name")
            << "cat" << QStringList{"Cat.png", "bobcat.2020.png", "cat.png", "my_cat.png"};
    // "Cart" matches because "*" spans "ar"; "photo" has no c before a t.
    QTest::newRow("wildcard") << "c*t"
                              << QStringList{"Cart.png", "Cat.png", "bobcat.2020.png", "cat.png",
                                             "my_cat.png"};
    QTest::newRow("suffix is not matched") << "png" << QStringList();
    QTest::newRow("empty") << "" << all;
    QTest::newRow("star alone") << "*" << all;
    // An unclosed bracket matches nothing rather than everything.
    QTest::newRow("open bracket alone") << "[" << QStringList();
    // A set matches base names holding any one of its letters: "bobcat" has b, "my_cat" has m.
    QTest::newRow("set") << "[bm]" << QStringList{"bobcat.2020.png", "my_cat.png"};
    // 127 copies of "*a" make a 254-character pattern that no name can satisfy; together with the
    // timing check this catches matching whose cost grows exponentially with the stars.
    QTest::newRow("backtracking trap") << QString("*a").repeated(127) << QStringList();
}

void TestSelectImageWidget::filterMatchesBaseNames()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, kept);

    ImageLibraryModel model;
    QStringList paths;
    for (const char *name :
         {"Cart.png", "Cat.png", "bobcat.2020.png", "cat.png", "my_cat.png", "photo.cat.png"})
        paths.append("/pictures/" + QString(name));
    model.setPaths(paths);
    ProxyModel proxy;
    proxy.setSourceModel(&model);
    // Measures CPU time from here, so the check covers setFilter and reading the rows back, not
    // building the model.
    const CpuClock timer;
    proxy.setFilter(filter);
    QStringList shown;
    for (int row = 0; row < proxy.rowCount(); ++row)
        shown.append(QFileInfo(proxy.index(row, 0).data().toString()).fileName());
    QCOMPARE(shown, kept);
    QVERIFY(timer.elapsedMs() < 1000);
}

void TestSelectImageWidget::emptyStateText_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");

    QTest::newRow("no filter") << ""
                               << "Images not found";
    QTest::newRow("short") << "dog"
                           << "Images not found dog";
    // Ten characters are shown whole; "holidays2023" has twelve, so it is cut to its first ten
    // followed by "...".
    QTest::newRow("ten characters") << "holidays20"
                                    << "Images not found holidays20";
    QTest::newRow("cut") << "holidays2023"
                         << "Images not found holidays20...";
    // The filter is shown as literal characters, not interpreted as rich text.
    QTest::newRow("markup stays text") << "<b>x</b>"
                                       << "Images not found <b>x</b>";
}

void TestSelectImageWidget::emptyStateText()
{
    QFETCH(QString, filter);
    QFETCH(QString, text);

    // Without a filter the folder is empty; with one, nothing in it matches.
    if (!filter.isEmpty())
        writePicture(m_folder->filePath("cat.png"), QSize(8, 8), Qt::red);
    // The folder is listed as soon as setFolder returns, so the empty state can be checked at
    // once.
    m_grid->setFolder(m_folder->path());
    m_grid->setFilter(filter);
    QVERIFY(m_grid->isEmptyStateShown());
    QCOMPARE(m_grid->emptyText(), text);
}

void TestSelectImageWidget::listsPicturesInNameOrder()
{
    for (const char *name : {"c.png", "B.jpg", "a.png"})
        writePicture(m_folder->filePath(name), QSize(8, 8), Qt::red);
    // Neither a text file nor a folder named like a picture is listed.
    touch(m_folder->filePath("notes.txt"));
    QDir(m_folder->path()).mkdir("d.png");
    writePicture(m_folder->filePath("New_image_1.png"), QSize(8, 8), Qt::red);
    setHiddenAttribute(m_folder->filePath("New_image_1.png"));
    // Some platforms can't mark a file hidden; there it is listed like any other picture.
    const bool marks = hasHiddenAttribute(m_folder->filePath("New_image_1.png"));

    QSignalSpy changes(m_grid.get(), &SelectImageWidget::modelChanged);
    m_grid->setFolder(m_folder->path());
    QStringList expected = {"a.png", "B.jpg", "c.png"};
    // Without the hidden mark New_image_1.png is expected third, between B.jpg and c.png.
    if (!marks)
        expected.insert(2, "New_image_1.png");
    QCOMPARE(fileNames(m_grid->paths()), expected);
    // Paths are absolute, joined from the folder path and the file name.
    QCOMPARE(m_grid->paths().first(), m_folder->path() + "/a.png");
    waitForPreviews(expected.size());
    // One change for the listing plus one per delivered preview: with three pictures, four
    // signals.
    QCOMPARE(changes.size(), 1 + expected.size());
    QVERIFY(!m_grid->isEmptyStateShown());
}

void TestSelectImageWidget::survivesBadFiles()
{
    // Five broken or mislabelled files from the test data, whose decoding may fail.
    for (const char *name : {"empty.png", "truncated.png", "not-a-picture.png",
                             "huge-declared-size.png", "png-with-jpg-extension.jpg"})
        QVERIFY(QFile::copy(TestEnvironment::dataPath(name), m_folder->filePath(name)));
    // Names with wildcard, bracket, newline and leading-dash characters must be listed and decoded
    // like any other.
    for (const char *name : {"st*r.png", "[set.png", "new\nline.png", "-lead.png"})
        writePicture(m_folder->filePath(name), QSize(8, 8), Qt::blue);
    // Gone between listing and decoding.
    writePicture(m_folder->filePath("vanishing.png"), QSize(8, 8), Qt::blue);
    m_grid->setFolder(m_folder->path());
    QFile::remove(m_folder->filePath("vanishing.png"));
    // The listing was taken before vanishing.png was removed, so it still holds 5 copied + 4 odd
    // names + 1 = 10 paths.
    QCOMPARE(m_grid->paths().size(), 10);
    // A failed decode is still delivered, with a null image, so all 10 arrive.
    waitForPreviews(10);
    int good = 0;
    for (const QList<QVariant> &delivery : qAsConst(*m_previews))
        good += delivery.first().value<QImage>().isNull() ? 0 : 1;
    QVERIFY(good >= 5);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    // Paints the widget once so the delegate draws cells whose previews failed.
    m_grid->grab();
}

void TestSelectImageWidget::folderChangesAreFollowed()
{
    writePicture(m_folder->filePath("a.png"), QSize(8, 8), Qt::red);
    m_grid->setFolder(m_folder->path());
    QSignalSpy changes(m_grid.get(), &SelectImageWidget::modelChanged);
    writePicture(m_folder->filePath("b.png"), QSize(8, 8), Qt::red);
    // Started after the write, so the elapsed time measures how long the widget waited before
    // relisting.
    QElapsedTimer sinceChange;
    sinceChange.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_grid->paths().size(), 2, 5000);
    // A second after the last change, not at once.
    QVERIFY(sinceChange.elapsed() >= 900);
}

void TestSelectImageWidget::folderThatGoesAway_data()
{
    QTest::addColumn<bool>("replacedByFile");
    QTest::newRow("removed") << false;
    QTest::newRow("replaced by a file") << true;
}

void TestSelectImageWidget::folderThatGoesAway()
{
    QFETCH(bool, replacedByFile);

    // A subfolder, so the same path can later be taken by a plain file inside the temporary
    // folder.
    const QString folder = m_folder->filePath("pictures");
    QDir().mkpath(folder);
    writePicture(folder + "/a.png", QSize(8, 8), Qt::red);
    m_grid->setFolder(folder);
    QCOMPARE(m_grid->paths().size(), 1);
    QVERIFY(QDir(folder).removeRecursively());
    if (replacedByFile)
        touch(folder);
    // The widget must notice on its own, within 5 seconds, that the folder is gone.
    QTRY_VERIFY_WITH_TIMEOUT(m_grid->isEmptyStateShown(), 5000);
    QVERIFY(m_grid->paths().isEmpty());

    // Listing an unreadable or missing folder shows the empty state too.
    m_grid->setFolder(m_folder->filePath("missing"));
    QVERIFY(m_grid->isEmptyStateShown());
}

void TestSelectImageWidget::manyFiles()
{
    // Zero-length files keep creating 10000 of them quick and make every decode fail.
    for (int i = 0; i < 10000; ++i)
        touch(m_folder->filePath(QString("p%1.png").arg(i)), QByteArray());
    QElapsedTimer timer;
    timer.start();
    m_grid->setFolder(m_folder->path());
    // Used only in the log line at the end; no limit is asserted on it.
    const qint64 listing = timer.elapsed();
    QCOMPARE(m_grid->paths().size(), 10000);
    // Only the previews around the view are asked for, however many pictures there are.
    QTRY_VERIFY_WITH_TIMEOUT(!m_previews->isEmpty(), 20000);
    settle();
    // Whatever the folder size, no more previews are delivered than the preview window holds.
    QVERIFY2(m_previews->size() <= PreviewWindow::maxPreviews,
             qPrintable(QString::number(m_previews->size())));
    // Their files are watched for writes, and the folder; not every file in it.
    QVERIFY2(watchCount() <= PreviewWindow::maxPreviews + 1,
             qPrintable(QString::number(watchCount())));
    m_grid->setFilter("p99");
    // "p99" matches p99, p990 to p999 and p9900 to p9999: 1 + 10 + 100 = 111.
    QCOMPARE(m_grid->shownCount(), 111);
    qInfo() << "listing 10000 files took" << listing << "ms";
}

void TestSelectImageWidget::removal_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("emptyState");

    // Removing the only picture leaves the folder empty, so the empty state is expected.
    QTest::newRow("last picture") << QStringList{"a.png"} << "" << true;
    // With filter "a", removing a.png leaves nothing shown, but b.png remains and the empty state
    // is not expected.
    QTest::newRow("last match of the filter") << QStringList{"a.png", "b.png"} << "a" << false;
}

void TestSelectImageWidget::removal()
{
    QFETCH(QStringList, names);
    QFETCH(QString, filter);
    QFETCH(bool, emptyState);

    for (const QString &name : names)
        writePicture(m_folder->filePath(name), QSize(8, 8), Qt::red);
    Prompts prompts;
    m_grid->setRemoveFilePrompts(prompts.prompts());
    m_grid->setFolder(m_folder->path());
    m_grid->setFilter(filter);
    // The prompt answers yes, so the file is deleted after exactly one question.
    m_grid->removeFile(m_folder->filePath("a.png"));
    QCOMPARE(prompts.asked, 1);
    QVERIFY(!QFile::exists(m_folder->filePath("a.png")));
    QCOMPARE(m_grid->shownCount(), 0);
    QCOMPARE(m_grid->isEmptyStateShown(), emptyState);

    // Removing a file that no longer exists reports it as not found without asking again.
    m_grid->removeFile(m_folder->filePath("a.png"));
    QCOMPARE(prompts.notFound.size(), 1);
    QCOMPARE(prompts.asked, 1);
}

void TestSelectImageWidget::keysAndDoubleClick()
{
    for (const char *name : {"a.png", "b.png"})
        writePicture(m_folder->filePath(name), QSize(8, 8), Qt::red);
    Prompts prompts;
    // Declining means the Delete key below asks once but keeps the file.
    prompts.answer = false;
    m_grid->setRemoveFilePrompts(prompts.prompts());
    m_grid->setFolder(m_folder->path());
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    ListView *view = m_grid->listView();
    QSignalSpy selected(m_grid.get(), &SelectImageWidget::imageSelected);

    // Nothing current yet: keys do nothing.
    view->setCurrentIndex(QModelIndex());
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(selected.size(), 0);

    // Row 1 is b.png; keypad Enter selects it just as Return would.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.takeFirst().first().toString(), m_folder->filePath("b.png"));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(prompts.asked, 1);
    QVERIFY(QFile::exists(m_folder->filePath("b.png")));

    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // A double click arrives after the press and release of its first click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.takeFirst().first().toString(), m_folder->filePath("a.png"));
}

void TestSelectImageWidget::ctrlWheelAsksForZoom_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("angle");
    // Each zoom is the side of the square grid the view asks for; the grid starts at 200.
    QTest::addColumn<int>("zoom"); // 0: no request

    // One notch (120) with Ctrl alone asks for 205; a notch down asks for 195.
    QTest::newRow("up") << int(Qt::ControlModifier) << 120 << 205;
    QTest::newRow("down") << int(Qt::ControlModifier) << -120 << 195;
    QTest::newRow("without Ctrl") << int(Qt::NoModifier) << 120 << 0;
    // Any modifier besides Ctrl stops the request.
    QTest::newRow("Ctrl and Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << 120 << 0;
}

void TestSelectImageWidget::ctrlWheelAsksForZoom()
{
    QFETCH(int, modifiers);
    QFETCH(int, angle);
    QFETCH(int, zoom);

    ListView *view = m_grid->listView();
    QCOMPARE(view->gridSize(), QSize(200, 200));
    QSignalSpy zooms(view, &ListView::zoomChanged);
    const QPoint centre = view->viewport()->rect().center();
    // No pixel delta, only a vertical angle delta, as a mouse wheel sends.
    QWheelEvent event(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(zooms.size(), zoom ? 1 : 0);
    if (zoom)
        QCOMPARE(zooms.first().first().toSize(), QSize(zoom, zoom));
    // The view only emits the request; its own grid size stays 200.
    QCOMPARE(view->gridSize(), QSize(200, 200));
}

void TestSelectImageWidget::modelKeepsOneFolder()
{
    ImageLibraryModel model;
    model.setPaths({"/a/1.png", "/a/2.png"});
    QImage preview(4, 4, QImage::Format_RGB32);
    preview.fill(Qt::red);
    QSignalSpy changed(&model, &ImageLibraryModel::dataChanged);
    // Only a listed path changes the model: one dataChanged for row 1, and the unlisted path is
    // dropped.
    model.setPreview(preview, "/a/2.png");
    model.setPreview(preview, "/b/unlisted.png");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toModelIndex().row(), 1);
    QCOMPARE(model.index(1).data(Qt::DecorationRole).value<QImage>(), preview);
    QVERIFY(!model.index(0).data(Qt::DecorationRole).isValid());
    // The tooltip shows only the file name, not the folder.
    QCOMPARE(shownText(model.index(1).data(Qt::ToolTipRole).toString()), QString("2.png"));
    QVERIFY(!model.index(1).data(Qt::EditRole).isValid());

    // Removing row 0 moves 2.png up, and its preview moves with it.
    model.removePath("/a/1.png");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(Qt::DecorationRole).value<QImage>(), preview);
    // A preview for a removed path doesn't bring the row back.
    model.setPreview(preview, "/a/1.png");
    QVERIFY(model.paths() == QStringList{"/a/2.png"});

    // Previews of another folder are let go when the listing changes.
    model.setPaths({"/b/1.png"});
    model.setPaths({"/a/2.png"});
    QVERIFY(!model.index(0).data(Qt::DecorationRole).isValid());
}

void TestSelectImageWidget::previewsStayNearTheView()
{
    // Zero-padded three-digit names, p000 to p299, so name order follows the number.
    constexpr int count = 300;
    for (int i = 0; i < count; ++i)
        writePicture(m_folder->filePath(QString("p%1.png").arg(i, 3, 10, QChar('0'))), QSize(8, 8),
                     Qt::red);
    m_grid->setFolder(m_folder->path());
    showGrid();
    ListView *view = m_grid->listView();
    const QVector<int> top = rowsInView();
    // Fewer than 30 rows fit in view, so most of the 300 are outside it.
    QVERIFY(!top.isEmpty() && top.size() < count / 10);
    QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(top.cbegin(), top.cend(), [this](int row) { return decorated(row); }),
            20000);
    settle();
    // The cells in view and about a screenful either way hold previews; the rest wait.
    int held = 0;
    for (int row = 0; row < count; ++row)
        held += decorated(row) ? 1 : 0;
    // The rows in view plus about a screenful above and below, at most three times the visible
    // rows.
    QVERIFY2(held <= 3 * top.size(), qPrintable(QString::number(held)));
    // The last row is far from the top, so no preview is held for it.
    QVERIFY(!decorated(count - 1));

    // Scrolled to the end: the cells there get theirs, the first ones let theirs go.
    view->scrollToBottom();
    const QVector<int> bottom = rowsInView();
    QVERIFY(bottom.contains(count - 1));
    QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(bottom.cbegin(), bottom.cend(), [this](int row) { return decorated(row); }),
            20000);
    QTRY_VERIFY(!decorated(0));

    // Back at the top, they are asked for again.
    view->scrollToTop();
    QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(top.cbegin(), top.cend(), [this](int row) { return decorated(row); }),
            20000);

    // Another folder: the loader lets this one's previews go.
    const QString first = m_grid->paths().first();
    // Back at the top, the manager holds the first picture's preview again.
    QTRY_VERIFY(!m_manager->preview(first).isNull());
    QTemporaryDir other;
    m_grid->setFolder(other.path());
    // The preview is released as soon as setFolder returns, not later.
    QVERIFY(m_manager->preview(first).isNull());
}

void TestSelectImageWidget::zoomKeepsTheFirstTileInView_data()
{
    QTest::addColumn<int>("side");

    QTest::newRow("in") << 300;
    QTest::newRow("out") << 120;
}

void TestSelectImageWidget::zoomKeepsTheFirstTileInView()
{
    QFETCH(int, side);

    // 200 undecodable tiles are enough to scroll row 100 to the top.
    for (int i = 0; i < 200; ++i)
        touch(m_folder->filePath(QString("p%1.png").arg(i, 3, 10, QChar('0'))), QByteArray());
    m_grid->setFolder(m_folder->path());
    showGrid();
    ListView *view = m_grid->listView();
    view->scrollTo(view->model()->index(100, 0), QAbstractItemView::PositionAtTop);
    // The tile at the top-left corner of the viewport, checked below to be well down the list.
    const QModelIndex first = view->indexAt(QPoint(1, 1));
    QVERIFY(first.row() > 50);

    // 300 zooms in and 120 out from the starting 200.
    m_grid->setGridSize(side);
    QCOMPARE(view->gridSize(), QSize(side, side));
    const QRect shown = view->visualRect(first);
    QVERIFY2(shown.intersects(view->viewport()->rect()),
             qPrintable(QString("tile at %1").arg(shown.top())));
    // After the resize the same tile is still in view and starts less than one tile height below
    // the top.
    QVERIFY(shown.top() < side);
}

void TestSelectImageWidget::cellShowsTheCentreSquare()
{
    // The square side is the shorter edge, centred on the longer one: (1000 - 400) / 2 = 300; for
    // 3x8, (8 - 3) / 2 = 2 with integer division.
    QCOMPARE(ItemDelegate::centreSquare(QSize(1000, 400)), QRect(300, 0, 400, 400));
    QCOMPARE(ItemDelegate::centreSquare(QSize(3, 8)), QRect(0, 2, 3, 3));

    // Red bands left and right, green in the middle square.
    QImage picture(1000, 400, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The green square is exactly the centre square computed above, so a correct crop shows no red
    // at all.
    QPainter(&picture).fillRect(300, 0, 400, 400, Qt::green);
    ImageLibraryModel model;
    model.setPaths({"/a/wide.png"});
    model.setPreview(picture, "/a/wide.png");
    QImage cell(200, 200, QImage::Format_RGB32);
    // Black marks pixels the delegate never painted.
    cell.fill(Qt::black);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    ItemDelegate().paint(&painter, option, model.index(0));
    painter.end();
    QVERIFY(shows(cell, Qt::green));
    QVERIFY(!shows(cell, Qt::red));
    // The inner margin of the theme stays free.
    const int inset = m_style.metric(Style::MT_Library_ThumbnailInset);
    // The column just left of the inset stays black, and two pixels inside it the scaled picture
    // is already green.
    QCOMPARE(cell.pixelColor(inset - 1, 100), QColor(Qt::black));
    QVERIFY(near(cell.pixelColor(inset + 2, 100), Qt::green));
}

void TestSelectImageWidget::cellWithoutPreview_data()
{
    QTest::addColumn<bool>("failed");

    QTest::newRow("on its way") << false;
    QTest::newRow("failed") << true;
}

void TestSelectImageWidget::cellWithoutPreview()
{
    QFETCH(bool, failed);

    ImageLibraryModel model;
    model.setPaths({"/a/missing.png"});
    if (failed)
        model.setPreview(QImage(), "/a/missing.png");
    QImage cell(200, 200, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    // Selected, so both cases draw the accent line checked below.
    option.state |= QStyle::State_Selected;
    ItemDelegate().paint(&painter, option, model.index(0));
    painter.end();
    // A failed preview shows the fallback's grey lines; one on its way a plain tile instead.
    QCOMPARE(shows(cell, QColor(0x9a, 0x9a, 0x9a)), failed);
    // The centre pixel is the plain control base colour only while the preview is on its way.
    QCOMPARE(cell.pixelColor(100, 100) == m_style.color(Style::CL_Control_Base), !failed);
    QVERIFY(shows(cell, m_style.color(Style::CL_Accent_Line)));
}

// The class is declared in this .cpp with Q_OBJECT, so moc's output for this file is included at
// the end.
LUMOGRAPH_TEST_MAIN(TestSelectImageWidget)
#include "tst_selectimagewidget.moc"

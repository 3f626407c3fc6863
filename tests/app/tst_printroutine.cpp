/*
 * Tests printing in three ways. PrintRoutine paints a picture onto a plain 1100 × 800 image, where
 * the bounding box of the non-white pixels is compared with the expected placement.
 * PrintRoutine::ofFile writes PDFs, whose bytes are searched for the page count and the embedded
 * image's size. Ui's print commands bring up a print preview. For those, closePreviewWhenShown
 * arms a polling timer before the call; the timer records what the dialog showed into a
 * SeenPreview, then rejects the dialog so the call can finish.
 */
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/printroutine.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

namespace {

const QColor pictureColor(200, 30, 40);

QImage solidPicture(const QSize &size, const QColor &color = pictureColor)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// The bounding box of the pixels that are not white.
QRect paintedRect(const QImage &page)
{
    // Grows a box by each pixel that is not white, so an empty page gives a null QRect that
    // compares near to the expected QRect() of the blank row.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            // Rebuilding the colour with qRgb sets alpha to opaque, so only red, green and blue
            // decide whether a pixel counts as white.
            if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool nearlyEqual(const QRect &a, const QRect &b)
{
    // Allows one pixel on each edge for rounding when the picture is scaled, for example the 262.5
    // top of the wide row.
    return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
           qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
}

int countOf(const QByteArray &haystack, const QByteArray &needle)
{
    int count = 0;
    // Searches again from one past each match, so overlapping matches are also counted.
    for (int at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        ++count;
    return count;
}

// What a print preview showed, recorded before it was closed.
struct SeenPreview
{
    // Stays false when no preview was caught, which printDocument checks first.
    bool shown = false;
    QString title;
    QSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
    QImage picture;
};

// Closes the next print preview once it has drawn its page.
void closePreviewWhenShown(SeenPreview *seen)
{
    // The timer has no parent and polls every 10 ms until a preview appears. It stops and deletes
    // itself only then, so in printDocument one arming lasts past the first call, which shows
    // nothing, and catches the second.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QPrintPreviewDialog *dialog = nullptr;
        // Of several visible previews, the last one listed is taken.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<QPrintPreviewDialog *>(window))
                dialog = static_cast<QPrintPreviewDialog *>(window);
        }
        auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
        // Waits until the preview has laid out its pages and the dialog is on screen, so the
        // grabbed picture shows the page rather than an empty frame.
        if (!preview || preview->pageCount() == 0 || !QTest::qWaitForWindowExposed(dialog))
            return;
        poll->stop();
        poll->deleteLater();
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->size = dialog->size();
        seen->orientation = dialog->printer()->pageLayout().orientation();
        seen->pages = preview->pageCount();
        seen->picture = dialog->grab().toImage();
        // Rejecting the dialog closes it without printing, which lets the print call return.
        dialog->reject();
    });
    poll->start();
}

// Whether the picture shows a patch of the colour: the preview draws the page scaled down.
bool showsColor(const QImage &picture, const QColor &color)
{
    int matching = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            // A tolerance under 8 per channel allows for scaling, and more than 100 matching
            // pixels are needed, so a few stray edge pixels do not count as a patch.
            if (qAbs(pixel.red() - color.red()) < 8 && qAbs(pixel.green() - color.green()) < 8 &&
                qAbs(pixel.blue() - color.blue()) < 8)
                ++matching;
        }
    }
    return matching > 100;
}

} // namespace

class TestPrintRoutine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void placement_data();
    void placement();
    void filesOnPdf_data();
    void filesOnPdf();
    void printFile();
    void printDocument();

private:
    QTemporaryDir m_dir;
    // A 1000 × 2000 picture in the temporary folder, written once for printFile.
    QString m_portraitPath;
};

void TestPrintRoutine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_portraitPath = m_dir.filePath(QStringLiteral("portrait.png"));
    QVERIFY(solidPicture({1000, 2000}).save(m_portraitPath));
}

void TestPrintRoutine::placement_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("expected");

    // On a landscape page of 1100 x 800 pixels.
    QTest::newRow("portrait: full height, centred across")
            << QSize(1000, 2000) << QRect(350, 0, 400, 800);
    // 10 × 10 is scaled up by 80 to 800 × 800 and sits at (1100 − 800) ÷ 2 = 150.
    QTest::newRow("tiny: scaled up to the full height") << QSize(10, 10) << QRect(150, 0, 800, 800);
    QTest::newRow("wide: full width, centred down")
            << QSize(4000, 1000) << QRect(0, 262, 1100, 275);
    QTest::newRow("same shape: the whole page") << QSize(11, 8) << QRect(0, 0, 1100, 800);
    // Scaled to no width at all, it would vanish.
    QTest::newRow("sliver: one pixel wide") << QSize(1, 10000) << QRect(549, 0, 1, 800);
    QTest::newRow("none: blank page") << QSize() << QRect();
}

void TestPrintRoutine::placement()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, expected);
    QImage page(1100, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    const QImage picture = pictureSize.isValid() ? solidPicture(pictureSize) : QImage();
    // The picture is captured by value, so the function hands the same image to the routine each
    // time it is called.
    PrintRoutine([picture] { return picture; }).paint(&page);
    const QRect painted = paintedRect(page);
    QVERIFY2(nearlyEqual(painted, expected), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(painted.x())
                                                                .arg(painted.y())
                                                                .arg(painted.width())
                                                                .arg(painted.height())));
    // Checks the exact colour at the centre, not just that something non-white was drawn.
    if (expected.isValid())
        QCOMPARE(page.pixelColor(expected.center()), pictureColor);
}

void TestPrintRoutine::filesOnPdf_data()
{
    QTest::addColumn<QString>("path");
    // The picture embedded in the page as it was read; invalid: a blank page.
    QTest::addColumn<QSize>("embedded");

    const auto write = [this](const char *name, const QSize &size) {
        const QString path = m_dir.filePath(QLatin1String(name));
        // The result of save is not checked; a row whose file fails to save shows up later as a
        // wrong embedded size.
        solidPicture(size).save(path);
        return path;
    };
    QTest::newRow("10 x 10") << write("small.png", {10, 10}) << QSize(10, 10);
    QTest::newRow("1 x 10000") << write("sliver.png", {1, 10000}) << QSize(1, 10000);
    // Turned the way the camera held it.
    QTest::newRow("stored on its side")
            << TestEnvironment::dataPath("orientation-6.jpg") << QSize(64, 48);
    QTest::newRow("huge declared size")
            << TestEnvironment::dataPath("huge-declared-size.png") << QSize();
    QTest::newRow("not a picture") << TestEnvironment::dataPath("not-a-picture.png") << QSize();
    QTest::newRow("a folder") << m_dir.path() << QSize();
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.png")) << QSize();
}

void TestPrintRoutine::filesOnPdf()
{
    QFETCH(QString, path);
    QFETCH(QSize, embedded);
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    // Removes the previous row's PDF, so a row that writes nothing cannot pass on its bytes.
    QFile::remove(pdf);
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        PrintRoutine::ofFile(path).paint(&printer);
    }
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The newline sets a single page object apart from "/Type /Pages", and exactly one page is
    // expected even for the blank rows.
    QCOMPARE(countOf(bytes, "/Type /Page\n"), 1);
    // One embedded image when the file was read, none for the blank rows; its /Width and /Height
    // must be the picture's own size, not the page size.
    QCOMPARE(countOf(bytes, "/Subtype /Image"), embedded.isValid() ? 1 : 0);
    if (embedded.isValid()) {
        QVERIFY(bytes.contains("/Width " + QByteArray::number(embedded.width()) + '\n'));
        QVERIFY(bytes.contains("/Height " + QByteArray::number(embedded.height()) + '\n'));
    }
}

void TestPrintRoutine::printFile()
{
    Ui ui;
    SeenPreview seen;
    // Armed before the call, because seen is checked straight after it and must already hold the
    // closed preview.
    closePreviewWhenShown(&seen);
    ui.printFile(m_portraitPath);
    QVERIFY(seen.shown);
    // The path follows the title text directly, with nothing between them.
    QCOMPARE(seen.title, QStringLiteral("Print Preview") + m_portraitPath);
    QCOMPARE(seen.size, QSize(800, 600));
    QCOMPARE(seen.orientation, QPageLayout::Landscape);
    QCOMPARE(seen.pages, 1);
    QVERIFY(showsColor(seen.picture, pictureColor));
    saveScreenshot(seen.picture, QStringLiteral("print-preview-file"));
}

void TestPrintRoutine::printDocument()
{
    Ui ui;
    SeenPreview seen;
    // Without an open picture there is nothing to print.
    closePreviewWhenShown(&seen);
    ui.printDocument();
    QVERIFY(!seen.shown);

    WorkplaceView view;
    // A fresh document with a render engine on a local view, then a project from an image in
    // memory; the path only names it and is never read from disk.
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(&view);
    const QColor green(30, 180, 60);
    document->createProject(QStringLiteral("/pics/holiday.png"), solidPicture({300, 200}, green),
                            false);
    ui.printDocument();
    // The document goes while its view lives.
    Application::instance()->createDocument();
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Print Preview/pics/holiday.png"));
    QCOMPARE(seen.pages, 1);
    QVERIFY(showsColor(seen.picture, green));
    saveScreenshot(seen.picture, QStringLiteral("print-preview-document"));
}

LUMOGRAPH_TEST_MAIN_APP(TestPrintRoutine, Application)

#include "tst_printroutine.moc"

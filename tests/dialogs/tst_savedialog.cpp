/*
 * Runs the save dialog against a picture opened as the application's document and checks what it
 * shows and what it writes. That covers the folder, name, type and quality taken from the
 * document's path, the preview file it caches, the size estimate from its background worker, and
 * the outcome of a save. Each case gets a fresh output folder from init, and cleanup waits for
 * pooled encodes so none spills into the next case. Saving cases run the dialog with exec and act
 * from a zero-delay timer, while OverDialogAnswers polls for the format advice and message boxes
 * that open over it and answers them as the data row says.
 */
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/filesizelimit.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

#include "app/application.h"
#include "app/ui.h"
#include "canvas/workplaceview.h"
#include "core/settingsprovider.h"
#include "core/utils.h"
#include "dialogs/savedialog.h"
#include "dialogs/workersize.h"
#include "document/document.h"
#include "orbapplication.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"

namespace {

// A gradient under 40 outlined ellipses: a picture with both smooth and sharp detail, the same for
// any given size.
QImage photoLike(const QSize &size, bool transparentCorner = false)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 80, 160));
    gradient.setColorAt(1, QColor(230, 180, 40));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(250, 250, 250));
    for (int index = 0; index < 40; ++index)
        painter.drawEllipse(QPoint((index * 37) % size.width(), (index * 53) % size.height()),
                            size.width() / 20 + 1, size.height() / 30 + 1);
    if (transparentCorner) {
        // Source mode writes the half-transparent pixel as it is; the default SourceOver would
        // blend it onto the opaque gradient and leave it opaque.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, 1, 1, QColor(0, 0, 0, 128));
    }
    return image;
}

QImage noisy(const QSize &size, bool transparentCorner)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Seed 7 gives the same noise on each run; noise compresses badly, so its PNG stays large.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000;
    }
    if (transparentCorner)
        image.setPixel(0, 0, qRgba(0, 0, 0, 128));
    return image;
}

qint64 encodedSize(const QImage &image, const QByteArray &format, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Encodes into memory and returns the byte count, the number the size label is expected to
    // show formatted.
    image.save(&buffer, format.constData(), quality);
    return buffer.size();
}

QString previewFile(const QString &extension)
{
    // The preview file the dialog caches for that extension under the application's data folder.
    return OrbApplication::dataFilePath(QStringLiteral("documents/imagecache/savePreview.") +
                                        extension);
}

// Answers every window that shows over the save dialog while it runs, and notes what showed:
// "recommend" for the format advice, "question" for the overwrite question, "error" for a box
// with one button.
class OverDialogAnswers : public QObject
{
public:
    // Polling starts at once, every 10 ms, and ends when the object is destroyed with its timer.
    OverDialogAnswers(int recommendAnswer, int overwriteAnswer)
        : m_recommendAnswer(recommendAnswer)
        , m_overwriteAnswer(overwriteAnswer)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start(10);
    }

    // The kinds of window answered, in the order they showed, for comparison whole with a row's
    // expectation.
    QStringList seen;

private:
    void answer()
    {
        // The format advice is looked for first, and a tick that answers it returns, so each tick
        // answers at most one window.
        auto *recommend = qobject_cast<OrbDialog *>(shownWindow("RecommendFormatDialog"));
        if (recommend && QTest::qWaitForWindowExposed(recommend)) {
            seen << QStringLiteral("recommend");
            finish(recommend, m_recommendAnswer);
            return;
        }
        auto *box = qobject_cast<OrbDialog *>(shownWindow("OrbMessageBox"));
        if (box && QTest::qWaitForWindowExposed(box)) {
            // A box that has a button 2 is taken as the overwrite question; any other box is an
            // error and gets button 1.
            const bool question = box->button(2);
            seen << (question ? QStringLiteral("question") : QStringLiteral("error"));
            finish(box, question ? m_overwriteAnswer : 1);
        }
    }
    static void finish(OrbDialog *dialog, int answer)
    {
        // Answer 0 closes the window without a button; any other answer clicks that footer button.
        if (answer == 0)
            dialog->close();
        else
            emit footerButton(dialog, answer)->clicked();
    }

    QTimer m_poll;
    // The answer given to the format advice: 0 closes it, otherwise the footer button with that
    // number.
    int m_recommendAnswer;
    // The answer given to the overwrite question, in the same form.
    int m_overwriteAnswer;
};

} // namespace

class TestSaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void takesFolderNameAndTypeFromThePath_data();
    void takesFolderNameAndTypeFromThePath();
    void previewFileFollowsTypeAndShape_data();
    void previewFileFollowsTypeAndShape();
    void qualityIsKeptWhileAnotherTypeShows();
    void sizeTextShowsTheLastChoice_data();
    void sizeTextShowsTheLastChoice();
    void lateEstimateLeavesTheText_data();
    void lateEstimateLeavesTheText();
    void closingWaitsForTheRunningEstimate();

    void saveEndsOnlyWhenWritten_data();
    void saveEndsOnlyWhenWritten();
    void chosenFolderIsWhereSaveWrites();
    void withoutPictureSaveWritesNothing();
    void launcherRunsOverTheMainWindow();
    void screenshots();

private:
    // Opens the picture as the application's document under the path.
    Document *openPicture(const QString &path, const QImage &picture, bool temporary = false);
    QString outPath(const QString &name) const { return m_out + QLatin1Char('/') + name; }

    std::unique_ptr<DialogTestSetup> m_setup;
    std::unique_ptr<WorkplaceView> m_view;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
};

void TestSaveDialog::initTestCase()
{
    // One setup and one view serve every case; each opened document's render engine is tied to
    // that view.
    m_setup = std::make_unique<DialogTestSetup>();
    m_view = std::make_unique<WorkplaceView>();
}

void TestSaveDialog::init()
{
    // A new temporary folder for each case, with "out" inside it as the folder the dialog saves
    // into.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_out = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(m_out));
}

void TestSaveDialog::cleanup()
{
    // Every case starts without a picture.
    QFile::setPermissions(m_out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Gives the owner write access back after the read-only row, so the temporary folder can be
    // removed, then waits up to a minute for estimates still encoding on the global pool so none
    // runs into the next case.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
}

Document *TestSaveDialog::openPicture(const QString &path, const QImage &picture, bool temporary)
{
    // Each call adds a new document to the application; the render engine is created before the
    // project that is built from the picture under the path.
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(m_view.get());
    document->createProject(path, picture, temporary);
    return document;
}

void TestSaveDialog::takesFolderNameAndTypeFromThePath_data()
{
    // Columns: the document's path, then the folder, name and type the dialog should show, and
    // whether it logs an unknown format.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("unknownType");

    // A document in the system temporary folder is offered the user's pictures folder instead.
    const QString pictures = QDir::homePath() + QStringLiteral("/Pictures/Marlow Lumograph");
    QTest::newRow("jpeg in capitals") << "/x/Holiday.JPEG"
                                      << "/x"
                                      << "Holiday" << QByteArray("JPEG") << false;
    // The name ends at the first dot, while the type comes from the last suffix.
    QTest::newRow("two dots") << "/x/photo.tar.png"
                              << "/x"
                              << "photo" << QByteArray("PNG") << false;
    QTest::newRow("format word before the suffix") << "/x/bmp_jpeg_scan.png"
                                                   << "/x"
                                                   << "bmp_jpeg_scan" << QByteArray("PNG") << false;
    // .DIB reads as BMP.
    QTest::newRow("other bitmap suffix") << "/x/scan.DIB"
                                         << "/x"
                                         << "scan" << QByteArray("BMP") << false;
    // An unknown suffix falls back to PNG and logs "No such format".
    QTest::newRow("suffix longer than a format") << "/x/shot.pngx"
                                                 << "/x"
                                                 << "shot" << QByteArray("PNG") << true;
    QTest::newRow("no suffix, format name") << "/x/jpeg"
                                            << "/x"
                                            << "jpeg" << QByteArray("PNG") << true;
    // .jpe still reads as JPEG.
    QTest::newRow("system temporary folder") << QDir::tempPath() + QStringLiteral("/clip.jpe")
                                             << pictures << "clip" << QByteArray("JPEG") << false;
}

void TestSaveDialog::takesFolderNameAndTypeFromThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    QFETCH(bool, unknownType);
    openPicture(path, photoLike(QSize(40, 30)));

    // Started before the dialog, so warnings logged while it is built are caught.
    MessageCapture log;
    SaveDialog dialog;
    dialog.translateUi();

    QCOMPARE(log.contains(QtWarningMsg, QStringLiteral("No such format")), unknownType);
    QCOMPARE(dialog.findChild<OrbButton *>("folderButton")->text(), folder);
    QCOMPARE(dialog.findChild<OrbLineEdit *>("nameEdit")->text(), name);
    auto *typeBox = dialog.findChild<OrbComboBox *>("typeBox");
    QCOMPARE(typeBox->currentData().toByteArray(), type);
    QCOMPARE(typeBox->text(), QString::fromLatin1(type));
    // JPEG shows the extension .jpg; other types show their lower-cased name.
    const QString extension = type == "JPEG" ? QStringLiteral("jpg") : type.toLower();
    QCOMPARE(dialog.findChild<OrbIconLabel *>("extensionLabel")->text(),
             QLatin1Char('.') + extension);
    auto *qualityBox = dialog.findChild<OrbComboBox *>("qualityBox");
    // Quality is enabled only for JPEG, yet set to 85, shown as High, for every type.
    QCOMPARE(qualityBox->isEnabled(), type == "JPEG");
    QCOMPARE(qualityBox->currentData().toInt(), 85);
    QCOMPARE(qualityBox->text(), QStringLiteral("High"));
    QCOMPARE(dialog.findChild<OrbLabel *>("resolutionValue")->text(), QStringLiteral("40x30 px"));
}

void TestSaveDialog::previewFileFollowsTypeAndShape_data()
{
    // Columns: picture size, file suffix, and the size the cached preview must have.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("preview");

    // Previews are 1024 wide unless that would pass 4096 high: 2048x1000 halves to 1024x500.
    QTest::newRow("wide") << QSize(2048, 1000) << "png" << QSize(1024, 500);
    // 3x2 scaled to 1024 wide is 682.67 high, rounded up to 683.
    QTest::newRow("tiny, rounded up") << QSize(3, 2) << "jpg" << QSize(1024, 683);
    QTest::newRow("bitmap") << QSize(300, 200) << "bmp" << QSize(1024, 683);
    // 10x5000 at 1024 wide would be 512000 high; fitted to 4096 high instead, 10 * 4096 / 5000 =
    // 8.19 gives 8 wide.
    QTest::newRow("thin: fitted, not 2 GB") << QSize(10, 5000) << "png" << QSize(8, 4096);
    // 1x10000 at 4096 high would be 0.41 wide and keeps one column.
    QTest::newRow("one pixel wide") << QSize(1, 10000) << "jpg" << QSize(1, 4096);
    // 256x1024 scaled by 4 meets both limits exactly: 1024x4096.
    QTest::newRow("as tall as allowed") << QSize(256, 1024) << "png" << QSize(1024, 4096);
}

void TestSaveDialog::previewFileFollowsTypeAndShape()
{
    QFETCH(QSize, picture);
    QFETCH(QString, suffix);
    QFETCH(QSize, preview);
    // Removed first, so the file read below can only be one this dialog wrote.
    QFile::remove(previewFile(suffix));
    openPicture(m_dir->filePath(QStringLiteral("picture.") + suffix), photoLike(picture));

    SaveDialog dialog;

    QImageReader reader(previewFile(suffix));
    QCOMPARE(reader.size(), preview);
    // QImageReader names the JPEG format "jpeg".
    QCOMPARE(reader.format(),
             suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1());
    QCOMPARE(dialog.findChild<OrbLabel *>("resolutionValue")->text(),
             QStringLiteral("%1x%2 px").arg(picture.width()).arg(picture.height()));
}

void TestSaveDialog::qualityIsKeptWhileAnotherTypeShows()
{
    openPicture(m_dir->filePath(QStringLiteral("a.jpg")), photoLike(QSize(64, 48)));
    SaveDialog dialog;
    auto *typeBox = dialog.findChild<OrbComboBox *>("typeBox");
    auto *qualityBox = dialog.findChild<OrbComboBox *>("qualityBox");
    QVERIFY(qualityBox->isEnabled());

    // A low quality is set while JPEG shows, then the type goes to PNG and back; quality stays
    // disabled but remembered in between.
    qualityBox->setCurrentData(10);
    typeBox->setCurrentData(QVariant(QByteArray("PNG")));
    QVERIFY(!qualityBox->isEnabled());
    QCOMPARE(qualityBox->currentData().toInt(), 10);

    typeBox->setCurrentData(QVariant(QByteArray("JPEG")));
    QVERIFY(qualityBox->isEnabled());
    QCOMPARE(qualityBox->currentData().toInt(), 10);
    // Back on JPEG, the extension shows .jpg again.
    QCOMPARE(dialog.findChild<OrbIconLabel *>("extensionLabel")->text(), QStringLiteral(".jpg"));
}

void TestSaveDialog::sizeTextShowsTheLastChoice_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::newRow("small") << QSize(640, 480);
    // 48 MP runs in bench_savedialog; here the size only has to keep encodes running meanwhile.
    QTest::newRow("24 megapixels") << QSize(6000, 4000);
}

void TestSaveDialog::sizeTextShowsTheLastChoice()
{
    QFETCH(QSize, picture);
    Document *document = openPicture(m_dir->filePath(QStringLiteral("a.jpg")), photoLike(picture));
    // The same rendering the dialog encodes, used to work out the text expected.
    const QImage image = document->renderToPixmap(QRectF()).toImage();
    SaveDialog dialog;
    auto *worker = dialog.findChild<Util::WorkerSize *>();
    QVERIFY(worker);
    // Each valueChanged is one finished estimate carrying size, format and quality.
    QSignalSpy estimates(worker, &Util::WorkerSize::valueChanged);
    auto *typeBox = dialog.findChild<OrbComboBox *>("typeBox");

    // Five quick changes: at most the first estimate and the one for the last choice encode.
    for (const char *type : {"PNG", "BMP", "JPEG", "PNG", "JPEG"})
        typeBox->setCurrentData(QVariant(QByteArray(type)));
    // Quality 50 comes after the types, so the last choice is JPEG at 50.
    dialog.findChild<OrbComboBox *>("qualityBox")->setCurrentData(50);

    const QString expected = formatDataSize(encodedSize(image, "jpg", 50), 2);
    auto *size = dialog.findChild<OrbLabel *>("sizeValue");
    // Up to a minute for the 24-megapixel encode to finish and show.
    QTRY_COMPARE_WITH_TIMEOUT(size->text(), expected, 60000);
    QTRY_VERIFY(!worker->isBusy());
    // At most two finished estimates, and the last one is for quality 50.
    QVERIFY2(estimates.size() <= 2, QByteArray::number(estimates.size()));
    QCOMPARE(estimates.last().at(2).toInt(), 50);
}

void TestSaveDialog::lateEstimateLeavesTheText_data()
{
    // Columns: format and quality of a late estimate, and whether its size must show.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("shown");
    // A late estimate shows only when its format and quality both match the current choice, png at
    // the default 85; a quality mismatch hides it even for png.
    QTest::newRow("current choice") << QByteArray("png") << 85 << true;
    QTest::newRow("earlier type") << QByteArray("jpg") << 85 << false;
    QTest::newRow("earlier quality") << QByteArray("png") << 10 << false;
}

void TestSaveDialog::lateEstimateLeavesTheText()
{
    QFETCH(QByteArray, format);
    QFETCH(int, quality);
    QFETCH(bool, shown);
    openPicture(m_dir->filePath(QStringLiteral("a.png")), photoLike(QSize(64, 48)));
    SaveDialog dialog;
    auto *worker = dialog.findChild<Util::WorkerSize *>();
    auto *size = dialog.findChild<OrbLabel *>("sizeValue");
    // Wait for the dialog's own estimate to show and the worker to go idle, so nothing overwrites
    // the value emitted next.
    QTRY_VERIFY(!size->text().isEmpty());
    QTRY_VERIFY(!worker->isBusy());
    const QString before = size->text();

    emit worker->valueChanged(123456789, format, quality);

    QCOMPARE(size->text(), shown ? formatDataSize(123456789, 2) : before);
}

void TestSaveDialog::closingWaitsForTheRunningEstimate()
{
    // A 3000x2000 picture keeps the worker busy when the close arrives.
    openPicture(m_dir->filePath(QStringLiteral("big.png")), photoLike(QSize(3000, 2000)));
    auto *dialog = new SaveDialog;
    dialog->translateUi();
    auto *worker = dialog->findChild<Util::WorkerSize *>();
    QVERIFY(worker->isBusy());
    QPointer<SaveDialog> guard(dialog);
    // Queued, so the close runs once exec's event loop is running.
    QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });

    // exec returns 0 on a close, and the QPointer going null shows the dialog deleted itself.
    QCOMPARE(dialog->exec(), 0);
    QVERIFY(!guard);

    // Gone, with nothing left encoding for it: the encode takes a good part of a second, the
    // pool thread's return after it microseconds.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(100));
}

void TestSaveDialog::saveEndsOnlyWhenWritten_data()
{
    // Columns: picture transparency, whether the document is a temporary file, the type chosen and
    // the name typed, a file or folder already in the way, a change to the output folder, and the
    // key pressed (0 for a click on footer button 2).
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("folderChange");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("recommendAnswer");
    // Then the answers OverDialogAnswers gives, the windows expected over the dialog, and the file
    // expected, empty when the dialog must stay open.
    QTest::addColumn<int>("overwriteAnswer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("written");

    const QStringList none;
    const QStringList recommend{QStringLiteral("recommend")};
    const QStringList question{QStringLiteral("question")};
    const QStringList error{QStringLiteral("error")};
    const int click = 0;

    // Noise is opaque unless transparent is set, so JPEG brings no advice.
    QTest::newRow("opaque ARGB as JPEG: no advice")
            << false << false << QByteArray("JPEG") << "photo" << QString() << QString() << click
            << 0 << 0 << none << "photo.jpg";
    // Answer 2 to the advice saves as PNG under the same name; answer 1 in the next row keeps BMP.
    QTest::newRow("transparent as JPEG, PNG chosen")
            << true << false << QByteArray("JPEG") << "photo" << QString() << QString() << click
            << 2 << 0 << recommend << "photo.png";
    QTest::newRow("transparent as BMP, kept")
            << true << false << QByteArray("BMP") << "photo" << QString() << QString() << click << 1
            << 0 << recommend << "photo.bmp";
    // Closing the advice cancels the save.
    QTest::newRow("advice closed") << true << false << QByteArray("JPEG") << "photo" << QString()
                                   << QString() << click << 0 << 0 << recommend << QString();
    QTest::newRow("transparent as PNG: no advice")
            << true << false << QByteArray("PNG") << "photo" << QString() << QString() << click << 0
            << 0 << none << "photo.png";
    // Overwrite answer 1 keeps the old file; answer 2 in the next row replaces it.
    QTest::newRow("existing file, kept")
            << false << false << QByteArray("PNG") << "photo"
            << "photo.png" << QString() << click << 0 << 1 << question << QString();
    QTest::newRow("existing file, overwritten")
            << false << false << QByteArray("PNG") << "photo"
            << "photo.png" << QString() << click << 0 << 2 << question << "photo.png";
    // An empty name is replaced by image_ and today's date.
    QTest::newRow("empty name: the placeholder")
            << false << false << QByteArray("PNG") << QString() << QString() << QString() << click
            << 0 << 0 << none
            << QStringLiteral("image_%1.png")
                       .arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")));
    QTest::newRow("Return key") << false << false << QByteArray("PNG") << "photo" << QString()
                                << QString() << int(Qt::Key_Return) << 0 << 0 << none
                                << "photo.png";
    QTest::newRow("Enter key") << false << false << QByteArray("BMP") << "photo" << QString()
                               << QString() << int(Qt::Key_Enter) << 0 << 0 << none << "photo.bmp";
    // A folder bearing the target's name: an error, and nothing written.
    QTest::newRow("target is a folder")
            << false << false << QByteArray("PNG") << "photo"
            << "photo.png/" << QString() << click << 0 << 0 << error << QString();
    // 255 characters plus ".png" pass the 255-byte limit common file systems put on a name, so the
    // write fails.
    QTest::newRow("255-character name")
            << false << false << QByteArray("PNG") << QString(255, 'n') << QString() << QString()
            << click << 0 << 0 << error << QString();
    // The output folder is removed after the dialog opens; the save still ends with photo.png in a
    // folder made again.
    QTest::newRow("folder removed meanwhile")
            << false << false << QByteArray("PNG") << "photo" << QString() << "removed" << click
            << 0 << 0 << none << "photo.png";
    QTest::newRow("read-only folder") << false << false << QByteArray("PNG") << "photo" << QString()
                                      << "read-only" << click << 0 << 0 << error << QString();
    // Saving over the document's own temporary file asks no question.
    QTest::newRow("own hidden file: no question")
            << false << true << QByteArray("PNG") << "photo"
            << "photo.png" << QString() << click << 0 << 0 << none << "photo.png";
    // The write is cut off by the size limit after the overwrite is agreed; the error shows and
    // the old bytes must remain.
    QTest::newRow("disk full, old file kept")
            << false << false << QByteArray("PNG") << "photo"
            << "photo.png"
            << "full" << click << 0 << 2 << (question + error) << QString();
}

void TestSaveDialog::saveEndsOnlyWhenWritten()
{
    QFETCH(bool, transparent);
    QFETCH(bool, temporary);
    QFETCH(QByteArray, type);
    QFETCH(QString, name);
    QFETCH(QString, existing);
    QFETCH(QString, folderChange);
    QFETCH(int, key);
    QFETCH(int, recommendAnswer);
    QFETCH(int, overwriteAnswer);
    QFETCH(QStringList, shown);
    QFETCH(QString, written);

    // A trailing slash names a folder to create in the way, not a file to fill.
    const bool existingFile = !existing.isEmpty() && !existing.endsWith(QLatin1Char('/'));
    const QByteArray oldBytes("old picture bytes");
    if (existingFile) {
        QFile old(outPath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(oldBytes);
    } else if (!existing.isEmpty()) {
        QVERIFY(QDir(m_out).mkdir(existing));
    }
    // Noise: its PNG outgrows the file's write buffer, so a failing disk is met while writing.
    const QSize pictureSize(200, 150);
    // A temporary document sits at the existing file itself, which is what the own-file row saves
    // over.
    const QString source =
            temporary ? outPath(existing)
                      : outPath(QStringLiteral("source.") + QString::fromLatin1(type).toLower());
    openPicture(source, noisy(pictureSize, transparent), temporary);

    // Skipped before the dialog exists, so nothing is left open.
    if (folderChange == QLatin1String("read-only") && ::geteuid() == 0)
        QSKIP("root writes into read-only folders; the full-disk row covers a failed write");
    auto *dialog = new SaveDialog;
    dialog->translateUi();
    auto *nameEdit = dialog->findChild<OrbLineEdit *>("nameEdit");
    nameEdit->setText(name);
    if (folderChange == QLatin1String("removed")) {
        QVERIFY(QDir(m_out).removeRecursively());
    } else if (folderChange == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(m_out, QFile::ReadOwner | QFile::ExeOwner));
    }
    // The limit is held only around exec and reset right after, so the test's own reads and writes
    // are not cut off.
    std::unique_ptr<FileSizeLimit> limit;
    if (folderChange == QLatin1String("full"))
        limit = std::make_unique<FileSizeLimit>(64);

    // Made before exec, so its polling runs inside the dialog's event loop.
    OverDialogAnswers answers(recommendAnswer, overwriteAnswer);
    bool stayedOpen = false;
    QByteArray typeAfter;
    // Runs once the dialog's loop is up: saves by key or click, then records whether the dialog is
    // still visible, and closes a dialog left open so exec can return.
    QTimer::singleShot(0, dialog, [&] {
        if (key)
            QTest::keyClick(nameEdit, Qt::Key(key));
        else
            emit footerButton(dialog, 2)->clicked();
        stayedOpen = dialog->isVisible();
        if (stayedOpen) {
            typeAfter = dialog->findChild<OrbComboBox *>("typeBox")->currentData().toByteArray();
            dialog->close();
        }
    });
    const int result = dialog->exec();
    limit.reset();

    QCOMPARE(answers.seen, shown);
    // The dialog stays open exactly when nothing was to be written.
    QCOMPARE(stayedOpen, written.isEmpty());
    // The type shown stays the user's, whatever the advice chose for one save.
    if (stayedOpen)
        QCOMPARE(typeAfter, type);
    // exec returns 2 after a save and 0 when closed.
    QCOMPARE(result, written.isEmpty() ? 0 : 2);
    if (!written.isEmpty()) {
        QImageReader reader(outPath(written));
        QCOMPARE(reader.size(), pictureSize);
    } else if (existingFile) {
        QFile old(outPath(existing));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), oldBytes);
    }
    const QStringList names = QDir(m_out).entryList(QDir::Files | QDir::NoDotAndDotDot);
    // The folder holds only the written file, or the untouched old one, or nothing; no partial
    // file survives a failed save.
    QCOMPARE(names, !written.isEmpty() ? QStringList{written}
                    : existingFile     ? QStringList{existing}
                                       : QStringList());
}

void TestSaveDialog::chosenFolderIsWhereSaveWrites()
{
    openPicture(outPath(QStringLiteral("a.png")), photoLike(QSize(32, 24)));
    const QString chosen = m_dir->filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));
    auto *dialog = new SaveDialog;
    dialog->translateUi();
    auto *folderButton = dialog->findChild<OrbButton *>("folderButton");

    QString caption;
    bool dirsOnly = false;
    QTimer poll;
    // Polls for the modal file dialog, records its caption and its folders-only option, then picks
    // the chosen folder and accepts.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fileDialog)
            return;
        caption = fileDialog->windowTitle();
        dirsOnly = fileDialog->testOption(QFileDialog::ShowDirsOnly);
        fileDialog->setDirectory(chosen);
        acceptFileDialog(fileDialog, chosen);
    });
    poll.start(10);
    // whileModal runs these steps while the save dialog is modal.
    whileModal(dialog, [&] {
        emit folderButton->clicked();
        poll.stop();
        // The chosen folder shows as the button's text, and as its tooltip with the line breaks
        // removed.
        QCOMPARE(folderButton->text(), chosen);
        // A long path wraps onto lines of its tooltip.
        QCOMPARE(shownText(folderButton->toolTip()).remove(QLatin1Char('\n')), chosen);
        emit footerButton(dialog, 2)->clicked();
    });

    const int result = dialog->exec();
    // A failed check inside the lambda returns only from the lambda, so the test stops here
    // instead.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(result, 2);
    QCOMPARE(caption, QStringLiteral("Select folder to save image"));
    QVERIFY(dirsOnly);
    // The save wrote a.png into the chosen folder, not into out.
    QVERIFY(QFileInfo::exists(chosen + QStringLiteral("/a.png")));
}

void TestSaveDialog::withoutPictureSaveWritesNothing()
{
    // A document without a scene renders nothing.
    Application::instance()->createDocument()->setFilePath(outPath(QStringLiteral("a.png")));
    auto *dialog = new SaveDialog;
    dialog->translateUi();
    // With nothing rendered, the resolution reads 0x0 px.
    QCOMPARE(dialog->findChild<OrbLabel *>("resolutionValue")->text(), QStringLiteral("0x0 px"));
    bool stayedOpen = false;
    QTimer::singleShot(0, dialog, [&] {
        emit footerButton(dialog, 2)->clicked();
        stayedOpen = dialog->isVisible();
        dialog->close();
    });
    QCOMPARE(dialog->exec(), 0);
    QVERIFY(stayedOpen);
    // The dialog stays open after Save, and the output folder stays empty.
    QVERIFY(QDir(m_out).isEmpty());
}

void TestSaveDialog::launcherRunsOverTheMainWindow()
{
    Ui *ui = Ui::instance();
    QVERIFY(ui);
    // The main window must exist and be shown for the dialog to take it as parent.
    ui->initMainWindow();
    OrbWindow *window = ui->mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openPicture(outPath(QStringLiteral("a.png")), photoLike(QSize(32, 24)));

    QWidget *parent = nullptr;
    QString title;
    // Records the dialog's parent and title as it shows, then answers it with 1, which
    // showSaveDialog returns.
    answerWhenShown(QStringLiteral("SaveDialog"), 1, [&](OrbDialog *dialog) {
        parent = dialog->parentWidget();
        title = dialog->titleBar()->titleLabel()->text();
    });
    QCOMPARE(ui->showSaveDialog(), 1);
    QCOMPARE(parent, window);
    QCOMPARE(title, QStringLiteral("Saving photo"));
    // The dialog goes away after its answer.
    QTRY_VERIFY(!shownWindow(QStringLiteral("SaveDialog")));
    delete ui;
}

void TestSaveDialog::screenshots()
{
    openPicture(outPath(QStringLiteral("Holiday.jpg")), photoLike(QSize(1600, 1000)));
    auto *dialog = new SaveDialog;
    dialog->translateUi();
    whileModal(dialog, [dialog] {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *size = dialog->findChild<OrbLabel *>("sizeValue");
        QTRY_VERIFY(!size->text().isEmpty());
        saveScreenshot(dialog->grab().toImage(), QStringLiteral("savedialog"));
        dialog->close();
    });
    dialog->exec();
    if (QTest::currentTestFailed())
        return;

    // A tall picture with a half-transparent corner; switching to JPEG and saving brings the
    // format advice, grabbed and then closed with answer 0.
    openPicture(outPath(QStringLiteral("tall.png")), photoLike(QSize(200, 3000), true));
    dialog = new SaveDialog;
    dialog->translateUi();
    whileModal(dialog, [dialog] {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        saveScreenshot(dialog->grab().toImage(), QStringLiteral("savedialog_tall"));
        answerWhenShown(QStringLiteral("RecommendFormatDialog"), 0, [](OrbDialog *recommend) {
            saveScreenshot(recommend->grab().toImage(), QStringLiteral("savedialog_advice"));
        });
        dialog->findChild<OrbComboBox *>("typeBox")->setCurrentData(QVariant(QByteArray("JPEG")));
        emit footerButton(dialog, 2)->clicked();
        dialog->close();
    });
    dialog->exec();
}

// Runs the test class under Application, which the documents and main window need.
LUMOGRAPH_TEST_MAIN_APP(TestSaveDialog, Application)
#include "tst_savedialog.moc"

/*
 * Drives the new-image dialog through its widgets. Each test puts a picture, a file link or
 * nothing on the clipboard, or sets a background, then reads the side boxes, lock, remove button,
 * preset box and preview. It then ends the dialog and checks the image written into the result it
 * was handed. The helpers in the anonymous namespace find those widgets by style type or class,
 * build filled or one-bit pictures, and let queued button toggles arrive before a test edits a
 * side. init gives each case a fresh setup and an empty clipboard, so no case sees an earlier
 * case's picture.
 */
#include "support/dialogtestsetup.h"
#include "support/foreignpicture.h"
#include "support/residentmemory.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

#include <sys/stat.h>

#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include "core/resolution.h"
#include "dialogs/newimagedialog.h"
#include "dialogs/preview.h"
#include "orbapplication.h"
#include "widgets/colorselector.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"

namespace {

// The width (0) or height (1) box; the colour dialog has spin boxes of its own.
LMSpinBox *sideBox(QWidget *dialog, int index)
{
    // Keeps, in findChildren order, only the boxes with that style type; value() returns null for
    // an index past the end instead of reading out of range.
    QList<LMSpinBox *> boxes;
    for (LMSpinBox *box : dialog->findChildren<LMSpinBox *>()) {
        if (box->styleType() == 1064)
            boxes << box;
    }
    return boxes.value(index);
}

OrbButton *buttonOfStyle(QWidget *dialog, int styleType)
{
    // Returns the first button with the style type in findChildren order, or null when none has
    // it; callers dereference the result at once, so each style type asked for must be present in
    // the dialog.
    for (OrbButton *button : dialog->findChildren<OrbButton *>()) {
        if (button->styleType() == styleType)
            return button;
    }
    return nullptr;
}

OrbButton *lockButton(QWidget *dialog)
{
    return buttonOfStyle(dialog, 1053);
}

OrbButton *removeButton(QWidget *dialog)
{
    return buttonOfStyle(dialog, 1030);
}

OrbComboBox *presetBox(QWidget *dialog)
{
    // Takes the first OrbComboBox the dialog owns in findChild order as the preset box.
    return dialog->findChild<OrbComboBox *>();
}

QImage picture(const QSize &size, const QColor &color)
{
    // ARGB32 keeps the alpha, so a Qt::transparent fill stays transparent, as the half-transparent
    // background in createHandsOverThePicture needs.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

bool isCheckerboardColour(QRgb pixel)
{
    // An exact match on one of the two checkerboard colours; any blend of a picture over the board
    // fails the check.
    return pixel == qRgb(255, 255, 255) || pixel == qRgb(0xB3, 0xB3, 0xB3);
}

// A one-bit picture whose rows of bytes alternate between the two given, black the zero bits.
QImage oneBitPicture(const QSize &size, const QByteArray &evenRow, const QByteArray &oddRow)
{
    // Format_Mono keeps the leftmost pixel in the highest bit of each byte, and the table maps
    // index 0 to black and 1 to white, so a 0x00 byte is eight black pixels and 0xff eight white.
    QImage image(size, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < size.height(); ++y)
        memcpy(image.scanLine(y), (y % 2 ? oddRow : evenRow).constData(), image.bytesPerLine());
    return image;
}

// Toggles of framework buttons arrive one event-loop turn late.
void deliverToggles()
{
    // Two passes give a late toggle one turn to be posted and one to be handled, so the dialog
    // knows the lock's state before a test edits a side.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestNewImageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheDefaultSizeWithEmptyClipboard();
    void takesTheClipboard_data();
    void takesTheClipboard();
    void judgesAnotherProgramsPictureByItsHeader_data();
    void judgesAnotherProgramsPictureByItsHeader();
    void opensOnALargeOneBitPictureAtOneBit_data();
    void opensOnALargeOneBitPictureAtOneBit();
    void lockKeepsTheRatio();
    void largeBackgroundIsFittedToTheBoxes_data();
    void largeBackgroundIsFittedToTheBoxes();
    void presetSetsSizeAndLocks();
    void createHandsOverThePicture_data();
    void createHandsOverThePicture();
    void cancelLeavesTheResult();
    void unreadableChosenFileKeepsState();
    void narrowRepaintStillDrawsTheCheckerboard();
    void screenshot();

private:
    // Recreated in init and dropped in cleanup, so no dialog state carries from one case into the
    // next.
    std::unique_ptr<DialogTestSetup> m_setup;
    // Holds the files that the clipboard rows link to; it lives as long as the test object, so the
    // paths stay valid while every data row runs.
    QTemporaryDir m_files;
};

void TestNewImageDialog::init()
{
    m_setup = std::make_unique<DialogTestSetup>();
    // The dialog reads the clipboard when it is constructed, so each case that sets nothing must
    // find it empty.
    QGuiApplication::clipboard()->clear();
}

void TestNewImageDialog::cleanup()
{
    m_setup.reset();
}

void TestNewImageDialog::opensOnTheDefaultSizeWithEmptyClipboard()
{
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    // The default is the 1920x1080 preset, with no lock and no background to remove.
    QCOMPARE(presetBox(dialog)->currentData(), QVariant::fromValue(Resolution(1920, 1080)));
    QCOMPARE(sideBox(dialog, 0)->value(), 1920);
    QCOMPARE(sideBox(dialog, 1)->value(), 1080);
    QVERIFY(!lockButton(dialog)->isChecked());
    QVERIFY(removeButton(dialog)->isHidden());

    // Transparent: only the checkerboard shows.
    auto *preview = dialog->findChild<Preview *>();
    const QRect area = preview->pixmapRect();
    // The preview's picture area is 260 pixels wide; with nothing behind it only checkerboard
    // colours show, at its corner and at its centre.
    QCOMPARE(area.width(), 260);
    const QImage shown = preview->grab(area).toImage();
    QVERIFY(isCheckerboardColour(shown.pixel(0, 0)));
    QVERIFY(isCheckerboardColour(shown.pixel(shown.width() / 2, shown.height() / 2)));
    delete dialog;
}

void TestNewImageDialog::takesTheClipboard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QColor>("colour");

    const QSize none;
    const QSize clipImage(800, 600);
    const QSize defaultSize(1920, 1080);
    const QString file = m_files.filePath(QStringLiteral("cat one.png"));
    picture(QSize(30, 20), Qt::red).save(file);
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    const QString fifo = m_files.filePath(QStringLiteral("pipe.png"));
    // A named pipe with a picture's suffix; its row expects the dialog to leave it alone and open
    // on the default size.
    mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);

    // Columns: clipboard text, clipboard image size (invalid for none), the sides expected, and
    // the colour expected at pixel (5,5), where an invalid colour means nothing was taken.
    QTest::newRow("empty") << QString() << none << defaultSize << QColor();
    QTest::newRow("image") << QString() << clipImage << clipImage << blue;
    QTest::newRow("file named") << url << none << QSize(30, 20) << red;
    // A file link outranks an image in the same data: the result is 30x20 red, not 800x600 blue.
    QTest::newRow("file wins over image") << url << clipImage << QSize(30, 20) << red;
    QTest::newRow("raw blank in name") << "file://" + file << none << QSize(30, 20) << red;
    QTest::newRow("plain text") << "just words.png" << none << defaultSize << QColor();
    QTest::newRow("scheme only") << "file:///" << none << defaultSize << QColor();
    // A folder link is not a picture, so the image in the same data is used.
    QTest::newRow("folder") << QUrl::fromLocalFile(m_files.path()).toString() << clipImage
                            << clipImage << blue;
    QTest::newRow("fifo") << QUrl::fromLocalFile(fifo).toString() << none << defaultSize
                          << QColor();
    // A link to a missing file also falls back to the clipboard image.
    QTest::newRow("missing file") << "file:///no/such/file.png" << clipImage << clipImage << blue;
    // A lone high surrogate and control characters: text that is neither a usable link nor a
    // picture.
    QTest::newRow("garbage") << QString(QChar(0xD800)) + "file:///\x01.\x02" << none << defaultSize
                             << QColor();
}

void TestNewImageDialog::takesTheClipboard()
{
    QFETCH(QString, text);
    QFETCH(QSize, image);
    QFETCH(QSize, expected);
    QFETCH(QColor, colour);

    auto *data = new QMimeData;
    // Only the parts the row gives go into the data, so the "empty" row leaves the clipboard with
    // neither text nor image.
    if (!text.isEmpty())
        data->setText(text);
    if (image.isValid())
        data->setImageData(picture(image, Qt::blue));
    // The clipboard takes ownership of the data object.
    QGuiApplication::clipboard()->setMimeData(data);

    QImage result;
    auto *dialog = new NewImageDialog(&result);
    QCOMPARE(QSize(sideBox(dialog, 0)->value(), sideBox(dialog, 1)->value()), expected);
    const bool taken = colour.isValid();
    // The remove button shows exactly when a clipboard picture was taken; a taken picture also
    // sets the preset box to Custom (0) and turns the lock on.
    QCOMPARE(!removeButton(dialog)->isHidden(), taken);
    if (taken) {
        QCOMPARE(presetBox(dialog)->currentData(), QVariant(0));
        QVERIFY(lockButton(dialog)->isChecked());
    }
    // done(2) is the code the tests create with; the result is then sized to the boxes.
    dialog->done(2);
    QCOMPARE(result.size(), expected);
    if (taken)
        QCOMPARE(result.pixelColor(5, 5), colour);
}

void TestNewImageDialog::judgesAnotherProgramsPictureByItsHeader_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<bool>("onlyDecoded");
    QTest::addColumn<QSize>("expected");

    const QByteArray blue = TestPictures::encoded(picture(QSize(40, 30), Qt::blue));
    QTest::newRow("a picture") << blue << false << QSize(40, 30);
    // Pictures whose headers declare sides over the limit are refused, so the dialog opens on its
    // default 1920x1080.
    QTest::newRow("declares 40000 x 40000")
            << TestPictures::pngDeclaring(QSize(40000, 40000)) << false << QSize(1920, 1080);
    QTest::newRow("declares 17000 x 17000")
            << TestPictures::pngDeclaring(QSize(17000, 17000)) << false << QSize(1920, 1080);
    // The same blue picture offered through ForeignPicture::onlyDecoded must not be taken either.
    QTest::newRow("empty, the picture only decoded") << blue << true << QSize(1920, 1080);
}

// Another program's picture arrives encoded: one over the limit is refused on its header, and
// none is decoded whole through the clipboard.
void TestNewImageDialog::judgesAnotherProgramsPictureByItsHeader()
{
    QFETCH(QByteArray, encoded);
    QFETCH(bool, onlyDecoded);
    QFETCH(QSize, expected);
    ForeignPicture *foreign =
            onlyDecoded ? ForeignPicture::onlyDecoded(encoded) : new ForeignPicture(encoded);
    QGuiApplication::clipboard()->setMimeData(foreign);
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    // Every refused row expects 1920x1080, so the remove button is hidden exactly for those rows.
    QCOMPARE(removeButton(dialog)->isHidden(), expected == QSize(1920, 1080));
    dialog->done(2);
    QCOMPARE(result.size(), expected);
    // Zero whole decodes: the size came from the encoded header alone, for taken and refused
    // pictures alike.
    QCOMPARE(foreign->decodes(), 0);
}

void TestNewImageDialog::opensOnALargeOneBitPictureAtOneBit_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<int>("leftGrey");
    QTest::addColumn<int>("rightGrey");

    // The side where a one-bit picture takes 32 MB, and 1 GB at 32 bits a pixel.
    const QSize size(16384, 16384);
    // 16384 / 8 = 2048 bytes a row; the halves row is 1024 zero bytes then 1024 0xff bytes, so the
    // left half is black and the right half white.
    const int rowBytes = size.width() / 8;
    const QByteArray halves = QByteArray(rowBytes / 2, '\x00') + QByteArray(rowBytes / 2, '\xff');
    // The second row alternates two patterns that are bitwise complements, so each pixel differs
    // from its neighbours across and down.
    QTest::newRow("black and white halves")
            << TestPictures::encoded(oneBitPicture(size, halves, halves)) << 0 << 255;
    // Averaged, the finest checkerboard is grey everywhere; picked pixels would be black or white.
    QTest::newRow("checkerboard of single pixels")
            << TestPictures::encoded(oneBitPicture(size, QByteArray(rowBytes, '\x55'),
                                                   QByteArray(rowBytes, '\xaa')))
            << 128 << 128;
}

// Another program's large one-bit picture: the dialog shows it without widening it whole to 32
// bits a pixel, to preview it or for any other reason, and offers it as any other picture.
void TestNewImageDialog::opensOnALargeOneBitPictureAtOneBit()
{
    QFETCH(QByteArray, encoded);
    QFETCH(int, leftGrey);
    QFETCH(int, rightGrey);
    auto *foreign = new ForeignPicture(encoded);
    QGuiApplication::clipboard()->setMimeData(foreign);

    QImage result;
    std::unique_ptr<NewImageDialog> dialog;
    bool exposed = false;
    // peakGrowth runs the lambda and reports how far resident memory peaked above where it
    // started, negative when unavailable; construction, translation, showing and exposure all fall
    // inside it, so drawing the preview counts too.
    const qint64 growth = ResidentMemory::peakGrowth([&] {
        dialog = std::make_unique<NewImageDialog>(&result);
        dialog->translateUi();
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.get());
    });
    QVERIFY(exposed);
    // The 16384-square picture is fitted to the boxes' limit of 10000 on both sides, and the lock
    // is on as for any taken picture.
    QCOMPARE(QSize(sideBox(dialog.get(), 0)->value(), sideBox(dialog.get(), 1)->value()),
             QSize(10000, 10000));
    QVERIFY(lockButton(dialog.get())->isChecked());
    QVERIFY(!removeButton(dialog.get())->isHidden());
    QCOMPARE(foreign->decodes(), 0);

    // The outer thirds of the preview, off its edges, which may blend with the board under it.
    auto *preview = dialog->findChild<Preview *>();
    const QImage shown = preview->grab(preview->pixmapRect()).toImage();
    // Only the outer thirds are checked: on the halves picture the left third lies over black and
    // the right third over white, while on the checkerboard both read the averaged 128.
    const int third = shown.width() / 3;
    for (int y = 2; y < shown.height() - 2; ++y) {
        for (int x = 2; x < shown.width() - 2; ++x) {
            if (x >= third && x < shown.width() - third)
                continue;
            const int grey = qGray(shown.pixel(x, y));
            const int expected = x < third ? leftGrey : rightGrey;
            // A tolerance of 4 grey levels on each checked pixel, reporting the grey and its
            // position on failure.
            QVERIFY2(qAbs(grey - expected) <= 4,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(grey).arg(x).arg(y)));
        }
    }

    // A negative growth means peakGrowth could not read resident memory, so the limit cannot be
    // judged.
    if (growth < 0)
        QSKIP("The system does not report the resident memory");
    // A quarter of the picture at 32 bits a pixel; a first dialog of the run takes 100 MB of it.
    QVERIFY2(growth < 256 * 1024 * 1024, qPrintable(QString::number(growth)));
}

void TestNewImageDialog::lockKeepsTheRatio()
{
    // An 800x600 clipboard picture is taken, which turns the lock on at its 4:3 ratio.
    QGuiApplication::clipboard()->setImage(picture(QSize(800, 600), Qt::green));
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    // Lets the lock's toggle from opening arrive before the first edit.
    deliverToggles();
    sideBox(dialog, 0)->setValue(1000);
    // 1000 wide at 800:600 gives 1000 * 600 / 800 = 750 high, and the edit switches the preset to
    // Custom (0).
    QCOMPARE(sideBox(dialog, 1)->value(), 750);
    QCOMPARE(presetBox(dialog)->currentData(), QVariant(0));
    sideBox(dialog, 1)->setValue(300);
    // 300 high gives 300 * 800 / 600 = 400 wide.
    QCOMPARE(sideBox(dialog, 0)->value(), 400);

    // Unlocked, the sides are free.
    lockButton(dialog)->setChecked(false);
    deliverToggles();
    sideBox(dialog, 0)->setValue(10);
    // With the lock off, the width drops to 10 and the height stays at its last 300.
    QCOMPARE(sideBox(dialog, 1)->value(), 300);
    delete dialog;
}

void TestNewImageDialog::largeBackgroundIsFittedToTheBoxes_data()
{
    // Columns: background size, sides the boxes show on opening, whether the width or the height
    // box is edited, the value typed, and the sides after the edit.
    QTest::addColumn<QSize>("background");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("editWidth");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QSize>("sides");

    // Thin pictures keep the test's memory small; the boxes end at 10000.
    QTest::newRow("wider") << QSize(30000, 300) << QSize(10000, 100) << false << 50
                           << QSize(5000, 50);
    // 300x30000 is cut to 100x10000, the same 1:100; 50 wide then gives 50 * 100 = 5000 high.
    QTest::newRow("taller") << QSize(300, 30000) << QSize(100, 10000) << true << 50
                            << QSize(50, 5000);
    QTest::newRow("just over") << QSize(10002, 4) << QSize(10000, 4) << false << 2
                               << QSize(5000, 2);
    // 40000x1 at 10000 wide would be 0.25 high and keeps one row; 5000 wide still leaves the
    // height at 1.
    QTest::newRow("sliver keeps a row")
            << QSize(40000, 1) << QSize(10000, 1) << true << 5000 << QSize(5000, 1);
    // 10000x40 needs no fitting; 5000 wide gives 5000 * 40 / 10000 = 20 high.
    QTest::newRow("exactly the largest")
            << QSize(10000, 40) << QSize(10000, 40) << true << 5000 << QSize(5000, 20);
    // The follower would pass 10000: it stops there and the edited side is taken back.
    QTest::newRow("width pushes the height over")
            << QSize(100, 20000) << QSize(50, 10000) << true << 60 << QSize(50, 10000);
    // In the row before, 100x20000 at 60 wide would be 12000 high, so the height stops at 10000
    // and the width is taken back to 50; this row is the same turned across.
    QTest::newRow("height pushes the width over")
            << QSize(20000, 100) << QSize(10000, 50) << false << 60 << QSize(10000, 50);
    // 400x4 at 150 high would be 15000 wide, so the width stops at 10000 and the height is taken
    // back to 10000 * 4 / 400 = 100.
    QTest::newRow("small picture, height pushes the width over")
            << QSize(400, 4) << QSize(400, 4) << false << 150 << QSize(10000, 100);
}

void TestNewImageDialog::largeBackgroundIsFittedToTheBoxes()
{
    QFETCH(QSize, background);
    QFETCH(QSize, shown);
    QFETCH(bool, editWidth);
    QFETCH(int, edited);
    QFETCH(QSize, sides);
    const QImage red = picture(background, Qt::red);

    QImage result;
    auto *dialog = new NewImageDialog(&result);
    dialog->setBackgroundImage(red);
    // The boxes show the fitted sides, and the created result has the same size with the red
    // background at its corner.
    QCOMPARE(QSize(sideBox(dialog, 0)->value(), sideBox(dialog, 1)->value()), shown);
    dialog->done(2);
    QCOMPARE(result.size(), shown);
    QCOMPARE(result.pixelColor(0, 0), QColor(Qt::red));

    // The lock holds the picture's proportions, not those of a side cut at the limit.
    dialog = new NewImageDialog(&result);
    dialog->setBackgroundImage(red);
    // setBackgroundImage turns the lock on; its toggle must arrive before the edit for the lock to
    // hold.
    deliverToggles();
    sideBox(dialog, editWidth ? 0 : 1)->setValue(edited);
    QCOMPARE(QSize(sideBox(dialog, 0)->value(), sideBox(dialog, 1)->value()), sides);
    dialog->done(2);
    QCOMPARE(result.size(), sides);
}

void TestNewImageDialog::presetSetsSizeAndLocks()
{
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    OrbComboBox *box = presetBox(dialog);
    const QVariant preset = QVariant::fromValue(Resolution(1024, 768));
    // The preset is picked as a user would: first the current data, then the click signal that the
    // dialog applies it on.
    box->setCurrentData(preset);
    emit box->itemClicked(preset);
    QCOMPARE(sideBox(dialog, 0)->value(), 1024);
    QCOMPARE(sideBox(dialog, 1)->value(), 768);
    QVERIFY(lockButton(dialog)->isChecked());
    deliverToggles();
    sideBox(dialog, 0)->setValue(2048);
    // 2048 wide at the preset's 1024:768 gives 2048 * 768 / 1024 = 1536 high.
    QCOMPARE(sideBox(dialog, 1)->value(), 1536);

    // "Custom" changes nothing.
    box->setCurrentData(0);
    // Custom (0) leaves the sides and the lock as they were.
    emit box->itemClicked(QVariant(0));
    QCOMPARE(sideBox(dialog, 0)->value(), 2048);
    dialog->done(2);
    QCOMPARE(result.size(), QSize(2048, 1536));
}

void TestNewImageDialog::createHandsOverThePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    // Columns: sides typed, fill colour, whether a half-transparent background lies under it, and
    // the size the result must have.
    QTest::addColumn<bool>("halfTransparentBackground");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("transparent") << QSize(40, 30) << QColor(Qt::transparent) << false
                                 << QSize(40, 30);
    QTest::newRow("white") << QSize(40, 30) << QColor(Qt::white) << false << QSize(40, 30);
    QTest::newRow("black under a picture")
            << QSize(40, 30) << QColor(Qt::black) << true << QSize(40, 30);
    // One zero side gives an empty result, even with the height at 30.
    QTest::newRow("zero width") << QSize(0, 30) << QColor(Qt::white) << false << QSize(0, 0);
    QTest::newRow("zero size") << QSize(0, 0) << QColor(Qt::white) << false << QSize(0, 0);
    // The boxes' largest value, 10000, on both sides.
    QTest::newRow("largest") << QSize(10000, 10000) << QColor(Qt::white) << false
                             << QSize(10000, 10000);
}

void TestNewImageDialog::createHandsOverThePicture()
{
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QFETCH(bool, halfTransparentBackground);
    QFETCH(QSize, expected);

    QImage result;
    auto *dialog = new NewImageDialog(&result);
    if (halfTransparentBackground) {
        // A 20x10 background whose left half is red and right half transparent; it turns the lock
        // on, so the lock is released before 40x30 is typed.
        QImage background = picture(QSize(20, 10), Qt::transparent);
        QPainter(&background).fillRect(0, 0, 10, 10, Qt::red);
        dialog->setBackgroundImage(background);
        deliverToggles();
        lockButton(dialog)->setChecked(false);
        deliverToggles();
    }
    sideBox(dialog, 0)->setValue(size.width());
    sideBox(dialog, 1)->setValue(size.height());
    // The fill colour is chosen through the dialog's ColorSelector.
    dialog->findChild<ColorSelector *>()->selectColor(colour);
    dialog->done(2);

    QCOMPARE(result.size(), expected);
    // An empty result has no pixels or format to check.
    if (expected.isEmpty())
        return;
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    if (halfTransparentBackground) {
        // Where the background is red it covers the fill; where it is transparent the chosen black
        // shows.
        QCOMPARE(result.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(result.pixelColor(result.width() - 2, 2), QColor(Qt::black));
    } else {
        // Compared as raw rgba values, so the transparent row matches on alpha as well as colour.
        QCOMPARE(result.pixelColor(1, 1).rgba(), colour.rgba());
    }
}

void TestNewImageDialog::cancelLeavesTheResult()
{
    // The result starts as a yellow 3x3 picture, so any write by done(1) would show.
    QImage result = picture(QSize(3, 3), Qt::yellow);
    auto *dialog = new NewImageDialog(&result);
    dialog->done(1);
    QCOMPARE(result.size(), QSize(3, 3));
    QCOMPARE(result.pixelColor(1, 1), QColor(Qt::yellow));
}

void TestNewImageDialog::unreadableChosenFileKeepsState()
{
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    for (const QString &name :
         {QStringLiteral("empty.png"), QStringLiteral("truncated.png"),
          QStringLiteral("huge-declared-size.png"), QStringLiteral("not-a-picture.png")}) {
        const QString path = TestEnvironment::dataPath(name);
        // Each unreadable file logs one "Error open file: <path>" warning and one more warning
        // starting "Error "; both are expected so they don't fail the test.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Error open file: " + path));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error ")));
        dialog->openBackgroundFile(path);
        QVERIFY(removeButton(dialog)->isHidden());
        // After each failure the remove button stays hidden and the width stays at the default
        // 1920.
        QCOMPARE(sideBox(dialog, 0)->value(), 1920);
    }
    const QString sample = TestEnvironment::dataPath(QStringLiteral("sample.png"));
    dialog->openBackgroundFile(sample);
    QVERIFY(!removeButton(dialog)->isHidden());
    // A readable file is taken, and its width goes into the box.
    QCOMPARE(sideBox(dialog, 0)->value(), QImage(sample).width());

    // Removing the picture keeps the size.
    emit removeButton(dialog)->clicked();
    QVERIFY(removeButton(dialog)->isHidden());
    // The width stays at the sample's, not the default.
    QCOMPARE(sideBox(dialog, 0)->value(), QImage(sample).width());
    delete dialog;
}

void TestNewImageDialog::narrowRepaintStillDrawsTheCheckerboard()
{
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    auto *preview = dialog->findChild<Preview *>();
    const QRect area = preview->pixmapRect();
    // A strip narrower than 100 pixels: with cells of width / 100 nothing would show.
    QImage strip(area.size(), QImage::Format_ARGB32);
    strip.fill(Qt::red);
    // Only the left 40 pixels of the area are repainted; (3,3) inside must be a checkerboard
    // colour, while (60,3) outside keeps the red fill.
    preview->render(&strip, QPoint(), QRegion(area.x(), area.y(), 40, area.height()));
    QVERIFY(isCheckerboardColour(strip.pixel(3, 3)));
    QCOMPARE(strip.pixelColor(60, 3), QColor(Qt::red));
    delete dialog;
}

void TestNewImageDialog::screenshot()
{
    // A half-transparent blue 800x600 on the clipboard, so the shot shows a picture over the
    // board.
    QGuiApplication::clipboard()->setImage(picture(QSize(800, 600), QColor(40, 120, 200, 160)));
    QImage result;
    auto *dialog = new NewImageDialog(&result);
    dialog->translateUi();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    saveScreenshot(dialog->grab().toImage(), QStringLiteral("newimagedialog"));
    // done(0) ends each shot's dialog without creating.
    dialog->done(0);

    // Wider than the boxes: fitted into them.
    auto *wide = new NewImageDialog(&result);
    wide->setBackgroundImage(picture(QSize(12000, 900), QColor(200, 120, 40)));
    wide->translateUi();
    wide->show();
    QVERIFY(QTest::qWaitForWindowExposed(wide));
    saveScreenshot(wide->grab().toImage(), QStringLiteral("newimagedialog-wide"));
    wide->done(0);

    // The last shot must show the dialog with nothing taken.
    QGuiApplication::clipboard()->clear();
    auto *empty = new NewImageDialog(&result);
    empty->translateUi();
    empty->show();
    QVERIFY(QTest::qWaitForWindowExposed(empty));
    saveScreenshot(empty->grab().toImage(), QStringLiteral("newimagedialog-empty"));
    empty->done(0);
}

// Runs the test class under an OrbApplication.
LUMOGRAPH_TEST_MAIN_APP(TestNewImageDialog, OrbApplication)
#include "tst_newimagedialog.moc"

/*
 * Checks the store that keeps undo and redo pictures in memory up to a budget and moves the rest
 * to a spill file when trimmed. Each store test registers StoredPicture objects with a
 * PictureStore, lowers the budget, calls trim, then inspects residentBytes, the spill file's path
 * and size, and what picture() hands back. The last three tests drive an UndoHistory through a
 * DocumentFixture, empty its spill file with truncate, and check that only the steps whose
 * pictures cannot be read back are dropped, with one modal message answered by ModalAnswer. The
 * helpers build pictures whose every pixel or byte is known, so a picture read back can be
 * compared exactly.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "app/application.h"
#include "app/metatypes.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestore.h"
#include "document/propertykeys.h"
#include "document/spillfile.h"
#include "document/storedpicture.h"
#include "document/undohistory.h"
#include "support/dialoganswer.h"
#include "support/documentfixture.h"
#include "support/filesizelimit.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

using PictureMaker = std::function<QImage()>;
// Registered so a std::function can be a QTest data column; each row builds its picture afresh
// every time it is called.
Q_DECLARE_METATYPE(PictureMaker)

namespace {

// Every pixel differs, so a shifted or garbled copy never matches.
QImage gradientPicture(const QSize &size, int seed = 0)
{
    // RGB32 takes four bytes a pixel with no line padding, so a 20 by 10 picture is 800 bytes and
    // 30 by 20 is 2400.
    QImage image(size, QImage::Format_RGB32);
    // For example x = 1, y = 2, seed 1 gives qRgb(8, 11, 2); the seed lets pictures of the same
    // size differ.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + seed) % 256, (x * y) % 256));
    }
    return image;
}

// Fills every byte, the padding at the end of each line too.
QImage filledPicture(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i)
        image.bits()[i] = uchar(i * 31 + 7);
    return image;
}

QImage picture(const Document *document)
{
    // Reads the Image property of the document's root object, giving a null QImage when it holds
    // no image.
    return qvariant_cast<QImage>(document->rootObject()->value(PropertyKey::Image));
}

// pushFilters cycles through these four by index modulo four, so a fifth filter would be Black and
// white again.
const QStringList storeTestFilters{QStringLiteral("Black and white"), QStringLiteral("Hot"),
                                   QStringLiteral("Frosty"), QStringLiteral("Rusty")};

// Applies the filters in turn and returns the picture before the first and after each, as copies
// of their own: a picture shared with the test would not be the history's alone.
QList<QImage> pushFilters(DocumentFixture &fixture, int count)
{
    // A picture of the history's own: the one the project opened with is held elsewhere too.
    fixture.document()->setImage(gradientPicture(QSize(48, 36)), false);
    // states[0] is the picture before any filter and states[i] the one after filter i, so count
    // filters give count + 1 entries.
    QList<QImage> states{picture(fixture.document()).copy()};
    for (int i = 0; i < count; ++i) {
        fixture.history()->pushAddFilter(
                fixture.filter(storeTestFilters.at(i % storeTestFilters.size())));
        states << picture(fixture.document()).copy();
    }
    return states;
}

bool truncateFile(const QString &path, qint64 size)
{
    // POSIX truncate cuts the file in place under the store's open handle; true only when the call
    // returns 0.
    return ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

} // namespace

// Store-level tests come first; the last three go through an UndoHistory, whose steps hold their
// pictures in a store of their own.
class TestPictureStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void picturesComeBackBitForBit_data();
    void picturesComeBackBitForBit();
    void sharedPictureCountsOnce();
    void leastRecentlyUsedMoveOutFirst();
    void pictureLargerThanTheBudgetStaysInMemory();
    void spillFileIsPrivateAndGoesWithItsPictures();
    void spillFileDamagedBehindTheStoresBack_data();
    void spillFileDamagedBehindTheStoresBack();
    void failedWriteKeepsPicturesInMemory_data();
    void failedWriteKeepsPicturesInMemory();
    void leftoversOfEarlierRunsAreRemoved();

    void lostUndoPictureDropsOnlyItsSteps();
    void lostRedoPictureDropsTheStepsAboveIt();
    void droppedStepsGiveTheirRoomBack();
};

void TestPictureStore::initTestCase()
{
    registerMetaTypes();
    // The default budget lies between 1 byte and 1 GiB (1 << 30 = 1073741824 bytes).
    QVERIFY(PictureStore().budget() <= qint64(1) << 30);
    QVERIFY(PictureStore().budget() > 0);
}

void TestPictureStore::picturesComeBackBitForBit_data()
{
    QTest::addColumn<PictureMaker>("make");

    // 37 pixels at four bytes fill 148 bytes a line with no padding.
    QTest::newRow("RGB32") << PictureMaker([] { return gradientPicture(QSize(37, 23)); });
    // The resolution, offset, ratio and text must all survive the trip through the file, not just
    // the pixels.
    QTest::newRow("ARGB32 at a device pixel ratio of 2, with its metadata") << PictureMaker([] {
        QImage image = filledPicture(QSize(16, 9), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.setDotsPerMeterX(5905);
        image.setDotsPerMeterY(2953);
        image.setOffset(QPoint(-3, 4));
        image.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
        return image;
    });
    // 13 one-byte pixels are padded to 16 bytes a line, and all 256 colours of the table must come
    // back with their alpha.
    QTest::newRow("Indexed8 with its colour table") << PictureMaker([] {
        QImage image = filledPicture(QSize(13, 7), QImage::Format_Indexed8);
        QVector<QRgb> colors;
        for (int i = 0; i < 256; ++i)
            colors << qRgba(i, 255 - i, i / 2, 200);
        image.setColorTable(colors);
        return image;
    });
    QTest::newRow("Mono, padded lines") << PictureMaker([] {
        QImage image = filledPicture(QSize(10, 5), QImage::Format_Mono);
        image.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
        return image;
    });
    // 5 pixels at three bytes make 15 bytes, padded to 16.
    QTest::newRow("RGB888, odd width")
            << PictureMaker([] { return filledPicture(QSize(5, 3), QImage::Format_RGB888); });
    // 7 pixels at two bytes make 14 bytes, padded to 16.
    QTest::newRow("Grayscale16") << PictureMaker(
            [] { return filledPicture(QSize(7, 4), QImage::Format_Grayscale16); });
    // Lines longer than QImage makes them: the pixels come back, in QImage's own layout.
    QTest::newRow("outside buffer with long lines") << PictureMaker([] {
        // Static so the memory outlives the lambda: a QImage built on an outside buffer does not
        // own it. 40 bytes a line against the 27 that 9 RGB888 pixels need.
        static uchar buffer[6 * 40];
        for (uint i = 0; i < sizeof(buffer); ++i)
            buffer[i] = uchar(i * 13);
        return QImage(buffer, 9, 6, 40, QImage::Format_RGB888);
    });
}

void TestPictureStore::picturesComeBackBitForBit()
{
    QFETCH(PictureMaker, make);
    PictureStore store;
    // With a budget of 0 trim moves out everything it can; only the newest picture is held back.
    store.setBudget(0);
    // A picture of its own, apart from the one handed to the store, so the test's copy never
    // shares the stored data.
    const QImage expected = make().copy();
    StoredPicture stored(&store, StoredPicture::ForUndo, make());
    const QImage newer = gradientPicture(QSize(3, 3));
    // Passed as a copy so the store alone holds it: a picture the test still shares would not
    // count in residentBytes.
    StoredPicture newest(&store, StoredPicture::ForUndo, newer.copy());

    store.trim();
    // Only the newest stays in memory; the other is in the file.
    QCOMPARE(store.residentBytes(), newer.sizeInBytes());
    // At least the picture's bytes, which leaves room for the file to hold more than the pixels.
    QVERIFY(QFileInfo(store.spillFilePath()).size() >= expected.sizeInBytes());
    // The size is known without reading the picture back.
    QCOMPARE(stored.size(), expected.size());

    const QImage back = stored.picture();
    QCOMPARE(back.format(), expected.format());
    QCOMPARE(back.size(), expected.size());
    QCOMPARE(back.colorTable(), expected.colorTable());
    QCOMPARE(back.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(back.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(back.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(back.offset(), expected.offset());
    QCOMPARE(back.text(), expected.text());
    QCOMPARE(back.bytesPerLine(), expected.bytesPerLine());
    // With bytesPerLine equal, memcmp covers every byte, line padding included.
    QVERIFY(std::memcmp(back.constBits(), expected.constBits(), size_t(back.sizeInBytes())) == 0);
}

void TestPictureStore::sharedPictureCountsOnce()
{
    PictureStore store;
    QImage onScreen = gradientPicture(QSize(20, 10));
    // 20 by 10 RGB32, so 800 bytes.
    const qint64 bytes = onScreen.sizeInBytes();
    StoredPicture before(&store, StoredPicture::ForUndo, onScreen);
    StoredPicture after(&store, StoredPicture::ForRedo, onScreen);
    // Something else holds the picture too: moving it out would free nothing.
    QCOMPARE(store.residentBytes(), 0);
    // Once the test lets go, the two steps share one picture and it counts once: 800 bytes, not
    // 1600.
    onScreen = QImage();
    QCOMPARE(store.residentBytes(), bytes);

    store.setBudget(0);
    StoredPicture newest(&store, StoredPicture::ForUndo, gradientPicture(QSize(2, 2)));
    store.trim();
    // One copy in the file, 800 bytes, though two steps refer to it.
    QCOMPARE(QFileInfo(store.spillFilePath()).size(), bytes);
    // Read back once, for both steps.
    QCOMPARE(before.picture(), gradientPicture(QSize(20, 10)));
    // With the file emptied, after still returns the picture, so reading it for before served both
    // steps.
    QVERIFY(truncateFile(store.spillFilePath(), 0));
    QCOMPARE(after.picture(), gradientPicture(QSize(20, 10)));
}

void TestPictureStore::leastRecentlyUsedMoveOutFirst()
{
    PictureStore store;
    const QSize size(30, 20);
    // 2400 bytes each, so the budget is 6000: room for two pictures but not for three (7200).
    const qint64 bytes = gradientPicture(size).sizeInBytes();
    store.setBudget(2 * bytes + bytes / 2);
    StoredPicture a(&store, StoredPicture::ForUndo, gradientPicture(size, 1));
    StoredPicture b(&store, StoredPicture::ForUndo, gradientPicture(size, 2));
    StoredPicture c(&store, StoredPicture::ForUndo, gradientPicture(size, 3));
    StoredPicture d(&store, StoredPicture::ForUndo, gradientPicture(size, 4));
    // Nothing has been trimmed yet, so all four are resident: 9600 bytes.
    QCOMPARE(store.residentBytes(), 4 * bytes);
    store.trim();
    // trim moves out a and b, the oldest, leaving c and d at 4800 bytes.
    QCOMPARE(store.residentBytes(), 2 * bytes);

    // Reading a brings it back as the latest used; then b and c are the oldest.
    QCOMPARE(a.picture(), gradientPicture(size, 1));
    // a, c and d make 7200 bytes, over budget; c is now the oldest in memory and goes.
    store.trim();
    QCOMPARE(store.residentBytes(), 2 * bytes);
    // Emptying the file leaves a and d, which are in memory, and loses b and c.
    QVERIFY(truncateFile(store.spillFilePath(), 0));
    MessageCapture messages;
    QCOMPARE(a.picture(), gradientPicture(size, 1));
    QCOMPARE(d.picture(), gradientPicture(size, 4));
    QVERIFY(b.picture().isNull());
    QVERIFY(c.picture().isNull());
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("could not be read back")));
}

void TestPictureStore::pictureLargerThanTheBudgetStaysInMemory()
{
    PictureStore store;
    // 4800 bytes against a budget of 1200.
    const qint64 bytes = gradientPicture(QSize(40, 30)).sizeInBytes();
    store.setBudget(bytes / 4);
    StoredPicture first(&store, StoredPicture::ForUndo, gradientPicture(QSize(40, 30), 1));
    // The only picture is the newest and is held back even over budget, so no file is made.
    store.trim();
    QCOMPARE(store.residentBytes(), bytes);
    QVERIFY(store.spillFilePath().isEmpty());

    // Once a newer picture arrives, first goes to the file and second stays: 4800 bytes in each
    // place.
    StoredPicture second(&store, StoredPicture::ForUndo, gradientPicture(QSize(40, 30), 2));
    store.trim();
    QCOMPARE(store.residentBytes(), bytes);
    QCOMPARE(QFileInfo(store.spillFilePath()).size(), bytes);
    QCOMPARE(first.picture(), gradientPicture(QSize(40, 30), 1));
    QCOMPARE(second.picture(), gradientPicture(QSize(40, 30), 2));
}

void TestPictureStore::spillFileIsPrivateAndGoesWithItsPictures()
{
    QString path;
    {
        PictureStore store;
        store.setBudget(0);
        auto older = std::make_unique<StoredPicture>(&store, StoredPicture::ForUndo,
                                                     gradientPicture(QSize(8, 8), 1));
        StoredPicture newest(&store, StoredPicture::ForUndo, gradientPicture(QSize(8, 8), 2));
        store.trim();
        path = store.spillFilePath();
        // Under the store's default folder, which lies in the home folder.
        QVERIFY(path.startsWith(SpillFile::defaultFolder() + QLatin1Char('/')));
        QVERIFY(path.startsWith(QDir::homePath()));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        // Read and write for the owner only, no access for group or others.
        QCOMPARE(status.st_mode & 0777, mode_t(0600));

        // The step that kept the only picture in the file goes: so does the file.
        older.reset();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(store.spillFilePath().isEmpty());

        // Spilled again, and the store ends with its pictures still in the file.
        StoredPicture again(&store, StoredPicture::ForUndo, gradientPicture(QSize(8, 8), 3));
        StoredPicture latest(&store, StoredPicture::ForUndo, gradientPicture(QSize(8, 8), 4));
        store.trim();
        path = store.spillFilePath();
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestPictureStore::spillFileDamagedBehindTheStoresBack_data()
{
    QTest::addColumn<int>("keptBytes");
    QTest::addColumn<bool>("comesBack");

    // 0 bytes leaves nothing to read; 100 bytes is far short of the 3600 that 30 by 30 RGB32
    // needs.
    QTest::newRow("emptied") << 0 << false;
    QTest::newRow("cut inside the picture") << 100 << false;
    // The store reads through the file it holds open.
    QTest::newRow("removed") << -1 << true;
}

void TestPictureStore::spillFileDamagedBehindTheStoresBack()
{
    QFETCH(int, keptBytes);
    QFETCH(bool, comesBack);
    PictureStore store;
    store.setBudget(0);
    StoredPicture stored(&store, StoredPicture::ForRedo, gradientPicture(QSize(30, 30), 5));
    StoredPicture newest(&store, StoredPicture::ForUndo, gradientPicture(QSize(2, 2)));
    store.trim();
    const QString path = store.spillFilePath();
    // keptBytes of -1 means remove the file's name rather than cut it.
    if (keptBytes < 0)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(truncateFile(path, keptBytes));

    // Each picture lost while reading back is reported on this signal.
    QSignalSpy lost(&store, &PictureStore::pictureLost);
    MessageCapture messages;
    const QImage back = stored.picture();
    if (comesBack) {
        QCOMPARE(back, gradientPicture(QSize(30, 30), 5));
        QCOMPARE(lost.count(), 0);
        return;
    }
    QVERIFY(back.isNull());
    QCOMPARE(lost.count(), 1);
    // The one emission carries true as its first argument for this ForRedo picture.
    QCOMPARE(lost.first().first().toBool(), true);
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("could not be read back")));
    // The StoredPicture itself stays non-null, though its picture is gone.
    QVERIFY(!stored.isNull());
    // Lost for good, and nothing else is.
    QVERIFY(stored.picture().isNull());
    QCOMPARE(newest.picture(), gradientPicture(QSize(2, 2)));
}

void TestPictureStore::failedWriteKeepsPicturesInMemory_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("folder that cannot be made") << false;
    QTest::newRow("disk full halfway through the picture") << true;
}

void TestPictureStore::failedWriteKeepsPicturesInMemory()
{
    QFETCH(bool, fullDisk);
    QTemporaryDir dir;
    // A plain file; a folder below it cannot be created, so opening the spill file there fails.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    PictureStore store;
    // The full-disk row keeps the default folder and fails on size instead.
    if (!fullDisk)
        store.setFolder(notAFolder + QLatin1String("/undo"));
    store.setBudget(0);
    // 60 by 60 RGB32 is 14400 bytes; the limit of half that makes the write stop inside the
    // picture.
    const qint64 bytes = gradientPicture(QSize(60, 60)).sizeInBytes();
    StoredPicture older(&store, StoredPicture::ForUndo, gradientPicture(QSize(60, 60), 1));
    StoredPicture newest(&store, StoredPicture::ForUndo, gradientPicture(QSize(60, 60), 2));
    MessageCapture messages;
    {
        // Scoped so the limit holds only while trim runs and is lifted before the checks below.
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk) {
            limit = std::make_unique<FileSizeLimit>(rlim_t(bytes / 2));
            QVERIFY(limit->isActive());
        }
        store.trim();
    }
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("kept in memory")));
    // Nothing of a half-written picture stays behind.
    QVERIFY(store.spillFilePath().isEmpty());
    // Both pictures stay in memory: 28800 bytes, over the budget of 0.
    QCOMPARE(store.residentBytes(), 2 * bytes);
    QCOMPARE(older.picture(), gradientPicture(QSize(60, 60), 1));

    // It is not tried again at every step.
    MessageCapture later;
    store.trim();
    QVERIFY(!later.contains(QtWarningMsg, QStringLiteral("kept in memory")));
}

void TestPictureStore::leftoversOfEarlierRunsAreRemoved()
{
    QTemporaryDir dir;
    // Files ending in .spill go, the hidden one too; the others stay.
    for (const char *name : {"a1b2c3.spill", ".hidden.spill", "notes.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SpillFile::removeLeftovers(dir.path());
    // QDir::Hidden lists .hidden.spill as well, had it been left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("notes.txt")});
    // No folder yet: nothing to do.
    SpillFile::removeLeftovers(dir.filePath(QStringLiteral("missing")));
}

void TestPictureStore::lostUndoPictureDropsOnlyItsSteps()
{
    DocumentFixture fixture(QSize(48, 36));
    UndoHistory *history = fixture.history();
    QUndoStack *stack = history->mainStack();
    // A budget of 1 byte lets the history keep only its newest picture in memory.
    history->pictures()->setBudget(1);
    const QList<QImage> states = pushFilters(fixture, 3);
    // The pictures before the first two filters are in the file; the newest one is not.
    QVERIFY(truncateFile(history->pictures()->spillFilePath(), 0));

    ModalAnswer message(1);
    MessageCapture messages;
    // The first undo needs the picture before the third filter, still in memory, and gives
    // states[2].
    stack->undo();
    QCOMPARE(picture(fixture.document()), states.at(2));
    // These two need pictures from the emptied file.
    stack->undo();
    stack->undo();
    // The two steps are gone; the picture stays as the last good step left it.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->index(), 0);
    QCOMPARE(picture(fixture.document()), states.at(2));
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("could not be read back")));
    // QTRY_COMPARE lets the event loop run until the message is answered, once for both lost
    // steps.
    QTRY_COMPARE(message.asked(), 1);

    // What could be redone still can.
    stack->redo();
    QCOMPARE(picture(fixture.document()), states.at(3));
}

void TestPictureStore::lostRedoPictureDropsTheStepsAboveIt()
{
    DocumentFixture fixture(QSize(48, 36));
    Document *document = fixture.document();
    UndoHistory *history = fixture.history();
    QUndoStack *stack = history->mainStack();
    history->pictures()->setBudget(1);
    // Kept for the check after every step has been undone.
    const QImage original = picture(document);
    // Generated afresh for each comparison: a copy held here would keep the picture in memory.
    const auto first = [] {
        return gradientPicture(QSize(30, 20), 1);
    };
    // Two area removals hold pictures of their own, with a rotation and a flip stacked on them.
    history->pushRemoveArea(first());
    history->pushRemoveArea(gradientPicture(QSize(20, 30), 2));
    history->pushRotate(1);
    history->pushFlip(true, false);
    // Undoing everything makes the first replacement the most recently read picture and the second
    // the least.
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(picture(document), original);
    // The second replacement is the least recently used picture: it is in the file.
    QVERIFY(truncateFile(history->pictures()->spillFilePath(), 0));

    ModalAnswer message(1);
    // The first replacement is still in memory, so this redo works.
    stack->redo();
    QCOMPARE(picture(document), first());
    // Without the second replacement the steps above it have no base: none of them runs.
    stack->redo();
    QCOMPARE(picture(document), first());
    while (stack->canRedo())
        stack->redo();
    QCOMPARE(picture(document), first());
    // Only the first replacement is left in the stack.
    QCOMPARE(stack->count(), 1);
    QTRY_COMPARE(message.asked(), 1);

    // The remaining step still undoes to the picture the document started with.
    stack->undo();
    QCOMPARE(picture(document), original);
}

void TestPictureStore::droppedStepsGiveTheirRoomBack()
{
    auto fixture = std::make_unique<DocumentFixture>(QSize(48, 36));
    UndoHistory *history = fixture->history();
    QUndoStack *stack = history->mainStack();
    history->pictures()->setBudget(1);
    pushFilters(*fixture, 4);
    const QString path = history->pictures()->spillFilePath();
    // 48 by 36 RGB32 is 6912 bytes, so the file holds 20736.
    const qint64 bytes = picture(fixture->document()).sizeInBytes();
    QCOMPARE(QFileInfo(path).size(), 3 * bytes);

    // An undone filter no longer keeps its picture; the room at the end of the file goes.
    stack->undo();
    stack->undo();
    // The file shrinks to 13824 bytes as the pictures at its end are no longer needed.
    QCOMPARE(QFileInfo(path).size(), 2 * bytes);
    // Clearing the history drops every step, and with the last picture in the file gone the file
    // is removed.
    history->clear();
    QVERIFY(!QFileInfo::exists(path));

    pushFilters(*fixture, 4);
    const QString next = history->pictures()->spillFilePath();
    QVERIFY(QFileInfo::exists(next));
    // The program's end takes the file with the document.
    fixture.reset();
    QVERIFY(!QFileInfo::exists(next));
}

LUMOGRAPH_TEST_MAIN_APP(TestPictureStore, Application)
#include "tst_picturestore.moc"

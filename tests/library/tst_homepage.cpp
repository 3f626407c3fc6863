/*
 * Tests the home page: its four start buttons, the clipboard button decided when the page is
 * shown, the drop zone that takes dragged local pictures, and the strip of recent-file cards.
 * Every test uses the application's one shared recents model, which init and cleanup empty so that
 * rows cannot see each other's files. Each test also gets a new temporary folder for the files it
 * writes. Drags are simulated by sending drag-enter, leave and drop events straight to the zone,
 * and the last test saves screenshots in both themes.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "app/application.h"
#include "app/ui.h"
#include "library/homepage.h"
#include "library/latestfileswidget.h"
#include "library/mainhomewidget.h"
#include "library/projectcardwidget.h"
#include "library/recentsmodel.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "styles/orbstylemanager.h"
#include "support/cpuclock.h"
#include "support/dialoganswer.h"
#include "support/foreignpicture.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"
#include "widgets/orbbutton.h"

namespace {

// QVERIFY here returns only from this helper. The failure is still recorded, but the caller
// carries on, so its own later checks are what stop it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A solid dark cyan picture. cardsShowTheRecentFiles looks for that colour in the drawn icon.
void writePicture(const QString &path, const QSize &size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

// Offers the URLs to the zone as a drag entering it would; returns whether it was taken.
bool enterWith(QWidget *zone, const QList<QUrl> &urls, QMimeData *data)
{
    // With no URLs the data is left empty, so the zone sees a drag carrying nothing.
    if (!urls.isEmpty())
        data->setUrls(urls);
    // Only a copy is offered. The zone's handler sets the accepted flag, and the flag is read
    // after dispatch.
    QDragEnterEvent enter(zone->rect().center(), Qt::CopyAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(zone, &enter);
    return enter.isAccepted();
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startButtonsEmitTheirSignals();
    void clipboardButtonIsDecidedAtStart_data();
    void clipboardButtonIsDecidedAtStart();
    void anotherProgramsPictureIsJudgedByItsHeader_data();
    void anotherProgramsPictureIsJudgedByItsHeader();
    void dragEnterTakesOnlyLocalPictures_data();
    void dragEnterTakesOnlyLocalPictures();
    void dropZoneRefusesWhileModal();
    void leavingOrDroppingEndsTheHighlight();
    void cardsShowTheRecentFiles();
    void closingCardsEmptiesTheStrip();
    void screenshots();

private:
    // All tests share the application's one recents model, so its contents must be reset around
    // every test.
    RecentsModel *recents() const { return Application::instance()->recentsModel(); }

    // Replaced in init, so every test function gets an empty folder. The previous folder is
    // destroyed with the old QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHomePage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(Ui::instance());
    // Empties the recents list so each test sees only the files it adds itself.
    recents()->clear(false);
}

void TestHomePage::cleanup()
{
    recents()->clear(false);
    // The clipboard tests leave a picture or text behind. Without clearing it, that content would
    // decide the next page's clipboard button.
    QGuiApplication::clipboard()->clear();
}

void TestHomePage::startButtonsEmitTheirSignals()
{
    HomePage page;
    page.retranslate();
    MainHomeWidget *zone = page.mainHomeWidget();
    QCOMPARE(page.objectName(), QStringLiteral("HomePage"));
    QCOMPARE(zone->objectName(), QStringLiteral("MainHomeWidget"));
    // The buttons are indexed 0 to 3; an index outside that range gives null.
    QVERIFY(!zone->button(-1));
    QVERIFY(!zone->button(4));

    using Signal = void (HomePage::*)();
    const QList<QPair<Signal, QString>> rows{
            {&HomePage::openFileClicked, QStringLiteral("Browse for images")},
            {&HomePage::newFileClicked, QStringLiteral("Create new image")},
            {&HomePage::openGalleryClicked, QStringLiteral("Gallery")},
            {&HomePage::createFromClipboardClicked, QStringLiteral("Create from clipboard")},
    };
    // One spy per signal is made before any click, so each click can be checked to reach its own
    // signal and no other.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const auto &row : rows)
        spies.append(std::make_shared<QSignalSpy>(&page, row.first));
    for (int i = 0; i < rows.size(); ++i) {
        // The rows follow the button order, so index i must carry row i's label and emit row i's
        // signal.
        QCOMPARE(zone->button(i)->text(), rows.at(i).second);
        emit zone->button(i)->clicked();
        for (int j = 0; j < rows.size(); ++j)
            QCOMPARE(spies.at(j)->count(), j == i ? 1 : 0);
        // Cleared after each button so that the next pass's check for exactly one emission holds.
        spies[i]->clear();
    }
}

void TestHomePage::clipboardButtonIsDecidedAtStart_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("shown");
    // content 0 puts an image on the clipboard, 1 text that looks like a file URL, and 2 clears
    // it. Only the image shows the button.
    QTest::newRow("a picture") << 0 << true;
    QTest::newRow("text") << 1 << false;
    QTest::newRow("nothing") << 2 << false;
}

void TestHomePage::clipboardButtonIsDecidedAtStart()
{
    QFETCH(int, content);
    QFETCH(bool, shown);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    if (content == 0)
        clipboard->setImage(picture);
    else if (content == 1)
        clipboard->setText(QStringLiteral("file:///tmp/picture.png"));
    else
        clipboard->clear();

    HomePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    OrbButton *button = page.mainHomeWidget()->button(MainHomeWidget::ClipboardButton);
    QCOMPARE(button->isVisible(), shown);

    // Copying later changes nothing.
    if (shown)
        clipboard->clear();
    else
        clipboard->setImage(picture);
    // Lets any clipboard-change notification be delivered before the second check.
    QCoreApplication::processEvents();
    QCOMPARE(button->isVisible(), shown);
}

void TestHomePage::anotherProgramsPictureIsJudgedByItsHeader_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<bool>("onlyDecoded");
    QTest::addColumn<bool>("shown");

    const QByteArray picture = TestPictures::encoded(QImage(40, 30, QImage::Format_RGB32));
    QTest::newRow("a picture") << picture << false << true;
    // PNG headers that declare huge sizes; the rows expect the button hidden for both.
    QTest::newRow("declares 40000 x 40000")
            << TestPictures::pngDeclaring(QSize(40000, 40000)) << false << false;
    QTest::newRow("declares 17000 x 17000")
            << TestPictures::pngDeclaring(QSize(17000, 17000)) << false << false;
    QTest::newRow("not a picture") << QByteArray(64, 'x') << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    // The same picture bytes, but built with onlyDecoded. The row expects the button hidden rather
    // than a decode to find out.
    QTest::newRow("empty, the picture only decoded") << picture << true << false;
}

// Another program's picture arrives encoded; at start, one over the picture limit must not be
// decoded to see whether to offer it, nor one whose encoded bytes come back empty.
void TestHomePage::anotherProgramsPictureIsJudgedByItsHeader()
{
    QFETCH(QByteArray, encoded);
    QFETCH(bool, onlyDecoded);
    QFETCH(bool, shown);
    ForeignPicture *picture =
            onlyDecoded ? ForeignPicture::onlyDecoded(encoded) : new ForeignPicture(encoded);
    // The clipboard takes ownership of the mime data, so the picture is not deleted here.
    QGuiApplication::clipboard()->setMimeData(picture);

    HomePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.mainHomeWidget()->button(MainHomeWidget::ClipboardButton)->isVisible(), shown);
    // No row decodes the picture, not even 'a picture' where the button shows, so the answer comes
    // from the encoded header alone.
    QCOMPARE(picture->decodes(), 0);
}

void TestHomePage::dragEnterTakesOnlyLocalPictures_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("picked");

    // A layout names the URLs of the drag and the files to make; '@' makes a picture, '#' an
    // empty file, '%' 50000 small text files, '~' a symlink to the folder holding it.
    QTest::newRow("no URLs") << ""
                             << "";
    QTest::newRow("web address") << "https://example.com/photo.png"
                                 << "";
    QTest::newRow("a text file") << "notes.txt#"
                                 << "";
    QTest::newRow("an empty picture") << "empty.png#"
                                      << "";
    QTest::newRow("a picture") << "photo.png@"
                               << "photo.png";
    QTest::newRow("text, then a picture") << "notes.txt#|b.png@"
                                          << "b.png";
    QTest::newRow("picture deep in a folder") << "dir/sub/deeper/p.jpg@"
                                              << "dir/sub/deeper/p.jpg";
    QTest::newRow("symlink loop beside a picture") << "loop/self~|loop/in/p.png@"
                                                   << "loop/in/p.png";
    QTest::newRow("symlink loop alone") << "alone/self~"
                                        << "";
    QTest::newRow("50000 files, no picture") << "many/%"
                                             << "";
}

void TestHomePage::dragEnterTakesOnlyLocalPictures()
{
    QFETCH(QString, layout);
    QFETCH(QString, picked);

    const QDir root(m_dir->path());
    QList<QUrl> urls;
    QSet<QString> named;
    // Entries are separated by '|', and each ends in a marker that chopped(1) removes. For
    // example, 'dir/sub/deeper/p.jpg@' writes a picture at dir/sub/deeper/p.jpg under the
    // temporary folder.
    for (const QString &entry : layout.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Web addresses become URLs as they are and create nothing on disk.
        if (entry.startsWith(QLatin1String("https:"))) {
            urls.append(QUrl(entry));
            continue;
        }
        QString path = root.filePath(entry.chopped(1));
        root.mkpath(QFileInfo(path).path());
        switch (entry.back().toLatin1()) {
        case '@':
            writePicture(path);
            break;
        case '#':
            writeFile(path, QByteArray());
            break;
        case '~':
            // The link points at the folder that holds it, so 'loop/self~' makes loop/self point
            // to loop. A walk that follows links would enter loop again and again.
            QVERIFY(QFile::link(QFileInfo(path).path(), path));
            break;
        case '%':
            // For 'many/%' the chopped path is the folder many itself. The files f0.txt to
            // f49999.txt are written there, none of them a picture.
            for (int i = 0; i < 50000; ++i)
                writeFile(QFileInfo(path).path() + QStringLiteral("/f%1.txt").arg(i), "x");
            break;
        }
        // The drag names the top of each entry, as a file manager's selection would.
        const QString top = root.filePath(entry.section(QLatin1Char('/'), 0, 0))
                                    .remove(QRegularExpression(QStringLiteral("[@#~%]$")));
        // Entries under the same top folder, as in the symlink-loop row, give one URL, not two.
        if (!named.contains(top)) {
            named.insert(top);
            urls.append(QUrl::fromLocalFile(top));
        }
    }

    MainHomeWidget zone;
    zone.resize(600, 600);
    QMimeData data;
    MessageCapture log;
    const CpuClock timer;
    // Accepted exactly when the row names a picture to be picked.
    QCOMPARE(enterWith(&zone, urls, &data), !picked.isEmpty());
    // Never a stall on a large tree: the search gives up early.
    QVERIFY2(timer.elapsedMs() < 3000, qPrintable(QString::number(timer.elapsedMs())));
    QCOMPARE(zone.isDragActive(), !picked.isEmpty());
    // The zone logs the chosen picture's path at debug level. The log shows which file won, for
    // example b.png rather than notes.txt.
    if (!picked.isEmpty())
        QVERIFY(log.contains(QtDebugMsg, root.filePath(picked)));
}

void TestHomePage::dropZoneRefusesWhileModal()
{
    const QString picture = m_dir->filePath(QStringLiteral("p.png"));
    writePicture(picture);
    MainHomeWidget zone;
    QDialog modal;
    modal.setModal(true);
    bool accepted = true;
    // The lambda waits until the dialog is the active modal widget, sends the drag, then rejects
    // the dialog so that exec below returns.
    whileModal(&modal, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QMimeData data;
        accepted = enterWith(&zone, {QUrl::fromLocalFile(picture)}, &data);
        modal.reject();
    });
    modal.exec();
    // A failed check inside the lambda returns only from the lambda. This stops the test before
    // the checks below read a result that was never set.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!accepted);
    QVERIFY(!zone.isDragActive());

    // Once the dialog is gone, the same drag is accepted, so the refusal came from the modal state
    // and not from the file.
    QMimeData data;
    QVERIFY(enterWith(&zone, {QUrl::fromLocalFile(picture)}, &data));
}

void TestHomePage::leavingOrDroppingEndsTheHighlight()
{
    const QString picture = m_dir->filePath(QStringLiteral("p.png"));
    writePicture(picture);
    MainHomeWidget zone;
    zone.resize(600, 600);

    QMimeData data;
    QVERIFY(enterWith(&zone, {QUrl::fromLocalFile(picture)}, &data));
    // A leave after an accepted enter must clear the highlight.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&zone, &leave);
    QVERIFY(!zone.isDragActive());

    // A drop after the leave has nothing to open.
    QDropEvent stray(zone.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zone, &stray);
    QVERIFY(!stray.isAccepted());

    QVERIFY(enterWith(&zone, {QUrl::fromLocalFile(picture)}, &data));
    // After a fresh enter, a drop is accepted as a copy and also ends the highlight.
    QDropEvent drop(zone.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zone, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QVERIFY(!zone.isDragActive());
}

void TestHomePage::cardsShowTheRecentFiles()
{
    const QDir dir(m_dir->path());
    const QString photo = dir.filePath(QStringLiteral("holiday photo.jpg"));
    const QString forged = dir.filePath(QStringLiteral("forged.png"));
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    writePicture(photo, QSize(1600, 1200));
    // A PNG header declaring 40000 x 40000 and a zero-byte .png. Both stay in the list as cards
    // but get no picture.
    writeFile(forged, TestPictures::pngDeclaring(QSize(40000, 40000)));
    writeFile(empty, QByteArray());
    writePicture(gone);
    // Added oldest to newest as gone, photo, forged, empty. Once gone drops out, newest first puts
    // empty at 0, forged at 1 and photo at 2.
    for (const QString &path : {gone, photo, forged, empty})
        recents()->addFile(path, false);
    QVERIFY(QFile::remove(gone));
    // QTRY because the model notices the deleted file only after some delay; the count goes from
    // four to three.
    QTRY_COMPARE(recents()->files().size(), 3);

    LatestFilesWidget strip;
    const QList<ProjectCardWidget *> cards = strip.cards();
    QCOMPARE(cards.size(), 3);
    // Newest first.
    QCOMPARE(cards.at(0)->fileInfo().absoluteFilePath(), empty);
    QCOMPARE(cards.at(2)->fileInfo().absoluteFilePath(), photo);

    ProjectCardWidget *card = cards.at(2);
    QCOMPARE(card->objectName(), QStringLiteral("ProjectCardWidget"));
    // The card's text drops the suffix, and the second line shows the folder with native
    // separators.
    QCOMPARE(card->text(), QStringLiteral("holiday photo"));
    QCOMPARE(card->secondaryText(), QDir::toNativeSeparators(m_dir->path()));
    QCOMPARE(shownText(card->toolTip()), QDir::toNativeSeparators(photo));

    // The picture is read small, under its path; refused files show nothing.
    OrbIconsProvider *provider = iconsProvider();
    QVERIFY(provider->contains(photo));
    QCOMPARE(card->icon(), provider->icon(photo));
    QVERIFY(card->icon()->isValid());
    // Asked for 80 x 80 at device ratio 1, the pixmap must come back exactly 80 x 80, although the
    // photo is 4:3.
    const QPixmap shown = card->icon()->pixmap(1, QSize(80, 80), QColor(), OrbPainting::Normal);
    QCOMPARE(shown.size(), QSize(80, 80));
    // JPEG keeps the colour only roughly.
    const QColor middle = shown.toImage().pixelColor(40, 40);
    const QColor written(Qt::darkCyan);
    // The sum of absolute channel differences must stay under 16, which allows for JPEG's loss on
    // a flat colour.
    QVERIFY2(qAbs(middle.red() - written.red()) + qAbs(middle.green() - written.green()) +
                             qAbs(middle.blue() - written.blue()) <
                     16,
             qPrintable(middle.name()));
    // Cards 0 and 1 are empty.png and forged.png. The provider has an entry for each, but the icon
    // is invalid, so nothing is drawn for them.
    for (int i : {0, 1}) {
        QVERIFY(provider->contains(cards.at(i)->fileInfo().absoluteFilePath()));
        QVERIFY(!cards.at(i)->icon()->isValid());
    }

    // The card paints the picture in its icon's place.
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    const QImage painted = card->grab().toImage();
    // (48, 48) is in logical pixels; multiplying by the grab's device pixel ratio reaches the same
    // spot on high-density screens.
    const QPoint iconMiddle = QPoint(48, 48) * painted.devicePixelRatio();
    QVERIFY2(qAbs(painted.pixelColor(iconMiddle).blue() - written.blue()) < 16 &&
                     qAbs(painted.pixelColor(iconMiddle).red() - written.red()) < 16,
             qPrintable(painted.pixelColor(iconMiddle).name()));

    // The close button shows while the pointer is over the card.
    QVERIFY(!card->closeButton()->isVisible());
    // Enter and Leave are sent directly, without a real pointer, to drive the close button.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(card, &enter);
    QVERIFY(card->closeButton()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    QVERIFY(!card->closeButton()->isVisible());
}

void TestHomePage::closingCardsEmptiesTheStrip()
{
    QStringList paths;
    for (const char *name : {"a.png", "b.png"}) {
        paths.append(m_dir->filePath(QLatin1String(name)));
        writePicture(paths.last());
        recents()->addFile(paths.last(), false);
    }
    HomePage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    LatestFilesWidget *strip = page.latestFilesWidget();
    QVERIFY(strip->isVisible());

    QPointer<ProjectCardWidget> first = strip->cards().first();
    QPointer<ProjectCardWidget> second = strip->cards().last();
    // A click through the signal alone, with no mouse.
    emit first->closeButton()->clicked();
    // The card still exists right after the click and goes only once events run, which the QTRY
    // waits for. QPointer turns null when the card is deleted.
    QVERIFY(first);
    QTRY_VERIFY(!first);
    // Closing a card also removes its file from the recents model.
    QCOMPARE(recents()->files().size(), 1);
    QVERIFY(strip->isVisible());

    emit second->closeButton()->clicked();
    QTRY_VERIFY(!second);
    QVERIFY(recents()->files().isEmpty());
    // Closing the last card hides the whole strip.
    QVERIFY(!strip->isVisible());
}

void TestHomePage::screenshots()
{
    for (int i = 0; i < 4; ++i) {
        const QString path = m_dir->filePath(QStringLiteral("Picture %1.png").arg(i));
        QImage image(640, 480, QImage::Format_RGB32);
        // Hue steps of 80 give four distinct colours, so the cards can be told apart in the
        // images.
        image.fill(QColor::fromHsv(i * 80, 160, 200));
        QVERIFY(image.save(path));
        recents()->addFile(path, false);
    }
    OrbStyleManager *styles = styleManager();
    for (const QString &theme : {QStringLiteral("DarkStyle"), QStringLiteral("LightStyle")}) {
        styles->setCurrentStyle(theme);
        HomePage page;
        page.retranslate();
        page.resize(1400, 820);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // One image per theme, named after the theme.
        saveScreenshot(page.grab().toImage(), QStringLiteral("homepage-") + theme);
    }
    // Puts the shared style manager back on DarkStyle after the loop has left it on LightStyle.
    styles->setCurrentStyle(QStringLiteral("DarkStyle"));
}

LUMOGRAPH_TEST_MAIN_APP(TestHomePage, Application)
#include "tst_homepage.moc"

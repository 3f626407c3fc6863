/*
 * Tests the background encoded-size worker and the format recommendation dialog. The worker tests
 * check its results against a direct in-memory save of the same image, format and quality. They
 * also check that a request made while an encode runs waits, and that only the newest waiting
 * request is encoded. A deleted worker must report nothing. The dialog tests build it from a
 * generated picture, then check its previews, its button labels, its size limits and the result
 * `exec()` returns.
 */
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

#include <QBuffer>
#include <QPainter>

#include "dialogs/recommendformatdialog.h"
#include "dialogs/workersize.h"
#include "orbapplication.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/previewwidget.h"

namespace {

QImage photoLike(const QSize &size)
{
    // Builds a deterministic test picture: a diagonal gradient with 40 small ellipses on top. The
    // gradient and ellipses give encoders varied content, unlike a flat fill.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 80, 160));
    gradient.setColorAt(1, QColor(230, 180, 40));
    painter.fillRect(image.rect(), gradient);
    // Ellipse centres wrap with modulo, so any size works. For 320x200, index 3 lands at (111 %
    // 320, 159 % 200) = (111, 159). For the 1-pixel-wide "thin" row, every x is 0.
    for (int index = 0; index < 40; ++index)
        painter.drawEllipse(QPoint((index * 37) % size.width(), (index * 53) % size.height()), 9,
                            5);
    return image;
}

// Reference figure for the worker: saves into a memory buffer and returns the number of bytes
// written, so no file is touched.
qint64 encodedSize(const QImage &image, const char *format, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return buffer.size();
}

} // namespace

class TestSaveParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void estimateMatchesTheEncodedSize_data();
    void estimateMatchesTheEncodedSize();
    void quickRequestsEncodeOnlyTheNewest();
    void requestBeforeTheFinishIsHandedOnWaits();
    void destroyingWaitsForTheRunningEncode();
    void recommendationShowsBothLooks();
    void recommendationFitsATallPicture();
    void recommendationEndsWithTheButton_data();
    void recommendationEndsWithTheButton();

private:
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestSaveParts::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestSaveParts::estimateMatchesTheEncodedSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("quality");
    // Both JPEG extremes, two lossless formats, and a 1x10000 strip to cover a degenerate shape.
    QTest::newRow("jpeg high") << QSize(320, 200) << QByteArray("jpg") << 85;
    QTest::newRow("jpeg very low") << QSize(320, 200) << QByteArray("jpg") << 1;
    QTest::newRow("png") << QSize(320, 200) << QByteArray("png") << 85;
    QTest::newRow("bmp") << QSize(320, 200) << QByteArray("bmp") << 85;
    QTest::newRow("thin") << QSize(1, 10000) << QByteArray("png") << 85;
}

// Exactly one report per request. Its three arguments are the byte count, the format and the
// quality, in that order.
void TestSaveParts::estimateMatchesTheEncodedSize()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(int, quality);
    const QImage image = photoLike(size);
    Util::WorkerSize worker;
    QSignalSpy values(&worker, &Util::WorkerSize::valueChanged);
    worker.request(image, format, quality);
    QVERIFY(values.wait(5000));
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.at(0).at(0).toLongLong(), encodedSize(image, format, quality));
    QCOMPARE(values.at(0).at(1).toByteArray(), format);
    QCOMPARE(values.at(0).at(2).toInt(), quality);
}

// A large PNG keeps the first encode running long enough for the four JPEG requests to arrive
// while it is busy.
void TestSaveParts::quickRequestsEncodeOnlyTheNewest()
{
    const QImage image = photoLike(QSize(2000, 1500));
    Util::WorkerSize worker;
    QSignalSpy values(&worker, &Util::WorkerSize::valueChanged);
    worker.request(image, "png", 85);
    QVERIFY(worker.isBusy());
    for (int quality : {1, 10, 50, 100})
        worker.request(image, "jpg", quality);
    // The first encode, then only the last request: the three between were replaced.
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), 2, 20000);
    QVERIFY(!worker.isBusy());
    QCOMPARE(values.at(0).at(1).toByteArray(), QByteArray("png"));
    QCOMPARE(values.at(1).at(1).toByteArray(), QByteArray("jpg"));
    QCOMPARE(values.at(1).at(2).toInt(), 100);

    // Unwritable format: logged, nothing reported, and the worker is free again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Save error!")));
    worker.request(image, "no-such-format", 85);
    QTRY_VERIFY(!worker.isBusy());
    // Delivers any report still queued, so the count below cannot pass only because a signal had
    // not yet arrived.
    QCoreApplication::processEvents();
    QCOMPARE(values.size(), 2);
}

// An encode that has ended but whose end the event loop has not yet handed on still counts as
// running: a request then waits, and every figure keeps its own format and quality.
void TestSaveParts::requestBeforeTheFinishIsHandedOnWaits()
{
    const QImage image = photoLike(QSize(320, 240));
    Util::WorkerSize worker;
    QSignalSpy values(&worker, &Util::WorkerSize::valueChanged);
    worker.request(image, "jpg", 85);
    // Lets the pool finish the encode, but the finish is not delivered until the event loop runs,
    // so the worker must still report busy.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(worker.isBusy());
    worker.request(image, "jpg", 20);

    QTRY_COMPARE(values.size(), 2);
    QTRY_VERIFY(!worker.isBusy());
    // Each report is checked against its own quality, so a figure paired with the wrong request
    // would fail.
    for (const QList<QVariant> &value : qAsConst(values)) {
        const int quality = value.at(2).toInt();
        QCOMPARE(value.at(0).toLongLong(), encodedSize(image, "jpg", quality));
    }
    QCOMPARE(values.at(0).at(2).toInt(), 85);
    QCOMPARE(values.at(1).at(2).toInt(), 20);
}

void TestSaveParts::destroyingWaitsForTheRunningEncode()
{
    const QImage image = photoLike(QSize(3000, 2000));
    auto *worker = new Util::WorkerSize;
    int reports = 0;
    connect(worker, &Util::WorkerSize::valueChanged, this, [&reports] { ++reports; });
    // The second request is left waiting behind the first when the worker is deleted.
    worker->request(image, "png", 85);
    worker->request(image, "jpg", 85);
    QVERIFY(worker->isBusy());
    delete worker;
    // Nothing reported after the worker went. A pool thread counts as active for a moment after
    // the encode's future has finished, so the pool is waited for, not asked at once.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    // Any report queued before the delete would be delivered here and counted.
    QCoreApplication::processEvents();
    QCOMPARE(reports, 0);
}

void TestSaveParts::recommendationShowsBothLooks()
{
    // The left half is cleared to fully transparent, so the picture has real alpha for the JPEG
    // preview to lose.
    QImage picture = photoLike(QSize(300, 200));
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(0, 0, 150, 200, Qt::transparent);
    }
    RecommendFormatDialog dialog(nullptr, picture);
    dialog.setFormat("JPEG");
    const QList<PreviewWidget *> previews = dialog.findChildren<PreviewWidget *>();
    QCOMPARE(previews.size(), 2);
    // The first preview shows the picture without alpha; the second shows it unchanged.
    QVERIFY(!previews.at(0)->image().hasAlphaChannel());
    QCOMPARE(previews.at(1)->image(), picture);
    QCOMPARE(static_cast<OrbButton *>(dialog.button(1))->text(),
             QStringLiteral("No, save as JPEG"));
    QCOMPARE(static_cast<OrbButton *>(dialog.button(2))->text(),
             QStringLiteral("Yes, save as PNG"));
    QVERIFY(dialog.windowTitle().isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (PreviewWidget *preview : previews)
        QVERIFY(preview->height() >= 100);
    saveScreenshot(dialog.grab().toImage(), QStringLiteral("recommendformatdialog"));
}

void TestSaveParts::recommendationFitsATallPicture()
{
    // A 200x3000 picture. Its height is capped at 320, so a preview 300 high must be qRound(300 *
    // 200 / 3000.0) = 20 wide.
    RecommendFormatDialog dialog(nullptr, photoLike(QSize(200, 3000)));
    dialog.setFormat("JPEG");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (PreviewWidget *preview : dialog.findChildren<PreviewWidget *>()) {
        QVERIFY2(preview->height() <= 320, QByteArray::number(preview->height()));
        // The picture's shape, not a strip stretched to the column.
        QCOMPARE(preview->width(), qRound(preview->height() * 200 / 3000.0));
    }
    QVERIFY(dialog.height() < 800);
}

void TestSaveParts::recommendationEndsWithTheButton_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("keep the format") << 1;
    QTest::newRow("save as PNG") << 2;
}

void TestSaveParts::recommendationEndsWithTheButton()
{
    QFETCH(int, index);
    RecommendFormatDialog dialog(nullptr, photoLike(QSize(40, 30)));
    dialog.setFormat("BMP");
    // A zero-delay timer fires only once `exec()` has started its event loop. Using the button as
    // context drops the call if the button is gone.
    QTimer::singleShot(0, dialog.button(index), [&dialog, index] {
        emit static_cast<OrbButton *>(dialog.button(index))->clicked();
    });
    QCOMPARE(dialog.exec(OrbWindow::CenteredOnParent), index);
}

LUMOGRAPH_TEST_MAIN_APP(TestSaveParts, OrbApplication)
#include "tst_saveparts.moc"

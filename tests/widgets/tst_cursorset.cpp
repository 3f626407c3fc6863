/*
 * Checks the theme's cursors by kind number through Style::cursor. Kinds 0 to 11 must be bitmap
 * cursors with given pixmap sizes and hot spots, every kind but 6 must match the picture loaded
 * from its SVG resource, and kind 6 must equal kind 5 mirrored left to right. Numbers outside 0 to
 * 11 fall back to the plain arrow, and one test confirms that the open-hand resource is stored
 * compressed yet still loads.
 */
#include "support/testenvironment.h"

#include <QResource>

#include "theme/style.h"

class TestCursorSet : public QObject
{
    Q_OBJECT

private slots:
    // Hot spots are in pixmap pixels: move and blur take the centre of 28 by 28, the resize and
    // rotate kinds sit two pixels above it at (14, 12), and the larger hand pictures use (14, 5).
    void shapes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("move") << 0 << QSize(28, 28) << QPoint(14, 14);
        QTest::newRow("closed hand") << 1 << QSize(42, 41) << QPoint(14, 5);
        QTest::newRow("open hand") << 2 << QSize(41, 43) << QPoint(14, 5);
        QTest::newRow("resize vertical") << 3 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("resize horizontal") << 4 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("resize diagonal") << 5 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("resize other diagonal") << 6 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("rotate top left") << 7 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("rotate top right") << 8 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("rotate bottom left") << 9 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("rotate bottom right") << 10 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("blur, centred") << 11 << QSize(28, 28) << QPoint(14, 14);
    }

    void shapes()
    {
        QFETCH(int, kind);
        QFETCH(QSize, size);
        QFETCH(QPoint, hotSpot);
        const QCursor cursor = Style::cursor(kind);
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.pixmap().size(), size);
        QCOMPARE(cursor.hotSpot(), hotSpot);
    }

    // Kind 6 has no row here; it is checked as the mirror of kind 5 further down.
    void pictures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("move") << 0 << ":/svg/cursors/move.svg";
        QTest::newRow("closed hand") << 1 << ":/svg/cursors/hand_close.svg";
        QTest::newRow("open hand") << 2 << ":/svg/cursors/hand_open.svg";
        QTest::newRow("resize vertical") << 3 << ":/svg/cursors/resize_v.svg";
        QTest::newRow("resize horizontal") << 4 << ":/svg/cursors/resize_h.svg";
        QTest::newRow("resize diagonal") << 5 << ":/svg/cursors/resize.svg";
        QTest::newRow("rotate top left") << 7 << ":/svg/cursors/rotate_tl.svg";
        QTest::newRow("rotate top right") << 8 << ":/svg/cursors/rotate_tr.svg";
        QTest::newRow("rotate bottom left") << 9 << ":/svg/cursors/rotate_bl.svg";
        QTest::newRow("rotate bottom right") << 10 << ":/svg/cursors/rotate_br.svg";
        QTest::newRow("blur") << 11 << ":/svg/cursors/blur.svg";
    }

    // Each kind shows its own picture: no two kinds share one by a slip in the table.
    void pictures()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        // The reference is the SVG loaded at its default size, so an exact image match also ties
        // the pixmap sizes in shapes to the sizes QPixmap gives these files.
        const QImage expected = QPixmap(file).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(Style::cursor(kind).pixmap().toImage(), expected);
    }

    void otherDiagonalIsTheDiagonalMirrored()
    {
        const QImage diagonal = Style::cursor(5).pixmap().toImage();
        const QImage mirrored = Style::cursor(6).pixmap().toImage();
        // mirrored(true, false) flips horizontally only; the inequality keeps a left-right
        // symmetric picture from passing the comparison trivially.
        QCOMPARE(mirrored, diagonal.mirrored(true, false));
        QVERIFY(mirrored != diagonal);
        // The hot spot is placed on the mirrored picture, not mirrored with it.
        QCOMPARE(Style::cursor(6).hotSpot(), QPoint(14, 12));
    }

    // Compression is read from the resource's metadata, then the file is loaded through its
    // resource path, so the compressed entry must still decode to a non-null pixmap.
    void openHandIsStoredCompressed()
    {
        const QResource resource(QStringLiteral(":/svg/cursors/hand_open.svg"));
        QVERIFY(resource.isValid());
        QVERIFY(resource.compressionAlgorithm() != QResource::NoCompression);
        QVERIFY(!QPixmap(resource.absoluteFilePath()).isNull());
    }

    // Rows probe one past the last kind, a negative kind and one far beyond the table.
    void otherKindsGiveTheArrow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("past the table") << 12;
        QTest::newRow("negative") << -1;
        QTest::newRow("far out") << 1000;
    }

    void otherKindsGiveTheArrow()
    {
        QFETCH(int, kind);
        const QCursor cursor = Style::cursor(kind);
        QCOMPARE(cursor.shape(), Qt::ArrowCursor);
        QVERIFY(cursor.pixmap().isNull());
    }
};

// The moc file included below holds the meta-object code for the Q_OBJECT class declared in this
// source file.
LUMOGRAPH_TEST_MAIN(TestCursorSet)
#include "tst_cursorset.moc"

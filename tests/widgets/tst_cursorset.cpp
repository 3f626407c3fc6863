#include "support/testenvironment.h"

#include <QBitmap>

#include "widgets/style.h"

class TestCursorSet : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("move") << 0 << QSize(28, 28) << QPoint(14, 14);
        QTest::newRow("closed hand") << 1 << QSize(42, 41) << QPoint(14, 5);
        QTest::newRow("open hand") << 2 << QSize(41, 43) << QPoint(14, 5);
        QTest::newRow("resize vertical") << 3 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("resize diagonal") << 5 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("resize mirrored") << 6 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("rotate bottom right") << 10 << QSize(28, 28) << QPoint(14, 12);
        QTest::newRow("blur centre") << 11 << QSize(28, 28) << QPoint(14, 14);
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

    void mirroredResizeIsTheDiagonalFlipped()
    {
        const QImage diagonal = Style::cursor(5).pixmap().toImage();
        const QImage mirrored = Style::cursor(6).pixmap().toImage();
        QCOMPARE(mirrored, diagonal.mirrored(true, false));
        QVERIFY(mirrored != diagonal);
    }

    void unknownKindsGiveTheArrow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("past the table") << 12;
        QTest::newRow("negative") << -1;
    }

    void unknownKindsGiveTheArrow()
    {
        QFETCH(int, kind);
        QCOMPARE(Style::cursor(kind).shape(), Qt::ArrowCursor);
    }
};

LUMOGRAPH_TEST_MAIN(TestCursorSet)
#include "tst_cursorset.moc"

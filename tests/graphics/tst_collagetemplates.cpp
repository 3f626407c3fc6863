/*
 * Checks the collage template table and the cell outlines built for each template.
 * collageTemplates supplies the Collage::Setting rows, and collageCellGeometry turns a template
 * id, the base name of its preview, plus a canvas size into an outline path and icon centre per
 * cell. The tests compare both with numbers scaled from the canvas, measure outlines by bounding
 * rect or polygon area, and expect an empty result for ids without geometry.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaType>
#include <QSignalSpy>

#include "graphics/collagecellgeometry.h"
#include "graphics/collagetemplates.h"
#include "graphics/defaultcollagetemplate.h"
#include "support/testenvironment.h"

namespace {

// The pair's first member is the outline path; second, the icon centre, is read in iconCentres.
QRectF outlineOf(const CollageCellGeometry &cells, int index)
{
    return cells.value(index).first.boundingRect();
}

// Shoelace formula per fill polygon, summing absolute areas: a 10 x 10 square gives twice = 200,
// so 100. toFillPolygons returns closed polygons, so the wrap-around pair from the last point to
// the first adds zero.
double area(const QPainterPath &path)
{
    double total = 0;
    const QList<QPolygonF> polygons = path.toFillPolygons();
    for (const QPolygonF &polygon : polygons) {
        double twice = 0;
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF &a = polygon.at(i);
            const QPointF &b = polygon.at((i + 1) % polygon.size());
            twice += a.x() * b.y() - b.x() * a.y();
        }
        total += qAbs(twice) / 2;
    }
    return total;
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    // 0.01 on each of x, y, width and height is loose enough for products such as 0.0258333 *
    // 4096.
    const double tolerance = 0.01;
    return qAbs(a.x() - b.x()) < tolerance && qAbs(a.y() - b.y()) < tolerance &&
           qAbs(a.width() - b.width()) < tolerance && qAbs(a.height() - b.height()) < tolerance;
}

} // namespace

class TestCollageTemplates : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void defaultSettingAndPlainTemplate();
    void metaTypeCarriesSettingThroughQueuedSignal();
    void everyTemplateHasOneOutlinePerCell();
    void outlines_data();
    void outlines();
    void iconCentres_data();
    void iconCentres();
    void cutCellsLeaveTheCentreOut();
    void templatesWithoutGeometry_data();
    void templatesWithoutGeometry();
};

void TestCollageTemplates::table_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<qreal>>("rotations");
    QTest::addColumn<QList<int>>("zValues");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRectF>("pictureRect");

    const QSize square(3264, 3264);
    const QSize landscape(4096, 3072);
    const QSize portrait(3072, 4096);
    // Fills the first four columns, deriving the preview as :/collage/preview/<name>.png; row 0
    // has its own SVG preview and is written out in full.
    const auto row = [](int index, const char *name, int count, const QSize &size) -> QTestData & {
        return QTest::addRow("%d %s", index, name)
               << index << QStringLiteral(":/collage/preview/%1.png").arg(QLatin1String(name))
               << count << size;
    };
    QTest::addRow("0 none") << 0 << ":/collage/none_collage.svg" << 1 << square << QList<qreal>()
                            << QList<int>() << QString() << QRectF();
    row(1, "collage_01", 4, square) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(2, "collage_02", 5, square) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(3, "collage_03", 5, square)
            << QList<qreal>() << QList<int>{3, 2, 2, 2, 2} << QString() << QRectF();
    row(4, "collage_04", 5, square)
            << QList<qreal>() << QList<int>{3, 1, 1, 1, 1} << QString() << QRectF();
    row(5, "collage_05", 4, square) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(6, "collage_06", 5, landscape) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(7, "collage_07", 15, landscape) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(8, "collage_08", 9, landscape) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(9, "collage_09", 8, portrait) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(10, "collage_09H", 8, landscape) << QList<qreal>() << QList<int>() << QString() << QRectF();
    row(11, "collage_10", 4, landscape) << QList<qreal>{2.33, 12.47, -10.56, -32.68}
                                        << QList<int>{3, 2, 2, 2} << QString() << QRectF();
    // picture and pictureRect describe the overlay here; only for collage_12 do they describe the
    // background, as table decides by name.
    row(12, "collage_11", 4, portrait)
            << QList<qreal>() << QList<int>() << ":/collage/skotch.png"
            << QRectF(1049.3269333, 1346.4576, 973.2778667, 1402.2314667);
    row(13, "collage_12", 2, square) << QList<qreal>() << QList<int>{2, 2}
                                     << ":/collage/insta_post.png" << QRectF(0, 0, 3264, 3264);
    row(14, "collage_13", 7, landscape) << QList<qreal>{-6.51, -6.51, 3.23, 3.23, 9.95, 9.95, 0}
                                        << QList<int>{3, 3, 4, 4, 5, 5, 2}
                                        << ":/collage/instagram2.png" << QRectF(0, 0, 4096, 3072);
}

void TestCollageTemplates::table()
{
    QFETCH(int, row);
    QFETCH(QString, preview);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(QList<qreal>, rotations);
    QFETCH(QList<int>, zValues);
    QFETCH(QString, picture);
    QFETCH(QRectF, pictureRect);

    const QList<Collage::Setting> templates = collageTemplates();
    // Exactly 15 templates: row 0 plus rows 1 to 14.
    QCOMPARE(templates.size(), 15);
    const Collage::Setting &setting = templates.at(row);
    QCOMPARE(setting.preview, preview);
    // A path starting with a colon names a compiled resource, so a preview missing from the
    // resources fails here.
    QVERIFY2(QFile::exists(preview), qPrintable(preview));
    QCOMPARE(setting.count, count);
    QCOMPARE(setting.size, size);
    QCOMPARE(setting.rotations, rotations);
    QCOMPARE(setting.zValues, zValues);
    // Only the post template lies on a background; the others may have an overlay.
    const bool background = QFileInfo(preview).baseName() == QLatin1String("collage_12");
    QCOMPARE(background ? setting.background : setting.overlay, picture);
    QCOMPARE(background ? setting.backgroundRect : setting.overlayRect, pictureRect);
    QVERIFY((background ? setting.overlay : setting.background).isEmpty());
    if (!picture.isEmpty())
        QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
}

void TestCollageTemplates::defaultSettingAndPlainTemplate()
{
    // A default Setting has a 3264 square canvas and nothing else; the plain template is the
    // table's first entry with one cell.
    const Collage::Setting fresh;
    QVERIFY(fresh.preview.isEmpty());
    QCOMPARE(fresh.count, 0);
    QCOMPARE(fresh.size, QSize(3264, 3264));
    QVERIFY(fresh.rotations.isEmpty() && fresh.zValues.isEmpty());
    QVERIFY(fresh.overlayRect.isNull() && fresh.backgroundRect.isNull());

    const Collage::Setting plain = defaultCollageTemplate();
    QCOMPARE(plain.preview, collageTemplates().constFirst().preview);
    QCOMPARE(plain.count, 1);
}

void TestCollageTemplates::metaTypeCarriesSettingThroughQueuedSignal()
{
    // The type is registered under the name Collage::Setting, which queued connections need to
    // carry it, and a QVariant round trip keeps fields such as row 14's zValues.
    QCOMPARE(QMetaType::type("Collage::Setting"), qMetaTypeId<Collage::Setting>());
    const QVariant carried = QVariant::fromValue(collageTemplates().at(14));
    QCOMPARE(carried.typeName(), "Collage::Setting");
    QCOMPARE(carried.value<Collage::Setting>().zValues, (QList<int>{3, 3, 4, 4, 5, 5, 2}));
}

void TestCollageTemplates::everyTemplateHasOneOutlinePerCell()
{
    const QList<Collage::Setting> templates = collageTemplates();
    // Row 0 is skipped: its id none_collage has no geometry, as templatesWithoutGeometry checks.
    // The id is the preview's base name, so :/collage/preview/collage_01.png gives collage_01.
    for (int row = 1; row < templates.size(); ++row) {
        const Collage::Setting &setting = templates.at(row);
        const CollageCellGeometry cells =
                collageCellGeometry(QFileInfo(setting.preview).baseName(), setting.size);
        QCOMPARE(cells.size(), setting.count);
        const QRectF canvas(QPointF(0, 0), setting.size);
        for (int index = 0; index < setting.count; ++index) {
            QVERIFY2(!cells.value(index).first.isEmpty(), qPrintable(setting.preview));
            // Every outline lies on the canvas (a hair of rounding allowed).
            QVERIFY(canvas.adjusted(-0.01, -0.01, 0.01, 0.01).contains(outlineOf(cells, index)));
        }
    }
}

void TestCollageTemplates::outlines_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRectF>("bounds");

    // Bounds follow from fractions of the canvas: collage_03 insets 0.17 of 3264 = 554.88 at 0.66
    // = 2154.24 across, and the collage_04 heart sits 0.1 in and is 0.8 across, 326.4 and 2611.2.
    const QSizeF square(3264, 3264);
    QTest::newRow("quadrant") << "collage_01" << square << 3 << QRectF(1632, 1632, 1632, 1632);
    QTest::newRow("diamond") << "collage_02" << square << 0 << QRectF(0, 0, 3264, 3264);
    QTest::newRow("inset diamond 554.88 in")
            << "collage_03" << square << 0 << QRectF(554.88, 554.88, 2154.24, 2154.24);
    QTest::newRow("heart 0.8 of the canvas")
            << "collage_04" << square << 0 << QRectF(326.4, 326.4, 2611.2, 2611.2);
    QTest::newRow("band") << "collage_05" << square << 0 << QRectF(0, 0, 3264, 1088);
    QTest::newRow("last column") << "collage_05" << square << 3 << QRectF(2176, 1088, 1088, 2176);
    // collage_06 has columns a fifth wide, 819.2 of 4096, cell 2 starting at 0.4 = 1638.4.
    QTest::newRow("strip") << "collage_06" << QSizeF(4096, 3072) << 2
                           << QRectF(1638.4, 0, 819.2, 3072);
    // collage_07 lays a 5 x 4 grid of 819.2 x 768 units: the centre takes 3 x 2 of them and the 14
    // border units follow round the ring, which with the centre gives the table's 15 cells.
    QTest::newRow("ring centre") << "collage_07" << QSizeF(4096, 3072) << 0
                                 << QRectF(819.2, 768, 2457.6, 1536);
    QTest::newRow("ring: right column first")
            << "collage_07" << QSizeF(4096, 3072) << 6 << QRectF(3276.8, 768, 819.2, 768);
    QTest::newRow("ring: bottom row right to left")
            << "collage_07" << QSizeF(4096, 3072) << 9 << QRectF(2457.6, 2304, 819.2, 768);
    QTest::newRow("ring: left column bottom up")
            << "collage_07" << QSizeF(4096, 3072) << 14 << QRectF(0, 768, 819.2, 768);
    // The top cell is 1/6 wide and centred, since 5/12 + 1/12 = 1/2, and 0.4 of the height.
    QTest::newRow("rows: narrow top") << "collage_08" << QSizeF(4096, 3072) << 1
                                      << QRectF(4096 * 5 / 12.0, 0, 4096 / 6.0, 3072 * 0.4);
    // The portrait fan centre is inset by a quarter of the width, 768, on all sides: 3072 - 2 *
    // 768 = 1536 wide and 4096 - 2 * 768 = 2560 high.
    QTest::newRow("fan centre portrait")
            << "collage_09" << QSizeF(3072, 4096) << 0 << QRectF(768, 768, 1536, 2560);
    QTest::newRow("fan centre landscape")
            << "collage_09H" << QSizeF(4096, 3072) << 0 << QRectF(1024, 1024, 2048, 1024);
    QTest::newRow("print") << "collage_10" << QSizeF(4096, 3072) << 3
                           << QRectF(0.0258333 * 4096, 0.6174556 * 3072, 0.2121583 * 4096,
                                     0.3766 * 3072);
    QTest::newRow("staggered") << "collage_11" << QSizeF(3072, 4096) << 3
                               << QRectF(1536, 4096 * 307 / 600.0, 1536, 4096 * 293 / 600.0);
    // collage_12 uses a 1200-unit design scaled by 3264 / 1200 = 2.72; collage_13 scales a 1200 x
    // 900 design to 4096 x 3072, and its cell 6 covers the whole canvas.
    QTest::newRow("post photo") << "collage_12" << square << 0
                                << QRectF(0, 174 * 2.72, 3264, 852 * 2.72);
    QTest::newRow("post avatar") << "collage_12" << square << 1
                                 << QRectF(36 * 2.72, 36 * 2.72, 102 * 2.72, 102 * 2.72);
    QTest::newRow("tilted post photo") << "collage_13" << QSizeF(4096, 3072) << 2
                                       << QRectF(350.75 * 4096 / 1200, 95.7 * 3072 / 900,
                                                 450 * 4096 / 1200, 338.4 * 3072 / 900);
    QTest::newRow("posts ground") << "collage_13" << QSizeF(4096, 3072) << 6
                                  << QRectF(0, 0, 4096, 3072);
}

void TestCollageTemplates::outlines()
{
    QFETCH(QString, id);
    QFETCH(QSizeF, canvas);
    QFETCH(int, cell);
    QFETCH(QRectF, bounds);
    const QRectF actual = outlineOf(collageCellGeometry(id, canvas), cell);
    QVERIFY2(sameRect(actual, bounds), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                          .arg(actual.x())
                                                          .arg(actual.y())
                                                          .arg(actual.width())
                                                          .arg(actual.height())));
}

// The diamond's centre cell takes the middle of its bounds; in collage_01 cell 2 is the
// bottom-left quadrant of a 900 square, whose middle is (225, 675).
void TestCollageTemplates::iconCentres_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPointF>("centre");

    const QSizeF square(900, 900);
    QTest::newRow("diamond: bounding centre") << "collage_02" << square << 0 << QPointF(450, 450);
    QTest::newRow("diamond corner") << "collage_02" << square << 1 << QPointF(119, 99);
    QTest::newRow("inset corner") << "collage_03" << square << 2 << QPointF(752, 99);
    QTest::newRow("heart centre") << "collage_04" << QSizeF(1000, 800) << 0 << QPointF(500, 400);
    QTest::newRow("heart corner") << "collage_04" << square << 4 << QPointF(752, 693);
    QTest::newRow("fan") << "collage_09" << QSizeF(900, 1200) << 5 << QPointF(720, 1100);
    QTest::newRow("fan scaled") << "collage_09H" << QSizeF(1800, 600) << 7 << QPointF(182, 320.5);
    QTest::newRow("plain quadrant") << "collage_01" << square << 2 << QPointF(225, 675);
}

void TestCollageTemplates::iconCentres()
{
    QFETCH(QString, id);
    QFETCH(QSizeF, canvas);
    QFETCH(int, cell);
    QFETCH(QPointF, centre);
    // second is the icon centre, compared within 0.01 on each axis.
    const QPointF actual = collageCellGeometry(id, canvas).value(cell).second;
    QVERIFY2(qAbs(actual.x() - centre.x()) < 0.01 && qAbs(actual.y() - centre.y()) < 0.01,
             qPrintable(QStringLiteral("%1, %2").arg(actual.x()).arg(actual.y())));
}

void TestCollageTemplates::cutCellsLeaveTheCentreOut()
{
    // The cut cells share no area with the centre cell, and together they cover the canvas.
    for (const char *id : {"collage_03", "collage_04", "collage_09"}) {
        // qstrcmp returns 0 on a match, so only collage_09 gets the portrait 900 x 1200 canvas.
        const QSizeF canvas = qstrcmp(id, "collage_09") ? QSizeF(900, 900) : QSizeF(900, 1200);
        const CollageCellGeometry cells = collageCellGeometry(QLatin1String(id), canvas);
        const QPainterPath centre = cells.value(0).first;
        QPainterPath all = centre;
        for (int index = 1; index < cells.size(); ++index) {
            const QPainterPath cell = cells.value(index).first;
            // An overlap under 1 square unit allows for rounding along shared edges, while each
            // cut cell must exceed 1000, so an empty or sliver path fails.
            QVERIFY2(area(centre.intersected(cell)) < 1, id);
            QVERIFY2(area(cell) > 1000, id);
            all = all.united(cell);
        }
        // Three corners inset by 1 and the canvas centre must all fall inside the union.
        QVERIFY2(all.contains(QPointF(1, 1)) && all.contains(QPointF(canvas.width() - 1, 1)) &&
                         all.contains(QPointF(canvas.width() / 2, canvas.height() / 2)) &&
                         all.contains(QPointF(1, canvas.height() - 1)),
                 id);
    }
    // The heart's point is at the bottom.
    const QPainterPath heart = collageCellGeometry("collage_04", {1000, 1000}).value(0).first;
    // (500, 880) lies near the bottom of the 1000 square and (500, 180) near its top.
    QVERIFY(heart.contains(QPointF(500, 880)));
    QVERIFY(!heart.contains(QPointF(500, 180)));
}

void TestCollageTemplates::templatesWithoutGeometry_data()
{
    QTest::addColumn<QString>("id");
    // Lookup is by exact id: no geometry for the plain template, an empty id, another case, a
    // number past collage_13 or a full preview path.
    QTest::newRow("plain") << "none_collage";
    QTest::newRow("empty") << "";
    QTest::newRow("case differs") << "COLLAGE_01";
    QTest::newRow("unknown number") << "collage_14";
    QTest::newRow("path instead of id") << ":/collage/preview/collage_01.png";
}

void TestCollageTemplates::templatesWithoutGeometry()
{
    QFETCH(QString, id);
    QVERIFY(collageCellGeometry(id, {3264, 3264}).isEmpty());
}

LUMOGRAPH_TEST_MAIN(TestCollageTemplates)
#include "tst_collagetemplates.moc"

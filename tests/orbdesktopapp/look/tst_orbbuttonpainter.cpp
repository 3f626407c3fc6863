/*
 * Checks the layout and drawing of OrbButtonPainter on a plain widget. It covers where the icon,
 * main text, secondary text and arrow rectangles land for each icon position, alignment and
 * orientation. It also covers what sizeHint and minimumSizeHint report, which setters trigger a
 * relayout, how fonts reach the widget, and what drawContents and drawButton put on an image.
 * Expected positions are worked out from the font's measured text sizes rather than fixed numbers.
 * Drawing tests render onto white images and look for non-white or coloured pixels. The last test
 * feeds extreme text, sizes and arrow parameters, and requires a non-negative hint and painting in
 * under two seconds.
 */
#include "painting/orbbuttonpainter.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpaintcontext.h"
#include "support/cpuclock.h"
#include "support/testenvironment.h"
#include "utils/orbgeometryutils.h"

namespace {

constexpr char iconName[] = ":/orbui/checkbox.svg"; // 16 x 16

// The widget exists before the painter that keeps a pointer to it.
struct WidgetHolder
{
    // Lives in a base listed before OrbButtonPainter, so it is constructed before the painter and
    // destroyed after it.
    QWidget host;
};

// A painter on a plain widget of the given size, counting relayouts.
class Painter : public WidgetHolder, public OrbButtonPainter
{
public:
    // Host and painter get the same size, and the host's font serves as both main and secondary
    // font, so measure() predicts what the layout uses.
    explicit Painter(const QSize &size = QSize(200, 40))
        : OrbButtonPainter(&host)
    {
        host.setFont(OrbUtils::makeFont(14, 50, QStringLiteral("Segoe UI")));
        setSecondaryFont(host.font());
        host.resize(size);
        setSize(size);
    }

    QSize measure(const QString &text) const
    {
        // Single-line size in the host's current font, the same metrics the tests compare
        // rectangles against.
        return host.fontMetrics().size(Qt::TextSingleLine, text);
    }

    int invalidated = 0;

protected:
    // Incremented on every relayout request, which lets equalValuesDoNotRelayout count them.
    void geometryInvalidated() override { ++invalidated; }
};

QImage drawnContents(Painter &painter, const QColor &text, const QColor &secondary,
                     const QColor &arrow, OrbPainting::WidgetState state)
{
    // The image matches the widget's size and starts white, and the background passed below is
    // transparent, so paintedBounds finds only what drawContents adds.
    QImage image(painter.host.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The context lives in its own scope, so it is gone before the image is returned.
        OrbPaintContext context(&image);
        painter.drawContents(context, Qt::transparent, text, secondary, arrow, state);
    }
    return image;
}

QRect paintedBounds(const QImage &image)
{
    // Union of every non-white pixel as a 1 x 1 rect; it stays null when nothing was drawn.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestOrbButtonPainter : public QObject
{
    Q_OBJECT

private slots:
    void iconAloneIsCentred_data();
    void iconAloneIsCentred();
    void iconBesideText_data();
    void iconBesideText();
    void centredTextPullsTheIcon();
    void secondaryTextBesideAndBelow();
    void arrowSitsAtTheRight();
    void sizeHints_data();
    void sizeHints();
    void shrinkableMinimumShowsEllipsis();
    void equalValuesDoNotRelayout();
    void fontsApplyToTheWidget();
    void narrowButtonElidesItsText();
    void checkedArrowFallsBackToArrow();
    void colourChoices();
    void hostileContents_data();
    void hostileContents();
};

void TestOrbButtonPainter::iconAloneIsCentred_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("left") << int(Qt::LeftEdge);
    QTest::newRow("top") << int(Qt::TopEdge);
    QTest::newRow("right") << int(Qt::RightEdge);
    QTest::newRow("bottom") << int(Qt::BottomEdge);
}

void TestOrbButtonPainter::iconAloneIsCentred()
{
    QFETCH(int, position);
    Painter painter(QSize(60, 40));
    painter.setIcon(iconName);
    painter.setIconPosition(position);
    QVERIFY(painter.hasIcon());
    // With no text the icon is centred whatever its position: (60 − 16) / 2 = 22 across and (40 −
    // 16) / 2 = 12 down.
    QCOMPARE(painter.iconRect(), QRect(22, 12, 16, 16));
    QVERIFY(painter.textRect().isNull());
}

void TestOrbButtonPainter::iconBesideText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("icon");

    // In a 200 x 100 content rect, padding 10, left-aligned text.
    QTest::newRow("left") << int(Qt::LeftEdge) << QRect(10, 52, 16, 16);
    // Right: 10 + 200 − 16 = 194. Left centres the icon down, at 10 + (100 − 16) / 2 = 52. Top and
    // bottom centre it across, at 10 + (200 − 16) / 2 = 102, and sit at 10 or at 10 + 100 − 16 =
    // 94.
    QTest::newRow("right") << int(Qt::RightEdge) << QRect(194, 52, 16, 16);
    QTest::newRow("top") << int(Qt::TopEdge) << QRect(102, 10, 16, 16);
    QTest::newRow("bottom") << int(Qt::BottomEdge) << QRect(102, 94, 16, 16);
}

void TestOrbButtonPainter::iconBesideText()
{
    QFETCH(int, position);
    QFETCH(QRect, icon);

    Painter painter(QSize(220, 120));
    painter.setPadding(OrbMargins(10));
    painter.setSpacing(6);
    painter.setIcon(iconName);
    painter.setIconPosition(position);
    painter.setText(QStringLiteral("Label"));
    painter.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(painter.iconRect(), icon);

    // The text keeps clear of the icon and its spacing.
    const QRect text = painter.textRect();
    // Left: the text begins one past the icon's right edge plus spacing, 25 + 1 + 6 = 32. Top and
    // bottom only bound the text, since its height comes from the font. Right: left-aligned text
    // stays at the padding, x 10.
    switch (position) {
    case Qt::LeftEdge:
        QCOMPARE(text.left(), icon.right() + 1 + 6);
        break;
    case Qt::TopEdge:
        QVERIFY(text.top() >= icon.bottom() + 1 + 6);
        break;
    case Qt::BottomEdge:
        QVERIFY(text.bottom() <= icon.top() - 6);
        break;
    default:
        QCOMPARE(text.left(), 10);
        break;
    }
}

void TestOrbButtonPainter::centredTextPullsTheIcon()
{
    Painter painter(QSize(200, 40));
    // The 16-pixel icon plus spacing 8 takes the first 24 pixels, leaving 176 for centring.
    painter.setSpacing(8);
    painter.setIcon(iconName);
    painter.setText(QStringLiteral("Centred"));
    const QSize text = painter.measure(QStringLiteral("Centred"));
    // The text is centred in what the icon leaves: 24 to 200.
    const double textLeft = 24 + (176 - text.width()) / 2.0;
    QCOMPARE(painter.textRect().left(), int(std::floor(textLeft)));
    // The icon follows it, spacing apart.
    QCOMPARE(painter.iconRect().right(), int(std::round(textLeft - 8)) - 1);

    painter.setIconPosition(Qt::RightEdge);
    // With the icon on the right, the text centres in 0 to 176. A width of 60 ends at 58 + 60 =
    // 118, and the icon then starts at 118 + 8 + 1 = 127.
    const double rightTextEnd = (200 - 24 - text.width()) / 2.0 + text.width();
    QCOMPARE(painter.iconRect().left(), int(std::round(rightTextEnd + 8)) + 1);
}

void TestOrbButtonPainter::secondaryTextBesideAndBelow()
{
    Painter painter(QSize(300, 80));
    painter.setSpacing(10);
    painter.setText(QStringLiteral("Main"));
    painter.setSecondaryText(QStringLiteral("Ctrl+S"));
    painter.setSecondaryTextOrientation(Qt::Horizontal);
    painter.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QSize main = painter.measure(QStringLiteral("Main"));
    const QSize secondary = painter.measure(QStringLiteral("Ctrl+S"));

    // Beside: the secondary text at the right edge, the text on the left.
    QCOMPARE(painter.secondaryTextRect().right(), 299);
    QCOMPARE(painter.textRect().left(), 0);
    QCOMPARE(painter.secondaryTextRect().width(), secondary.width());

    // Centred, the pair moves together to the middle.
    painter.setTextAlignment(Qt::AlignCenter);
    // Main width, spacing 10 and secondary width form one block centred in 300, and each left edge
    // is floored from its fractional position.
    const double pairLeft = (300 - (main.width() + secondary.width() + 10)) / 2.0;
    QCOMPARE(painter.textRect().left(), int(std::floor(pairLeft)));
    QCOMPARE(painter.secondaryTextRect().left(), int(std::floor(pairLeft + main.width() + 10)));

    // Below: a block centred vertically, spacing apart.
    painter.setSecondaryTextOrientation(Qt::Vertical);
    painter.setSecondaryTextSpacing(4);
    // The two heights stack with the secondary spacing of 4, and the block is centred in 80.
    const double blockTop = (80 - (main.height() + 4 + secondary.height())) / 2.0;
    QCOMPARE(painter.textRect().top(), int(std::floor(blockTop)));
    QCOMPARE(painter.secondaryTextRect().top(), int(std::floor(blockTop + main.height() + 4)));
}

void TestOrbButtonPainter::arrowSitsAtTheRight()
{
    Painter painter(QSize(120, 30));
    painter.setSpacing(5);
    painter.setText(QStringLiteral("Pick"));
    painter.setArrows(OrbArrowParams(QSize(8, 4), OrbMargins(2, 0, 2, 0), Qt::DownArrow),
                      OrbArrowParams());
    // Arrow width 8 plus side margins of 2 and 2 gives 12, placed flush right at 120 − 12 = 108;
    // the height of 4 is centred at (30 − 4) / 2 = 13.
    QCOMPARE(painter.arrowRect(), QRect(108, 13, 12, 4));
    QVERIFY(painter.textRect().right() <= 108 - 5);
}

void TestOrbButtonPainter::sizeHints_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("empty") << false << int(Qt::LeftEdge) << ""
                           << "" << int(Qt::Vertical) << false;
    QTest::newRow("icon only") << true << int(Qt::LeftEdge) << ""
                               << "" << int(Qt::Vertical) << false;
    QTest::newRow("icon and text") << true << int(Qt::LeftEdge) << "Save"
                                   << "" << int(Qt::Vertical) << false;
    QTest::newRow("texts beside") << false << int(Qt::LeftEdge) << "Save"
                                  << "Ctrl+S" << int(Qt::Horizontal) << false;
    QTest::newRow("icon, texts below") << true << int(Qt::RightEdge) << "Save"
                                       << "Ctrl+S" << int(Qt::Vertical) << false;
    QTest::newRow("icon on top") << true << int(Qt::TopEdge) << "Save"
                                 << "Ctrl+S" << int(Qt::Vertical) << false;
    QTest::newRow("icon on top, texts beside") << true << int(Qt::BottomEdge) << "Save"
                                               << "Ctrl+S" << int(Qt::Horizontal) << false;
    QTest::newRow("text and arrow") << false << int(Qt::LeftEdge) << "Pick"
                                    << "" << int(Qt::Vertical) << true;
    QTest::newRow("everything") << true << int(Qt::LeftEdge) << "Pick"
                                << "All" << int(Qt::Horizontal) << true;
}

void TestOrbButtonPainter::sizeHints()
{
    QFETCH(bool, icon);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, secondary);
    QFETCH(int, orientation);
    QFETCH(bool, arrow);

    // The starting frame of 400 x 200 is replaced below by the hint itself.
    Painter painter(QSize(400, 200));
    painter.setSpacing(6);
    painter.setPadding(OrbMargins(3, 2, 3, 2));
    painter.setBorderWidths(OrbMargins(1));
    if (icon)
        painter.setIcon(iconName);
    painter.setIconPosition(position);
    painter.setText(text);
    painter.setSecondaryText(secondary);
    painter.setSecondaryTextOrientation(orientation);
    if (arrow)
        painter.setArrows(OrbArrowParams(QSize(8, 4), OrbMargins(2), Qt::DownArrow),
                          OrbArrowParams());
    painter.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    painter.setSecondaryTextSpacing(0);

    // The hint holds everything the layout places: laid out in a frame of exactly the hint,
    // nothing leaves the content rect and no text is cut.
    const QSize hint = painter.sizeHint();
    // The painter and the widget both take the hint's size, so the layout runs in exactly that
    // frame.
    painter.setSize(hint);
    painter.host.resize(hint);
    // Padding of 3, 2, 3, 2 plus a border of 1 on each side gives content margins of 4, 3, 4, 3.
    // That is also the whole hint of an empty painter: 8 x 6.
    const QRect content = QRect(QPoint(0, 0), hint).marginsRemoved(OrbMargins(4, 3, 4, 3));
    const QList<QRect> parts{painter.iconRect(), painter.textRect(), painter.secondaryTextRect(),
                             painter.arrowRect()};
    for (const QRect &part : parts) {
        if (!part.isNull())
            QVERIFY2(content.contains(part), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                .arg(part.width())
                                                                .arg(part.height())
                                                                .arg(part.x())
                                                                .arg(part.y())));
    }
    // A width equal to the measured width means the text was not elided.
    if (!text.isEmpty())
        QCOMPARE(painter.textRect().width(), painter.measure(text).width());
    if (!secondary.isEmpty())
        QCOMPARE(painter.secondaryTextRect().width(), painter.measure(secondary).width());
    // Nothing is cramped: parts do not overlap.
    for (int i = 0; i < parts.size(); ++i)
        for (int j = i + 1; j < parts.size(); ++j)
            if (!parts[i].isNull() && !parts[j].isNull())
                QVERIFY(!parts[i].intersects(parts[j]));
    // The empty painter's hint is its decoration.
    if (!icon && text.isEmpty() && !arrow)
        QCOMPARE(hint, QSize(8, 6));
}

void TestOrbButtonPainter::shrinkableMinimumShowsEllipsis()
{
    Painter painter;
    painter.setSpacing(4);
    painter.setPadding(OrbMargins(5));
    painter.setIcon(iconName);
    painter.setText(QStringLiteral("A rather long caption"));
    painter.host.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With a fixed horizontal policy the text cannot shrink, so the minimum equals the full hint.
    QCOMPARE(painter.minimumSizeHint(), painter.sizeHint());

    painter.host.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QSize ellipsis = painter.measure(QStringLiteral("..."));
    // A shrinkable width needs only the icon's 16, the spacing of 4, an ellipsis and the padding
    // of 5 on each side.
    QCOMPARE(painter.minimumSizeHint().width(), 16 + 4 + ellipsis.width() + 10);
}

void TestOrbButtonPainter::equalValuesDoNotRelayout()
{
    Painter painter;
    painter.setText(QStringLiteral("x"));
    painter.setTextAlignment(Qt::AlignLeft);
    painter.setSpacing(3);
    painter.setArrows(OrbArrowParams(QSize(8, 4), OrbMargins(), Qt::DownArrow), OrbArrowParams());
    // Baseline after the first setup; every setter below repeats a value already in place.
    const int invalidated = painter.invalidated;
    painter.setText(QStringLiteral("x"));
    painter.setTextAlignment(Qt::AlignLeft);
    painter.setSpacing(3);
    painter.setSecondaryText(QString());
    painter.setIconSize(QSize());
    // The pen width does not count as a change.
    painter.setArrows(OrbArrowParams(QSize(8, 4), OrbMargins(), Qt::DownArrow, 2.0),
                      OrbArrowParams());
    // A null secondary text, an empty icon size and a different pen width all count as no change
    // here.
    QCOMPARE(painter.invalidated, invalidated);
    // An icon always relays out.
    painter.setIcon(iconName);
    QCOMPARE(painter.invalidated, invalidated + 1);
}

void TestOrbButtonPainter::fontsApplyToTheWidget()
{
    QWidget widget;
    // A fresh widget has no font of its own, which is the case under test.
    QVERIFY(!widget.testAttribute(Qt::WA_SetFont));
    OrbButtonPainter painter(&widget);
    // A widget still on its inherited font always takes the font, even an equal one.
    painter.setFont(widget.font().pixelSize(), widget.font().weight());
    QVERIFY(widget.testAttribute(Qt::WA_SetFont));
    painter.setFont(20, 75);
    QCOMPARE(widget.font().pixelSize(), 20);
    QCOMPARE(widget.font().weight(), 75);
    QCOMPARE(painter.font(), widget.font());

    // With no widget the painter keeps its fonts itself and still computes a hint.
    OrbButtonPainter detached(nullptr);
    detached.setFont(18, 50);
    QCOMPARE(detached.font().pixelSize(), 18);
    detached.setSecondaryFont(11, 50);
    detached.setText(QStringLiteral("Title"));
    detached.setSecondaryText(QStringLiteral("note"));
    detached.setSecondaryTextOrientation(Qt::Horizontal);
    const QSize hint = detached.sizeHint();
    // Beside the main text, the 11-pixel secondary font adds no height, so the hint is exactly one
    // line of the 18-pixel font.
    QCOMPARE(hint.height(), QFontMetrics(detached.font()).height());
}

void TestOrbButtonPainter::narrowButtonElidesItsText()
{
    Painter painter(QSize(120, 30));
    QString text = QStringLiteral("Elided");
    // Grows the caption until it measures at least 150, beyond the 120-pixel button.
    while (painter.measure(text).width() < 150)
        text += QStringLiteral(" text");
    painter.setText(text);
    painter.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text rect is held to the button's full width, not the text's measured width.
    QCOMPARE(painter.textRect().width(), 120);

    // Drawn as Qt draws the text elided to the rect's width.
    const QImage drawn = drawnContents(painter, Qt::black, QColor(), QColor(), OrbPainting::Normal);
    QImage expected(drawn.size(), drawn.format());
    expected.fill(Qt::white);
    {
        QPainter reference(&expected);
        reference.setFont(painter.host.font());
        reference.setPen(Qt::black);
        const QFontMetrics metrics = painter.host.fontMetrics();
        const QRectF rect = QRectF(painter.textRect());
        // The baseline sits at half the 30-pixel height plus half the cap height, which centres
        // capital letters vertically. The string is elided on the right to 120 pixels.
        reference.drawText(QPointF(0, 15 + metrics.capHeight() / 2.0),
                           metrics.elidedText(text, Qt::ElideRight, 120));
        Q_UNUSED(rect)
    }
    QCOMPARE(drawn, expected);
    QVERIFY(paintedBounds(drawn).right() < 120);
}

void TestOrbButtonPainter::checkedArrowFallsBackToArrow()
{
    Painter painter(QSize(40, 20));
    const OrbArrowParams down(QSize(10, 6), OrbMargins(), Qt::DownArrow);
    // An empty OrbArrowParams serves as the checked arrow.
    painter.setArrows(down, OrbArrowParams());
    const QImage unchecked =
            drawnContents(painter, QColor(), QColor(), Qt::black, OrbPainting::Normal);
    const QImage checked =
            drawnContents(painter, QColor(), QColor(), Qt::black, OrbPainting::Checked);
    // Something must be drawn, or comparing two blank images would prove nothing.
    QVERIFY(!paintedBounds(unchecked).isNull());
    // Without a checked arrow of its own, the checked state draws the normal arrow.
    QCOMPARE(checked, unchecked);

    // With an own checked arrow that one is drawn.
    painter.setArrows(down, OrbArrowParams(QSize(10, 6), OrbMargins(), Qt::UpArrow));
    QVERIFY(drawnContents(painter, QColor(), QColor(), Qt::black, OrbPainting::Checked) !=
            unchecked);
}

void TestOrbButtonPainter::colourChoices()
{
    Painter painter(QSize(160, 30));
    painter.setText(QStringLiteral("Text"));
    painter.setSecondaryText(QStringLiteral("More"));
    painter.setSecondaryTextOrientation(Qt::Horizontal);
    painter.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    painter.setTextColors(OrbStateColors(QColor(Qt::red)));
    OrbWidgetStateAnimator animator(0);

    const auto render = [&] {
        QImage image(painter.host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        OrbPaintContext context(&image);
        painter.drawButton(context, animator);
        return image;
    };
    // Scans the rect inclusively, since right() and bottom() are its last pixels, and stops at the
    // first match.
    const auto hasColour = [](const QImage &image, const QRect &area, auto isColour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isColour(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    // Loose thresholds accept antialiased glyph edges while still telling red from blue.
    const auto reddish = [](const QColor &c) {
        return c.red() > 200 && c.green() < 80;
    };
    const auto bluish = [](const QColor &c) {
        return c.blue() > 200 && c.red() < 80;
    };

    // Without colours of its own the secondary text takes the text's.
    QImage image = render();
    QVERIFY(hasColour(image, painter.secondaryTextRect(), reddish));
    painter.setSecondaryTextColors(OrbStateColors(QColor(Qt::blue)));
    image = render();
    QVERIFY(hasColour(image, painter.textRect(), reddish));
    QVERIFY(hasColour(image, painter.secondaryTextRect(), bluish));
    // The secondary colour replaces the text colour inside its rect, with no red left there.
    QVERIFY(!hasColour(image, painter.secondaryTextRect(), reddish));

    // Own icon colours switch tinting on.
    painter.setIcon(iconName);
    painter.setIconColors(OrbStateColors(QColor(Qt::blue)));
    image = render();
    QVERIFY(hasColour(image, painter.iconRect(), bluish));
}

void TestOrbButtonPainter::hostileContents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<OrbArrowParams>("arrow");

    const OrbArrowParams noArrow;
    QTest::newRow("empty text") << QString() << QString() << QSize() << noArrow;
    QTest::newRow("100000 characters")
            << QString(100000, QLatin1Char('w')) << QString() << QSize() << noArrow;
    QTest::newRow("right to left")
            << QStringLiteral("שלום עולם مرحبا") << QString() << QSize() << noArrow;
    QTest::newRow("several lines")
            << QStringLiteral("one\ntwo\nthree") << QStringLiteral("a\nb") << QSize() << noArrow;
    QTest::newRow("huge secondary text")
            << QStringLiteral("x") << QString(50000, QLatin1Char('m')) << QSize() << noArrow;
    QTest::newRow("icon larger than the button")
            << QStringLiteral("x") << QString() << QSize(400, 400) << noArrow;
    QTest::newRow("arrow of negative size")
            << QStringLiteral("x") << QString() << QSize()
            << OrbArrowParams(QSize(-10, -6), OrbMargins(12), Qt::DownArrow);
    QTest::newRow("arrow of negative margins")
            << QStringLiteral("x") << QString() << QSize()
            << OrbArrowParams(QSize(8, 4), OrbMargins(-20), Qt::DownArrow);
}

void TestOrbButtonPainter::hostileContents()
{
    QFETCH(QString, text);
    QFETCH(QString, secondary);
    QFETCH(QSize, iconSize);
    QFETCH(OrbArrowParams, arrow);

    Painter painter(QSize(90, 30));
    painter.setIcon(iconName);
    painter.setIconSize(iconSize);
    painter.setText(text);
    painter.setSecondaryText(secondary);
    painter.setArrows(arrow, OrbArrowParams());
    painter.setSpacing(4);
    const QSize hint = painter.sizeHint();
    // Holds for every row, including negative arrow sizes and margins and an icon larger than the
    // button.
    QVERIFY(hint.width() >= 0 && hint.height() >= 0);

    OrbWidgetStateAnimator animator(0);
    const double ratio = qApp->devicePixelRatio();
    // The image is scaled by the application's device pixel ratio and tagged with it, so drawing
    // runs at screen resolution.
    QImage image(QSize(90, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    // Started just before painting, so the two-second limit covers only the three draw calls.
    const CpuClock clock;
    {
        OrbPaintContext context(&image);
        painter.drawFrame(context, Qt::black, Qt::white);
        painter.drawButton(context, animator);
        painter.drawContents(context, Qt::black, Qt::black, Qt::black, Qt::black,
                             OrbPainting::Checked);
    }
    // Painting stays quick whatever the text.
    QVERIFY2(clock.elapsedMs() < 2000, qPrintable(QString::number(clock.elapsedMs())));
    // Only rows with text are required to leave visible pixels.
    if (!text.isEmpty())
        QVERIFY(!paintedBounds(image).isNull());
}

LUMOGRAPH_TEST_MAIN(TestOrbButtonPainter)
#include "tst_orbbuttonpainter.moc"

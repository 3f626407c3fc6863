/*
 * Qt Test suite for OrbLabel, OrbIconWidget and OrbDelimiter. Most checks paint a widget offscreen
 * through render(), onto a transparent image at the application's device pixel ratio. They then
 * either sample pixels at logical coordinates scaled by that ratio, or compare against a plain
 * QLabel given the same font, margins, alignment and format. Because widget and image text can
 * differ in antialiasing, sameText compares image size and ink width instead of exact pixels. The
 * label tests cover textChanged emission through any QLabel setter, elision with its size policy
 * and tooltip, tooltip placement, and wrap-anywhere heights under a time limit. The icon widget
 * and delimiter tests check size hints and painted geometry.
 */
#include "widgets/orblabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "support/cpuclock.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orbiconwidget.h"

namespace {

double testRatio()
{
    // Every pixel coordinate in these tests is multiplied by this ratio to reach device pixels.
    return qApp->devicePixelRatio();
}

// The widget alone on a transparent canvas at the screen's ratio.
QImage render(QWidget *widget)
{
    const double ratio = testRatio();
    // Sized in device pixels and tagged with the ratio, so the widget still paints in logical
    // coordinates. For example, a 100x24 widget at ratio 2 gives a 200x48 image.
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground, so any pixel the widget does not paint stays
    // fully transparent.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A plain QLabel of the same geometry showing the text.
QImage expectedText(QLabel *label, const QString &text)
{
    // Copies every property that affects layout, so the only difference from the label is the
    // text.
    QLabel reference;
    reference.setFont(label->font());
    reference.setContentsMargins(label->contentsMargins());
    reference.setAlignment(label->alignment());
    reference.setTextFormat(label->textFormat());
    reference.setText(text);
    reference.resize(label->size());
    return render(&reference);
}

// The bounds of the ink.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha above 64 skips faint antialiasing fringes. An image with no ink yields a null
            // rectangle of width 0.
            if (qAlpha(image.pixel(x, y)) > 64)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Text drawn on a widget and on an image may differ in antialiased pixels; what matters is which
// text was drawn.
bool sameText(const QImage &a, const QImage &b)
{
    const QRect inkA = inkBounds(a);
    const QRect inkB = inkBounds(b);
    // Heights are not compared, and a 2-pixel slack absorbs rendering differences. For example,
    // ink widths 57 and 59 match, but 57 and 60 do not.
    return a.size() == b.size() && qAbs(inkA.width() - inkB.width()) <= 2;
}

// Rows of device pixels that hold any ink.
int inkedRows(const QImage &image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reads each row as 32-bit pixels, which holds for the ARGB32 images made by render().
        // Unlike inkBounds, any nonzero alpha counts as ink.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

using LabelChange = std::function<void(QLabel *)>;
// Registers the std::function type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(LabelChange)

class TestOrbLabel : public QObject
{
    Q_OBJECT

private slots:
    void defaultStyleType();
    void textChangedOncePerChange();
    void textChangedWhicheverSetter_data();
    void textChangedWhicheverSetter();
    void plainLabelsKeepTheirSetters();
    void elision_data();
    void elision();
    void elideModeChangeReelides();
    void toolTipStaysOnTheScreen_data();
    void toolTipStaysOnTheScreen();
    void wrapAnywhere_data();
    void wrapAnywhere();
    void iconWidgetSizeAndOpacity();
    void iconWidgetWithoutUsableIcon_data();
    void iconWidgetWithoutUsableIcon();
    void delimiter_data();
    void delimiter();
    void screenshots();
};

void TestOrbLabel::defaultStyleType()
{
    OrbLabel label;
    QCOMPARE(label.styleType(), 7);
}

void TestOrbLabel::textChangedOncePerChange()
{
    QWidget window;
    auto *label = new OrbLabel(&window);
    QSignalSpy spy(label, &OrbLabel::textChanged);
    label->setText(QStringLiteral("one"));
    label->setText(QStringLiteral("one"));
    // Setting the same text twice emits once.
    QCOMPARE(spy.count(), 1);
    for (int i = 0; i < 10000; ++i)
        label->setText(QString::number(i));
    // Each number differs from the previous text, so the loop adds 10000 emissions to the first
    // one: 10001.
    QCOMPARE(spy.count(), 10001);
}

void TestOrbLabel::textChangedWhicheverSetter_data()
{
    QTest::addColumn<LabelChange>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("setText through QLabel")
            << LabelChange([](QLabel *label) { label->setText(QStringLiteral("new")); }) << "new";
    QTest::newRow("setNum of an int")
            << LabelChange([](QLabel *label) { label->setNum(42); }) << "42";
    QTest::newRow("setNum of a double")
            << LabelChange([](QLabel *label) { label->setNum(2.5); }) << "2.5";
    QTest::newRow("clear") << LabelChange([](QLabel *label) { label->clear(); }) << "";
    // The line edit is local, but the direct connection updates the label inside edit.setText(),
    // before the edit is destroyed.
    QTest::newRow("slot of a connection") << LabelChange([](QLabel *label) {
        QLineEdit edit;
        QObject::connect(&edit, &QLineEdit::textChanged, label, &QLabel::setText);
        edit.setText(QStringLiteral("typed"));
    }) << "typed";
}

void TestOrbLabel::textChangedWhicheverSetter()
{
    QFETCH(LabelChange, change);
    QFETCH(QString, expected);
    // Never shown: nothing but the setter itself can report the change.
    OrbLabel label;
    // Every change goes through the QLabel base, including non-virtual setters, so OrbLabel must
    // notice changes it is not called for.
    QLabel *plain = &label;
    plain->setText(QStringLiteral("start"));
    QSignalSpy spy(&label, &OrbLabel::textChanged);
    change(plain);
    QCOMPARE(label.text(), expected);
    QCOMPARE(spy.count(), 1);
    // The same text again is no change.
    change(plain);
    QCOMPARE(spy.count(), 1);
}

void TestOrbLabel::plainLabelsKeepTheirSetters()
{
    // Baseline for the plain QLabel setters that OrbLabel must keep intact.
    QLabel label;
    label.setText(QStringLiteral("<b>rich</b>"));
    QCOMPARE(label.text(), QStringLiteral("<b>rich</b>"));
    QCOMPARE(label.textFormat(), Qt::AutoText);
    label.setNum(-7);
    QCOMPARE(label.text(), QStringLiteral("-7"));
    label.setNum(0.125);
    QCOMPARE(label.text(), QStringLiteral("0.125"));
    label.clear();
    QVERIFY(label.text().isEmpty());
    label.setPixmap(QPixmap(4, 4));
    label.setText(QStringLiteral("text again"));
    QCOMPARE(label.text(), QStringLiteral("text again"));
    // Setting text after a pixmap drops the pixmap.
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
}

void TestOrbLabel::elision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mode");
    // Empty: QLabel paints the text as it is.
    QTest::addColumn<bool>("elided");
    QTest::addColumn<int>("format");

    const QString longText = QStringLiteral("A rather long caption that cannot fit in the label");
    QTest::newRow("fits") << QStringLiteral("Short") << 200 << int(Qt::ElideRight) << false
                          << int(Qt::AutoText);
    QTest::newRow("right") << longText << 120 << int(Qt::ElideRight) << true << int(Qt::AutoText);
    QTest::newRow("middle") << longText << 120 << int(Qt::ElideMiddle) << true << int(Qt::AutoText);
    QTest::newRow("left") << longText << 120 << int(Qt::ElideLeft) << true << int(Qt::AutoText);
    QTest::newRow("none") << longText << 120 << int(Qt::ElideNone) << false << int(Qt::AutoText);
    QTest::newRow("rich text is never elided")
            << QStringLiteral("<b>Bold</b> and a long rich text that cannot fit") << 60
            << int(Qt::ElideRight) << false << int(Qt::AutoText);
    QTest::newRow("markup told to be plain")
            << QStringLiteral("<b>Bold</b> and a long rich text that cannot fit") << 120
            << int(Qt::ElideRight) << true << int(Qt::PlainText);
    QTest::newRow("broken rich text") << QStringLiteral("<b><i>unclosed <table><tr>") << 40
                                      << int(Qt::ElideRight) << false << int(Qt::AutoText);
    QTest::newRow("right to left") << QStringLiteral("שלום עולם זה טקסט ארוך מאוד") << 60
                                   << int(Qt::ElideRight) << true << int(Qt::AutoText);
    QTest::newRow("empty") << QString() << 50 << int(Qt::ElideRight) << false << int(Qt::AutoText);
    QTest::newRow("width 0") << longText << 0 << int(Qt::ElideRight) << true << int(Qt::AutoText);
    QTest::newRow("width 1") << longText << 1 << int(Qt::ElideRight) << true << int(Qt::AutoText);
}

void TestOrbLabel::elision()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, mode);
    QFETCH(bool, elided);
    QFETCH(int, format);

    OrbLabel label(-1);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label.setElideMode(Qt::TextElideMode(mode));
    label.setTextFormat(Qt::TextFormat(format));
    label.setText(text);
    label.resize(width, 24);
    const QImage painted = render(&label);

    QLabel reference;
    reference.setAlignment(label.alignment());
    reference.setTextFormat(label.textFormat());
    reference.setText(text);
    reference.resize(label.size());
    if (elided) {
        const QString shortened =
                QFontMetrics(label.font())
                        .elidedText(text, Qt::TextElideMode(mode), label.contentsRect().width(), 0);
        QVERIFY(shortened != text);
        QVERIFY(sameText(painted, expectedText(&label, shortened)));
        // The painted text must differ from the full text. The exception is labels under 2 px
        // wide, where both may paint next to nothing.
        QVERIFY(!sameText(painted, render(&reference)) || label.width() < 2);
    } else {
        // Without elision the painting must match a plain QLabel pixel for pixel.
        QCOMPARE(painted, render(&reference));
    }
    QCOMPARE(label.sizePolicy().horizontalPolicy(),
             mode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Maximum);

    // What was cut off can be read in the tooltip, as typed; a tooltip of the label's own wins.
    QCOMPARE(shownToolTip(&label), elided ? text : QString());
    label.setToolTip(QStringLiteral("Own tip"));
    QCOMPARE(shownToolTip(&label), QStringLiteral("Own tip"));
}

void TestOrbLabel::elideModeChangeReelides()
{
    const QString text = QStringLiteral("Something long enough to be shortened here");
    OrbLabel label(-1);
    label.setText(text);
    label.setElideMode(Qt::ElideRight);
    label.resize(100, 20);
    render(&label);
    // The minimum hint follows the remembered text: its first character and "...".
    const QMargins m(2, 1, 2, 1);
    label.setContentsMargins(m);
    // The minimum is the first character plus "...", grown by the margins: "S..." plus 2+2 px
    // across and 1+1 px down.
    QCOMPARE(label.minimumSizeHint(),
             QFontMetrics(label.font()).boundingRect(QStringLiteral("S...")).size().grownBy(m));

    // Narrowing re-elides on the next paint.
    label.resize(60, 20);
    QVERIFY(sameText(
            render(&label),
            expectedText(&label,
                         QFontMetrics(label.font()).elidedText(text, Qt::ElideRight, 56, 0))));
    // Another mode takes effect; the same mode again changes nothing.
    label.setElideMode(Qt::ElideLeft);
    const QImage left = render(&label);
    QVERIFY(sameText(
            left, expectedText(&label,
                               QFontMetrics(label.font()).elidedText(text, Qt::ElideLeft, 56, 0))));
    label.setElideMode(Qt::ElideLeft);
    // Repeating the mode must leave the painting identical.
    QCOMPARE(render(&label), left);
}

void TestOrbLabel::toolTipStaysOnTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneLine");

    QString words;
    // The sentence is 51 characters, so 8 copies give 408. Chopping the trailing blank leaves 407.
    while (words.size() < 400)
        words += QStringLiteral("Harbour at dawn with the fishing boats coming home ");
    words.chop(1);
    QString word = words;
    // Underscores for blanks make one unbreakable word of the same length.
    word.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Short enough for one line, which Qt would break at every blank and slash.
    QTest::newRow("path") << QStringLiteral("/home/me/Pictures/Holiday 2023/Harbour at dawn.png")
                          << true;
    QTest::newRow("400 characters in words") << words << false;
    QTest::newRow("400 characters in one word") << word << false;
    QTest::newRow("markup in a long word")
            << QStringLiteral("<b>") + word + QStringLiteral("</b> &amp; <br>") << false;
    QTest::newRow("blanks kept") << QStringLiteral("two  blanks,   three  ") << true;
}

void TestOrbLabel::toolTipStaysOnTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, oneLine);

    OrbLabel label(-1);
    label.setTextFormat(Qt::PlainText);
    label.setElideMode(Qt::ElideRight);
    label.setText(text);
    label.resize(40, 24);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // The whole text as typed, its lines broken only where one would not fit.
    QCOMPARE(shownToolTip(&label).remove(QLatin1Char('\n')), text);
    QWidget *tip = showToolTip(&label);
    QVERIFY(tip);
    const QRect shown = tip->frameGeometry();
    QToolTip::hideText();
    // The tooltip frame must lie wholly within the label's screen. On failure, the message gives
    // its size.
    QVERIFY2(label.screen()->geometry().contains(shown),
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    const int lineHeight = QFontMetrics(QToolTip::font()).lineSpacing();
    // Under two line heights means one line. Short rows must fit on one line, and the
    // 400-character rows must wrap.
    QCOMPARE(shown.height() < 2 * lineHeight, oneLine);
}

void TestOrbLabel::wrapAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // An empty format means the bare word. The rich row wraps the word in bold tags through arg().
    QTest::newRow("plain") << QString() << 200;
    QTest::newRow("rich") << QStringLiteral("<b>%1</b>") << 200;
    QTest::newRow("100000 characters") << QString() << 100000;
}

void TestOrbLabel::wrapAnywhere()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    const QString word(length, QLatin1Char('w'));
    OrbLabel label(-1);
    label.setText(text.isEmpty() ? word : text.arg(word));
    label.setWordWrap(true);
    const int lineHeight = QFontMetrics(label.font()).lineSpacing();

    // Word wrapping alone keeps a word on one line.
    QVERIFY(!label.wrapAnywhere());
    // A single word longer than 100 px still takes one line while only word wrapping is on.
    QVERIFY(label.heightForWidth(100) < 2 * lineHeight);

    const CpuClock timer;
    label.setWrapAnywhere(true);
    // Enabling twice checks that a repeated call changes nothing.
    label.setWrapAnywhere(true);
    QVERIFY(label.wrapAnywhere());
    QVERIFY(label.hasHeightForWidth());
    const int height = label.heightForWidth(100);
    // For example, if 'w' is 10 px wide, 100 px holds 10 characters, so 200 characters need 20
    // lines. The check allows 10% less than that height.
    const int charsPerLine = 100 / QFontMetrics(label.font()).horizontalAdvance(QLatin1Char('w'));
    QVERIFY2(height >= (length / charsPerLine) * lineHeight * 9 / 10,
             qPrintable(QString::number(height)));
    // Breaking anywhere lets the label shrink far below the width of the word.
    QVERIFY(label.minimumSizeHint().width() < 20);
    if (length <= 200) {
        label.resize(100, height);
        // Inked rows must cover at least one and a half lines, proving several lines were painted.
        // This is skipped for 100000 characters to keep the render small.
        QVERIFY(inkedRows(render(&label)) >= 3 * lineHeight * testRatio() / 2);
    }
    // CPU time, not wall time, bounds the cost of laying out the longest word.
    QVERIFY2(timer.elapsedMs() < 5000, "a long word must not stall the layout");

    label.setWrapAnywhere(false);
    QVERIFY(!label.wrapAnywhere());
    // Turning the option off restores the single-line height.
    QVERIFY(label.heightForWidth(100) < 2 * lineHeight);
}

void TestOrbLabel::iconWidgetSizeAndOpacity()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
               "<rect width='16' height='16' fill='#ff0000'/></svg>");
    file.close();

    OrbIconWidget widget(path.toUtf8().constData());
    widget.setContentsMargins(2, 3, 4, 5);
    // The 16x16 SVG plus margins 2+4 across and 3+5 down gives 22x24.
    QCOMPARE(widget.sizeHint(), QSize(22, 24));
    widget.setIconSize(QSize(10, 10));
    // A 10x10 icon size with the same margins gives a minimum of 16x18.
    QCOMPARE(widget.minimumSizeHint(), QSize(16, 18));
    widget.resize(widget.sizeHint());

    const double ratio = testRatio();
    // The middle of the 10x10 icon, offset by the left and top margins, is logical point (7, 8).
    const QPoint centre = QPoint(2 + 5, 3 + 5) * ratio;
    QCOMPARE(render(&widget).pixel(centre), qRgb(255, 0, 0));
    widget.setEnabled(false);
    // Disabled, the icon is drawn at 70% opacity: alpha near 178.5, within 1.5.
    QVERIFY(qAbs(qAlpha(render(&widget).pixel(centre)) - 255 * 0.7) < 1.5);

    // Rounded corners clip the icon's corners, not its middle.
    widget.setEnabled(true);
    widget.setCornerRadius(5);
    const QImage rounded = render(&widget);
    // The top-left corner of the icon area lies outside the 5 px radius, so it stays transparent.
    QCOMPARE(qAlpha(rounded.pixel(QPoint(2, 3) * ratio)), 0);
    QCOMPARE(rounded.pixel(centre), qRgb(255, 0, 0));
}

void TestOrbLabel::iconWidgetWithoutUsableIcon_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("unknown name") << QByteArray("no such icon");
    QTest::newRow("unreadable file") << QByteArray("broken.svg");
}

void TestOrbLabel::iconWidgetWithoutUsableIcon()
{
    QFETCH(QByteArray, icon);
    QTemporaryDir dir;
    OrbIconWidget widget;
    // Writes an SVG that cannot be parsed, so the widget gets a path to a file that exists but is
    // unusable.
    if (icon == "broken.svg") {
        const QString path = dir.filePath(QString::fromLatin1(icon));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg this is not");
        file.close();
        widget.setIcon(path);
    } else if (!icon.isEmpty()) {
        widget.setIcon(icon.constData());
    }
    widget.setContentsMargins(1, 2, 3, 4);
    if (icon.isEmpty())
        QCOMPARE(widget.sizeHint(), QSize(-1 + 4, -1 + 6));
    widget.resize(20, 20);
    const QImage image = render(&widget);
    // No usable icon means no pixel is painted at all.
    QCOMPARE(inkedRows(image), 0);
}

void TestOrbLabel::delimiter_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QSize>("hint");
    // The hint takes the thickness across the line and 0 along it. Zero or negative thickness
    // gives 0x0.
    QTest::newRow("horizontal") << int(Qt::Horizontal) << 5 << QSize(0, 5);
    QTest::newRow("vertical") << int(Qt::Vertical) << 5 << QSize(5, 0);
    QTest::newRow("thickness 0") << int(Qt::Horizontal) << 0 << QSize(0, 0);
    QTest::newRow("negative thickness") << int(Qt::Vertical) << -4 << QSize(0, 0);
}

void TestOrbLabel::delimiter()
{
    QFETCH(int, orientation);
    QFETCH(int, thickness);
    QFETCH(QSize, hint);
    const bool horizontal = orientation == Qt::Horizontal;
    OrbDelimiter delimiter(-1, Qt::Orientation(orientation));
    QCOMPARE(delimiter.objectName(), QStringLiteral("OrbDelimiter"));
    delimiter.setThickness(thickness);
    QCOMPARE(delimiter.sizeHint(), hint);

    delimiter.setColor(Qt::red);
    delimiter.setLineOffset(2);
    delimiter.setStartMargin(10);
    delimiter.setEndMargin(20);
    delimiter.resize(horizontal ? QSize(100, 6) : QSize(6, 100));
    const QImage image = render(&delimiter);
    const double ratio = testRatio();
    const auto at = [&](int along, int across) {
        const QPoint p = horizontal ? QPoint(along, across) : QPoint(across, along);
        // Samples the middle of the logical pixel, scaled to device pixels.
        return image.pixel(int((p.x() + 0.5) * ratio), int((p.y() + 0.5) * ratio));
    };
    // With a start margin of 10 and an end margin of 20 over a length of 100, ink spans 10 to 79
    // along the line.
    QCOMPARE(at(10, 2), qRgb(255, 0, 0));
    QCOMPARE(at(79, 2), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(at(9, 2)), 0);
    QCOMPARE(qAlpha(at(80, 2)), 0);
    // Only row 2 (the line offset) is inked, so the thickness of 5 sets the hint but not the
    // painted width.
    QCOMPARE(qAlpha(at(50, 1)), 0);
    QCOMPARE(qAlpha(at(50, 3)), 0);
}

void TestOrbLabel::screenshots()
{
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(245, 245, 245)));
    auto *layout = new QVBoxLayout(&window);
    // Created without a parent; addWidget below reparents each widget to the window.
    auto *plain = new OrbLabel(-1);
    plain->setText(QStringLiteral("A plain label"));
    auto *elided = new OrbLabel(-1);
    elided->setElideMode(Qt::ElideMiddle);
    elided->setText(QStringLiteral("An eliding label whose text is far too long for it"));
    auto *wrapped = new OrbLabel(-1);
    wrapped->setWrapAnywhere(true);
    wrapped->setText(QStringLiteral("Wrap-anywhere: %1").arg(QString(60, QLatin1Char('x'))));
    auto *rich = new OrbLabel(-1);
    rich->setWrapAnywhere(true);
    rich->setText(QStringLiteral("<b>Rich</b> <i>%1</i>").arg(QString(50, QLatin1Char('y'))));
    auto *disabled = new OrbLabel(-1);
    disabled->setText(QStringLiteral("Disabled label"));
    disabled->setEnabled(false);
    auto *delimiter = new OrbDelimiter(-1, Qt::Horizontal);
    delimiter->setColor(QColor(120, 120, 120));
    delimiter->setThickness(5);
    delimiter->setLineOffset(2);
    delimiter->setStartMargin(8);
    delimiter->setEndMargin(8);
    auto *iconLabel = new OrbIconLabel(-1);
    iconLabel->setText(QStringLiteral("Icon label"));
    iconLabel->setBackgroundColors(OrbStateColors(QColor(220, 230, 240)));
    iconLabel->setPadding(OrbMargins(6, 3, 6, 3));
    iconLabel->setTextColors(OrbStateColors(Qt::black));
    for (QWidget *widget : {static_cast<QWidget *>(plain), static_cast<QWidget *>(elided),
                            static_cast<QWidget *>(wrapped), static_cast<QWidget *>(rich),
                            static_cast<QWidget *>(disabled), static_cast<QWidget *>(delimiter),
                            static_cast<QWidget *>(iconLabel)})
        layout->addWidget(widget);
    window.resize(180, 260);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits until the layout has narrowed the eliding label below the window width, so the shot
    // shows it shortened.
    QTRY_VERIFY(elided->width() < 180);
    saveScreenshot(window.grab().toImage(), QStringLiteral("labels"));
}

LUMOGRAPH_TEST_MAIN(TestOrbLabel)
#include "tst_orblabel.moc"

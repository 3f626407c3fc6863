/*
 * Checks what the dark and light themes answer, by id, for colours, eight-state colour sets,
 * metrics, minimum sizes, margins and icon paths. Each of those tests takes rows made by
 * addThemeRows or addSameRows: one row per theme, with the expected value wrapped in a QVariant so
 * that a single column fits colours, colour lists, sizes, margins and strings. The row's `dark`
 * flag picks the theme object through `theme()`. Further tests check the SVG artwork, translated
 * theme names, the canvas view's style sheet, and that rapid theme switches leave the last one
 * active. initTestCase registers both themes, and the switching tests depend on that registration.
 */
#include "support/testenvironment.h"

#include <QGraphicsView>
#include <QPainter>
#include <QSvgRenderer>
#include <QTranslator>

#include "animators/orbwidgetstateanimator.h"
#include "canvas/workplaceview.h"
#include "painting/orbcolors.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "theme/darkstyle.h"
#include "theme/lightstyle.h"

namespace {

// Sets the alpha as a fraction so the expected colour is built exactly as the theme builds it;
// `colors()` compares the two exactly.
QColor alphaF(Qt::GlobalColor colour, double alpha)
{
    QColor result(colour);
    result.setAlphaF(alpha);
    return result;
}

// The theme's hover and pressed overlays.
const QColor darkHover(255, 255, 255, 30);
const QColor lightHover(0, 0, 0, 24);
const QColor darkPressed(255, 255, 255, 60);
const QColor lightPressed(0, 0, 0, 46);
const QColor transparent(Qt::transparent);
const QColor invalid;

// Lists the eight states in the order normal, hovered, pressed and disabled, then the same four
// when checked. The comparison in `stateColors()` holds only if OrbStateColors indexes its entries
// in this order and Count is eight.
QList<QColor> colourSet(const QColor &normal, const QColor &hovered, const QColor &pressed,
                        const QColor &disabled, const QColor &checked, const QColor &checkedHovered,
                        const QColor &checkedPressed, const QColor &checkedDisabled)
{
    return {normal,  hovered,        pressed,        disabled,
            checked, checkedHovered, checkedPressed, checkedDisabled};
}

// Flattens a state set into a list so it can be compared with a colourSet row in one QCOMPARE.
QList<QColor> colours(const OrbStateColors &set)
{
    QList<QColor> result;
    for (int index = 0; index < OrbStateColors::Count; ++index)
        result.append(set[index]);
    return result;
}

// One row per theme: the dark value and the light value of the same entry.
template <typename T>
void addThemeRows(const char *name, int id, const T &dark, const T &light)
{
    // Each row name gets " dark" or " light" appended, and `true` or `false` goes into the `dark`
    // column.
    QTest::addRow("%s dark", name) << true << id << QVariant::fromValue(dark);
    QTest::addRow("%s light", name) << false << id << QVariant::fromValue(light);
}

template <typename T>
void addSameRows(const char *name, int id, const T &value)
{
    // For entries that both themes answer the same way.
    addThemeRows(name, id, value, value);
}

QImage renderSvg(const QString &path, qreal ratio)
{
    QSvgRenderer renderer(path);
    // A missing or unreadable SVG gives a null image. The pixel loop in `artwork()` then counts
    // nothing and fails, naming the path.
    if (!renderer.isValid())
        return QImage();
    // The image is sized in device pixels, the default size times the ratio. With the device pixel
    // ratio set, the painter works in logical units, so rendering into the default-size rectangle
    // fills the whole image.
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // QImage memory starts uninitialised, so the image is cleared first; otherwise leftover bytes
    // would count as drawn pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.defaultSize()));
    return image;
}

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void identities_data();
    void identities();
    void namesAreTranslated();

    void colors_data();
    void colors();
    void stateColors_data();
    void stateColors();
    void metrics_data();
    void metrics();
    void minimumSizes_data();
    void minimumSizes();
    void margins_data();
    void margins();
    void iconPaths_data();
    void iconPaths();
    void artwork_data();
    void artwork();

    void canvasViewTakesTheCanvasColour_data();
    void canvasViewTakesTheCanvasColour();
    void rapidSwitchesEndOnTheLastTheme();

private:
    const Style &theme(bool dark) const
    {
        // DarkStyle and LightStyle are different types, so one branch is cast to Style to give the
        // conditional a single result type.
        return dark ? static_cast<const Style &>(m_dark) : m_light;
    }

    DarkStyle m_dark;
    LightStyle m_light;
};

void TestStyle::initTestCase()
{
    // The framework's registry of themes for the view polish and the switches.
    styleManager()->registerStyle(&m_light);
    // `setCurrentStyle()` finds themes by id only after they are registered here.
    styleManager()->registerStyle(&m_dark);
}

void TestStyle::identities_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("preview");
    QTest::newRow("dark") << true << "DarkStyle"
                          << "Dark"
                          << ":/svg/style-dark.svg";
    QTest::newRow("light") << false << "LightStyle"
                           << "Light"
                           << ":/svg/style-light.svg";
}

void TestStyle::identities()
{
    QFETCH(bool, dark);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, preview);
    const Style &style = theme(dark);
    QCOMPARE(style.isDarkTheme(), dark);
    QCOMPARE(style.id(), id);
    QCOMPARE(style.name(), name);
    QCOMPARE(style.previewIconPath(), preview);
    // The preview path must also load as a valid SVG.
    QVERIFY(QSvgRenderer(preview).isValid());

    // A plain application theme keeps the framework's identity.
    const Style plain;
    // A default-constructed Style answers with the framework's id and counts as light.
    QCOMPARE(plain.id(), QStringLiteral("OrbStyle"));
    QVERIFY(!plain.isDarkTheme());
}

void TestStyle::namesAreTranslated()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("lumograph_de"), QStringLiteral(LUMOGRAPH_QM_DIR)));
    QCoreApplication::installTranslator(&german);
    // Both names are read while the German translator is installed.
    const QString dark = m_dark.name();
    const QString light = m_light.name();
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(dark, QStringLiteral("Dunkel"));
    QCOMPARE(light, QStringLiteral("Hell"));
    // Once the translator is removed, the name is English again, so `name()` translates on each
    // call rather than once at construction.
    QCOMPARE(m_dark.name(), QStringLiteral("Dark"));
}

void TestStyle::colors_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    // Framework roles as the application answers them; roles given as other roles end there.
    addSameRows("0 accent", 0, QColor(255, 0, 0));
    // The delimiter has the same values as the panel, role 1012.
    addThemeRows("1 delimiter", 1, QColor(41, 42, 44), QColor(243, 243, 243));
    // The window role has the same values as the application's window fill, role 1014.
    addThemeRows("2 window", 2, QColor(29, 29, 30), QColor(255, 255, 255));
    addThemeRows("3 window border", 3, alphaF(Qt::white, 0.12), alphaF(Qt::black, 0.2));
    addSameRows("4 window shadow", 4, QColor::fromRgbF(0, 0, 0, 0.3));
    addThemeRows("5 blocked overlay", 5, QColor(0, 0, 0, 128), QColor(0, 0, 0, 32));
    addThemeRows("6 dialog", 6, QColor(29, 29, 30), QColor(255, 255, 255));
    addThemeRows("7 dialog border", 7, alphaF(Qt::white, 0.12), alphaF(Qt::black, 0.2));
    addSameRows("8 dialog shadow", 8, QColor::fromRgbF(0, 0, 0, 0.3));
    // The popup menu is the window colour darkened: by 112 in the dark theme and by 105 in the
    // light one.
    addThemeRows("9 popup menu", 9, QColor(29, 29, 30).darker(112),
                 QColor(255, 255, 255).darker(105));
    addThemeRows("10 popup border", 10, alphaF(Qt::white, 0.12), alphaF(Qt::black, 0.2));
    addSameRows("11 popup shadow", 11, QColor::fromRgbF(0, 0, 0, 0.3));
    addThemeRows("12 popup disabled", 12, QColor(41, 42, 44), QColor(243, 243, 243));
    addThemeRows("13 combo popup", 13, QColor(29, 29, 30).darker(112),
                 QColor(255, 255, 255).darker(105));
    addThemeRows("14 combo border", 14, alphaF(Qt::white, 0.12), alphaF(Qt::black, 0.2));
    addSameRows("15 combo shadow", 15, QColor::fromRgbF(0, 0, 0, 0.3));
    addSameRows("16 dark text", 16, QColor(0, 0, 0));
    addSameRows("17 light text", 17, QColor(255, 255, 255));
    addSameRows("18 link", 18, QColor(69, 139, 207));
    addSameRows("19 error text", 19, QColor(255, 55, 58));
    addSameRows("20 green text", 20, QColor(71, 173, 116));
    addSameRows("21 push button", 21, QColor(104, 171, 37));
    // Both 22 and -1 lie outside the framework roles, so they give an invalid QColor.
    addSameRows("22 undefined", 22, invalid);
    addSameRows("-1 undefined", -1, invalid);

    // Application roles.
    addSameRows("1000 accent green", 1000, QColor(119, 193, 45));
    addThemeRows("1001 accent line", 1001, QColor(123, 207, 40), QColor(95, 174, 17));
    addThemeRows("1002 accent pressed", 1002, QColor(140, 228, 52, 64), QColor(95, 174, 17, 59));
    addThemeRows("1003 accent hover", 1003, QColor(140, 228, 52, 38), QColor(100, 185, 17, 38));
    addSameRows("1004 blue", 1004, QColor(0, 178, 255));
    addSameRows("1005 error", 1005, QColor(255, 75, 64));
    addThemeRows("1006 icon", 1006, QColor(218, 222, 227), QColor(61, 61, 61));
    addThemeRows("1007 icon hover", 1007, QColor(183, 186, 191), QColor(102, 102, 102));
    addThemeRows("1008 icon pressed", 1008, QColor(131, 134, 138), QColor(161, 161, 161));
    addThemeRows("1009 outline", 1009, QColor(88, 90, 94), QColor(196, 196, 196));
    addThemeRows("1010 control border", 1010, QColor(60, 61, 63), QColor(224, 224, 224));
    addThemeRows("1011 control", 1011, QColor(42, 43, 44), QColor(241, 241, 241));
    addThemeRows("1012 panel", 1012, QColor(41, 42, 44), QColor(243, 243, 243));
    addThemeRows("1013 item", 1013, QColor(39, 39, 40), QColor(246, 246, 246));
    addThemeRows("1014 window fill", 1014, QColor(29, 29, 30), QColor(255, 255, 255));
    // The canvas colour is the background that `canvasViewTakesTheCanvasColour()` expects on the
    // view.
    addThemeRows("1015 canvas", 1015, QColor(20, 20, 21), QColor(249, 249, 249));
    addThemeRows("1016 edge shadow", 1016, alphaF(Qt::black, 0.9), alphaF(Qt::black, 0.2));
    addThemeRows("1017 tip", 1017, QColor(255, 255, 255), QColor(29, 29, 30));
    addThemeRows("1018 overlay", 1018, QColor(50, 50, 50, 100), QColor(255, 255, 255, 100));
    addSameRows("1019 error light", 1019, QColor(255, 142, 135));
    // The first id after the last application role is undefined as well.
    addSameRows("1020 undefined", 1020, invalid);
}

void TestStyle::colors()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    // Exact: alphas set as fractions keep their 16-bit precision.
    QCOMPARE(theme(dark).color(id), expected.value<QColor>());
}

void TestStyle::stateColors_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    addThemeRows("4 input background", 4,
                 colourSet(transparent, transparent, transparent, darkHover, transparent,
                           transparent, transparent, darkHover),
                 colourSet(transparent, transparent, transparent, lightHover, transparent,
                           transparent, transparent, lightHover));
    // The border sets use the control border (1010) as normal, the accent green (1000) as checked
    // and the item colour (1013) as disabled. The hover entries are the theme's hover overlay.
    addThemeRows("5 input border", 5,
                 colourSet(QColor(60, 61, 63), darkHover, transparent, QColor(39, 39, 40),
                           QColor(119, 193, 45), transparent, transparent, QColor(39, 39, 40)),
                 colourSet(QColor(224, 224, 224), lightHover, transparent, QColor(246, 246, 246),
                           QColor(119, 193, 45), transparent, transparent, QColor(246, 246, 246)));
    // The arrow has the same set as the input border in both themes.
    addThemeRows("6 arrow", 6,
                 colourSet(QColor(60, 61, 63), darkHover, transparent, QColor(39, 39, 40),
                           QColor(119, 193, 45), transparent, transparent, QColor(39, 39, 40)),
                 colourSet(QColor(224, 224, 224), lightHover, transparent, QColor(246, 246, 246),
                           QColor(119, 193, 45), transparent, transparent, QColor(246, 246, 246)));

    // Framework sets built on roles and overlays take the application's answers.
    const QColor red(255, 0, 0);
    const QColor push(104, 171, 37);
    // Normal takes the push button role (21) and hovered takes the accent (role 0, red). Pressed
    // blends the accent with the theme's pressed overlay, checked hovered is the hover overlay
    // itself, and both disabled entries are invalid.
    addThemeRows("3 flat button text", 3,
                 colourSet(push, red, blendColors(red, darkPressed), invalid, red, darkHover,
                           blendColors(red, darkPressed), invalid),
                 colourSet(push, red, blendColors(red, lightPressed), invalid, red, lightHover,
                           blendColors(red, lightPressed), invalid));
    addThemeRows("9 title bar text", 9,
                 colourSet(Qt::white, transparent, transparent, invalid, Qt::white, transparent,
                           transparent, invalid),
                 colourSet(Qt::black, transparent, transparent, invalid, Qt::black, transparent,
                           transparent, invalid));
    // An unknown id still answers transparent for the hover and pressed entries, and invalid for
    // the rest.
    addSameRows("10 undefined", 10,
                colourSet(invalid, transparent, transparent, invalid, invalid, transparent,
                          transparent, invalid));
}

void TestStyle::stateColors()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    QCOMPARE(colours(theme(dark).stateColors(id)), expected.value<QList<QColor>>());
}

void TestStyle::metrics_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    // Rows marked "as N" expect the value of entry N; rows marked "framework" expect a value the
    // application leaves as it is.
    addSameRows("0 window border", 0, 0);
    addSameRows("1 window shadow", 1, 48);
    addSameRows("2 window shadow offset", 2, 8);
    addSameRows("3 dialog border", 3, 0);
    addSameRows("4 dialog shadow, as 1", 4, 48);
    addSameRows("5 dialog shadow offset, as 2", 5, 8);
    addSameRows("6 message box orientation", 6, 2);
    addSameRows("7 popup border", 7, 1);
    addSameRows("8 popup shadow, as 1", 8, 48);
    addSameRows("9 popup shadow offset, as 2", 9, 8);
    addSameRows("13 combo border, as 7", 13, 1);
    addSameRows("14 combo shadow, as 8", 14, 48);
    addSameRows("15 combo shadow offset, as 9", 15, 8);
    addSameRows("16 fade, framework", 16, 150);
    addSameRows("18 icon spacing", 18, 8);
    addSameRows("19 push radius", 19, 4);
    addSameRows("23 input radius", 23, 4);
    addSameRows("25 input height", 25, 40);
    addSameRows("26 alternative height, framework", 26, 24);
    addSameRows("27 line-edit button, as 25", 27, 40);
    addSameRows("35 application font, framework", 35, 14);
    addSameRows("1000 popup radius", 1000, 6);
    addSameRows("1001 thumbnail inset", 1001, 4);
    addSameRows("1002 blur radius", 1002, 20);
    // Undefined metrics answer 0.
    addSameRows("1003 undefined", 1003, 0);
    addSameRows("-1 undefined", -1, 0);
}

void TestStyle::metrics()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    QCOMPARE(theme(dark).metric(id), expected.toInt());
}

void TestStyle::minimumSizes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    addSameRows("0 push button", 0, QSize(120, 40));
    addSameRows("1 popup offset, framework", 1, QSize(0, 0));
    addSameRows("1000 project card icon", 1000, QSize(80, 80));
    addSameRows("1001 library thumbnail", 1001, QSize(200, 200));
    // QSize() would be (-1, -1), so an explicit zero size is the expected answer for undefined
    // ids.
    addSameRows("1002 undefined", 1002, QSize(0, 0));
    addSameRows("-1 undefined", -1, QSize(0, 0));
}

void TestStyle::minimumSizes()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    QCOMPARE(theme(dark).minimumSize(id), expected.toSize());
}

void TestStyle::margins_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    addSameRows("0 notification placement, framework", 0, OrbMargins(16, 16, 16, 16));
    addSameRows("4 push padding", 4, OrbMargins(12, 0, 12, 0));
    addSameRows("6 menu item padding, framework", 6, OrbMargins(12, 4, 12, 4));
    addSameRows("7 input padding", 7, OrbMargins(10, 2, 10, 2));
    addSameRows("1000 viewer content", 1000, OrbMargins(100, 32, 100, 32));
    // Undefined margins answer a default-constructed OrbMargins.
    addSameRows("8 undefined", 8, OrbMargins());
    addSameRows("1001 undefined", 1001, OrbMargins());
}

void TestStyle::margins()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    QCOMPARE(theme(dark).margins(id), expected.value<OrbMargins>());
}

void TestStyle::iconPaths_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("expected");

    addSameRows("1 check box, framework", 1, QStringLiteral(":/orbui/checkbox.svg"));
    addSameRows("5 error", 5, QStringLiteral(":/svg/messagebox-error.svg"));
    addSameRows("6 information", 6, QStringLiteral(":/svg/messagebox-info.svg"));
    addSameRows("7 question", 7, QStringLiteral(":/svg/messagebox-question.svg"));
    // Entry 8 expects an empty but non-null string, while entry 13 expects a null one.
    addSameRows("8 extra, framework", 8, QStringLiteral(""));
    addSameRows("9 minimize", 9, QStringLiteral(":/svg/titlebar-minimize.svg"));
    addSameRows("10 maximize", 10, QStringLiteral(":/svg/titlebar-maximize.svg"));
    addSameRows("11 restore", 11, QStringLiteral(":/svg/titlebar-restore.svg"));
    addSameRows("12 close", 12, QStringLiteral(":/svg/titlebar-close.svg"));
    addSameRows("13 undefined", 13, QString());
}

void TestStyle::iconPaths()
{
    QFETCH(bool, dark);
    QFETCH(int, id);
    QFETCH(QVariant, expected);
    const QString path = theme(dark).iconPath(id);
    QCOMPARE(path, expected.toString());
    // QString treats null and empty as equal, so this second compare is what tells entries 8 and
    // 13 apart.
    QCOMPARE(path.isNull(), expected.toString().isNull());
}

void TestStyle::artwork_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Tinted pictures are drawn in one colour; the painter gives them the state colours.
    QTest::addColumn<bool>("tinted");

    // The application icon, the message box pictures and the title bar pictures, each with its
    // default size.
    QTest::newRow("application") << ":/appicon.svg" << QSize(64, 64) << false;
    QTest::newRow("dark preview") << ":/svg/style-dark.svg" << QSize(24, 24) << true;
    QTest::newRow("light preview") << ":/svg/style-light.svg" << QSize(24, 24) << true;
    QTest::newRow("error") << ":/svg/messagebox-error.svg" << QSize(48, 48) << false;
    QTest::newRow("information") << ":/svg/messagebox-info.svg" << QSize(48, 48) << false;
    QTest::newRow("question") << ":/svg/messagebox-question.svg" << QSize(48, 48) << false;
    QTest::newRow("minimize") << ":/svg/titlebar-minimize.svg" << QSize(40, 40) << true;
    QTest::newRow("maximize") << ":/svg/titlebar-maximize.svg" << QSize(40, 40) << true;
    QTest::newRow("restore") << ":/svg/titlebar-restore.svg" << QSize(40, 40) << true;
    QTest::newRow("close") << ":/svg/titlebar-close.svg" << QSize(40, 40) << true;
}

void TestStyle::artwork()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, tinted);
    // The SVG's default size must match the row, which fixes the size the pictures are drawn at.
    QCOMPARE(QSvgRenderer(path).defaultSize(), size);
    // Rendered at ratios 1 and 2, so the picture has to hold up at double density too.
    for (const qreal ratio : {1.0, 2.0}) {
        // Converted to non-premultiplied ARGB, so partly transparent black pixels keep RGB (0, 0,
        // 0).
        const QImage image = renderSvg(path, ratio).convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> opaqueColours;
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                ++drawn;
                // The alpha byte is forced to full, so pixels that differ only in coverage count
                // as one colour.
                opaqueColours.insert(line[x] | 0xff000000u);
            }
        }
        QVERIFY2(drawn > 0, qPrintable(path));
        // A tinted picture must contain only black. Other pictures must use more than one colour.
        if (tinted)
            QCOMPARE(opaqueColours, QSet<QRgb>{qRgb(0, 0, 0)});
        else
            QVERIFY2(opaqueColours.size() > 1, qPrintable(path));
    }
}

void TestStyle::canvasViewTakesTheCanvasColour_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QColor>("background");
    QTest::newRow("dark")
            << "DarkStyle"
            << "QGraphicsView {    border:0px;    background-color: #141415;    padding: 0px;}"
            << QColor(20, 20, 21);
    QTest::newRow("light")
            << "LightStyle"
            << "QGraphicsView {    border:0px;    background-color: #f9f9f9;    padding: 0px;}"
            << QColor(249, 249, 249);
}

void TestStyle::canvasViewTakesTheCanvasColour()
{
    QFETCH(QString, id);
    QFETCH(QString, sheet);
    QFETCH(QColor, background);
    // Switching by id works because initTestCase registered both themes.
    QVERIFY(styleManager()->setCurrentStyle(id));
    QGraphicsView view;
    view.resize(120, 80);
    // The style sheet written here holds the theme's canvas colour, role 1015.
    Style::polishGraphicsView(&view);
    QCOMPARE(view.styleSheet(), sheet);

    // No frame: the background reaches the view's edge.
    const QImage shown = view.grab().toImage();
    // The corner and the centre both show the canvas colour.
    QCOMPARE(shown.pixelColor(0, 0), background);
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), background);
    saveScreenshot(shown, QStringLiteral("canvas-view-") + id);

    // Also called with a null view.
    Style::polishGraphicsView(nullptr);
}

void TestStyle::rapidSwitchesEndOnTheLastTheme()
{
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("LightStyle")));
    // The canvas view polishes itself again on every switch.
    WorkplaceView view;
    QWidget hovered;
    // A state animator on a plain widget, used to check that hover animations still complete while
    // themes switch.
    OrbWidgetStateAnimator animator(0, &hovered);
    animator.setHovered(true, true);
    // Below 1 means the hover animation is still in flight before the switches begin.
    QVERIFY(animator.hoveredProgress() < 1.0);

    for (int turn = 0; turn < 20; ++turn) {
        // Even turns go dark and odd turns go light, so turn 19 ends on the light theme.
        const bool dark = turn % 2 == 0;
        QVERIFY(styleManager()->setCurrentStyle(dark ? QStringLiteral("DarkStyle")
                                                     : QStringLiteral("LightStyle")));
        // The view's sheet follows each switch straight away, before any events are processed.
        QCOMPARE(view.styleSheet().contains(QLatin1String("#141415")), dark);
        QCoreApplication::processEvents();
    }

    QCOMPARE(currentStyle()->id(), QStringLiteral("LightStyle"));
    QVERIFY(view.styleSheet().contains(QLatin1String("#f9f9f9")));
    // The hover animation started before the switches still reaches its end.
    QTRY_COMPARE(animator.hoveredProgress(), 1.0);
}

LUMOGRAPH_TEST_MAIN(TestStyle)
#include "tst_style.moc"

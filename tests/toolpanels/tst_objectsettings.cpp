/*
 * Exercises the object settings panels (drawing, image, sticker, text and frame) and the
 * ObjectSettingsProvider that hosts them, by driving their editor widgets directly and recording
 * changedValue and valueChanged with QSignalSpy. Each test gets a fresh SettingsProvider backed by
 * an INI file in a temporary folder, installed on the application in init and detached in cleanup
 * after the shared panels are destroyed, so stored defaults never carry from one test to the next.
 * The shared panels are reached through instance() and handed over by takeInstance(). Several
 * tests delete them mid-test and then read the settings back, to see what the panels kept. The
 * helpers in the anonymous namespace build objects from key/value maps and find editors by type,
 * child order, label text or button data.
 */
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "app/metatypes.h"
#include "core/settingsprovider.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicslayer.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "support/toolpanelhost.h"
#include "theme/darkstyle.h"
#include "theme/style.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/framesettings.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/stickerobjectsettings.h"
#include "toolpanels/textobjectsettings.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/arrowsizeselector.h"
#include "widgets/colorselector.h"
#include "widgets/fontscombo.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/shadowselector.h"
#include "widgets/shapetypeselector.h"
#include "widgets/zindexselector.h"

namespace {

using Values = QHash<QLatin1String, QVariant>;

// Each pair goes through setValue on a fresh Item object, so panels load it like any other object;
// an empty map gives an object with no properties at all, which the tests use to check what a
// panel falls back to when a key is missing.
std::unique_ptr<GraphicsObject> objectWith(const Values &values)
{
    auto object = std::make_unique<GraphicsObject>(GraphicsObject::Item, QStringLiteral("Object"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object->setValue(it.key(), it.value());
    return object;
}

// The keys whose editors the panel shows, from the editors' visibility to the panel.
QStringList shownRows(AbstractSettings *panel,
                      const QList<std::pair<const char *, QWidget *>> &rows)
{
    QStringList shown;
    for (const auto &[key, editor] : rows) {
        // isVisibleTo rather than isVisible, so the panel need not be on screen; the result keeps
        // the order of rows, which is why shapeRows can compare it to a fixed list.
        if (editor->isVisibleTo(panel))
            shown << QLatin1String(key);
    }
    return shown;
}

// Direct children only, in the panel's child order, so tests can pick an editor by index (ints[0],
// ints[2]) and selectors owned by another editor are not counted.
template <typename T>
QList<T *> editorsOf(QWidget *panel)
{
    return panel->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
}

// Cleanup calls this before detaching the settings, and storedValues and the font test call it
// mid-test, then read the settings to see what the panels kept; afterwards instance() builds new
// panels.
void deleteSharedPanels()
{
    delete DrawObjectSettings::takeInstance();
    delete TextObjectSettings::takeInstance();
    delete StickerObjectSettings::takeInstance();
    delete ImageObjectSettings::takeInstance();
}

// Searches the whole widget tree and matches the first QLabel inside each selector against title;
// gives null when no selector carries that label.
IntSelector *titled(QWidget *panel, const char *title)
{
    for (IntSelector *selector : panel->findChildren<IntSelector *>()) {
        const auto labels = selector->findChildren<QLabel *>();
        if (!labels.isEmpty() && labels.first()->text() == QLatin1String(title))
            return selector;
    }
    return nullptr;
}

// Looks through every exclusive button group under owner, recursively, and returns the first
// button holding userData, or null; used both to test that a button exists and to read its checked
// state.
OrbButton *buttonOf(QObject *owner, const QVariant &userData)
{
    for (auto *group : owner->findChildren<OrbExclusiveButtonGroup *>()) {
        if (OrbButton *button = group->buttonByUserData(userData))
            return button;
    }
    return nullptr;
}

} // namespace

class TestObjectSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zOrderIsACommand();
    void everyProviderPassesEditsOn();
    void providerShowsThePanelOfTheType();
    void providersComeAndGo();
    void storedValues_data();
    void storedValues();
    void shapeRows_data();
    void shapeRows();
    void shapeEditsBecomeTheNextShapesValues();
    void frameTypes_data();
    void frameTypes();
    void frameSizeMaximum_data();
    void frameSizeMaximum();
    void frameFollowsItsObject();
    void imageRows_data();
    void imageRows();
    void stickerRemembersOnlyTheRun();
    void textLoadsWithoutSignals();
    void textCompletesItsValues();
    void textFamilyIsInstalledUnlessStored_data();
    void textFamilyIsInstalledUnlessStored();
    void screenshots();

private:
    // Replaced in every init and deleted in cleanup, after the shared panels are gone.
    SettingsProvider *m_settings = nullptr;
    // Lives for the whole test case; only its panels.ini file is removed between tests.
    QTemporaryDir m_folder;
    // Registered with the style manager once, so it must outlive every test that draws a panel.
    DarkStyle m_style;
};

void TestObjectSettings::initTestCase()
{
    // The QLatin1String meta type lets QSignalSpy record the key argument of changedValue, which
    // the tests read back with value<QLatin1String>().
    registerMetaTypes();
    qRegisterMetaType<QLatin1String>("QLatin1String");
    styleManager()->registerStyle(&m_style);
    // The current style is set once for all tests; the screenshot reads its panel colour.
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestObjectSettings::init()
{
    m_settings = new SettingsProvider(m_folder.filePath(QStringLiteral("panels.ini")),
                                      QSettings::IniFormat, qApp);
    // Panels read and write their defaults through the application's settings, so this must run
    // before any panel is created in the test.
    qobject_cast<OrbApplication *>(qApp)->setSettings(m_settings);
}

void TestObjectSettings::cleanup()
{
    // Panels go first so anything they store lands in this test's settings; the file is then
    // removed so the next init starts from nothing.
    deleteSharedPanels();
    qobject_cast<OrbApplication *>(qApp)->setSettings(nullptr);
    delete m_settings;
    QFile::remove(m_folder.filePath(QStringLiteral("panels.ini")));
}

// A z-order step is reported as one change of ZIndex with value 1 (FORWARD), yet the panel's own
// ZIndex stays 0, so the step is not kept as a value for the next shape.
void TestObjectSettings::zOrderIsACommand()
{
    DrawObjectSettings *panel = DrawObjectSettings::instance();
    QSignalSpy changes(panel, &AbstractSettings::changedValue);
    emit panel->findChild<ZIndexSelector *>()->valueChanged(ZIndexSelector::FORWARD);
    // QTRY_COMPARE keeps processing events until the count is reached, so the check holds whether
    // the signal comes at once or later through the event loop.
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).value<QLatin1String>(), PropertyKey::ZIndex);
    QCOMPARE(changes.first().at(1).toInt(), 1);
    QCOMPARE(panel->values().value(PropertyKey::ZIndex), QVariant(0));
}

// One edit on the shared text panel must reach all five providers exactly once each, since every
// provider forwards the same shared panel.
void TestObjectSettings::everyProviderPassesEditsOn()
{
    std::vector<std::unique_ptr<ObjectSettingsProvider>> providers;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 5; ++i) {
        providers.push_back(std::make_unique<ObjectSettingsProvider>());
        spies.push_back(std::make_unique<QSignalSpy>(providers.back().get(),
                                                     &ObjectSettingsProvider::valueChanged));
    }
    // The last direct IntSelector of the text panel is its opacity row, as the Opacity check below
    // confirms.
    editorsOf<IntSelector>(TextObjectSettings::instance()).last()->setValue(40);
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 1);
    QCOMPARE(TextObjectSettings::instance()->values().value(PropertyKey::Opacity), QVariant(40));
    // Destroys the first provider while the other four and their spies are still alive.
    providers.front().reset();
}

void TestObjectSettings::providerShowsThePanelOfTheType()
{
    ObjectSettingsProvider first;
    ObjectSettingsProvider second;
    // Both providers are shown; the one given an object of the type takes the shared panel as its
    // child.
    first.show();
    second.show();
    auto shape = objectWith(
            {{PropertyKey::SettingType, QVariant::fromValue(Enums::SettingsType::PolygonSetting)}});
    first.setObject(shape.get());
    QVERIFY(first.isAncestorOf(DrawObjectSettings::instance()));
    QVERIFY(DrawObjectSettings::instance()->isVisible());

    // A hidden provider told the type takes the panel when it is shown.
    second.hide();
    // Only the type is given, as a plain int; the panel moves over when the hidden provider is
    // shown again, leaving the first provider without it.
    second.setSettingsType(int(Enums::SettingsType::PolygonSetting));
    second.show();
    QVERIFY(second.isAncestorOf(DrawObjectSettings::instance()));
    QVERIFY(!first.isAncestorOf(DrawObjectSettings::instance()));

    // A null object hides the panel, and hiding and showing the provider again does not bring it
    // back.
    second.setObject(nullptr);
    QVERIFY(!DrawObjectSettings::instance()->isVisible());
    second.hide();
    second.show();
    QVERIFY(!DrawObjectSettings::instance()->isVisible());

    // No "SettingType" counts as a picture; an unknown one shows nothing new.
    auto plain = objectWith({});
    second.setObject(plain.get());
    QVERIFY(second.isAncestorOf(ImageObjectSettings::instance()));
    // For 9 and -1 the image panel stays, since an unknown type shows nothing new; for "abc" the
    // test accepts either outcome.
    for (const QVariant &type : {QVariant(9), QVariant(QStringLiteral("abc")), QVariant(-1)}) {
        auto odd = objectWith({{PropertyKey::SettingType, type}});
        second.setObject(odd.get());
        QVERIFY(second.isAncestorOf(ImageObjectSettings::instance()) || type.toString() == "abc");
    }
    // Index 9 gives no panel, while 3 gives the shared text panel.
    QCOMPARE(second.settings(9), nullptr);
    QCOMPARE(second.settings(3), TextObjectSettings::instance());
}

// Constructing and destroying one extra provider takes the shared panels with it; the surviving
// provider must go on taking objects, resetting and retranslating with settings(3) returning null
// each time.
void TestObjectSettings::providersComeAndGo()
{
    ObjectSettingsProvider shown;
    shown.show();
    auto text = objectWith(
            {{PropertyKey::SettingType, QVariant::fromValue(Enums::SettingsType::TextSetting)}});
    shown.setObject(text.get());
    for (int run = 0; run < 3; ++run) {
        auto passing = std::make_unique<ObjectSettingsProvider>();
        passing.reset();
        // The survivor lost its panels with the first provider destroyed and copes.
        shown.setObject(text.get());
        shown.resetPanels();
        shown.retranslate();
        QCOMPARE(shown.settings(3), nullptr);
    }
    // A provider built afterwards gets new panels again, with the text panel's opacity back at
    // 100.
    ObjectSettingsProvider fresh;
    QVERIFY(fresh.settings(3));
    QCOMPARE(fresh.settings(3)->values().value(PropertyKey::Opacity), QVariant(100));
}

void TestObjectSettings::storedValues_data()
{
    // key is the settings group a panel stores under, stored the value written there before the
    // provider exists (invalid means nothing is written), checked the key read back and expected
    // its value.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QVariant>("expected");

    // Every value here has an unexpected type; shapes keep Opacity "abc", images keep Size 13 and
    // texts keep TextAlign 99 as stored.
    const Properties textual{{PropertyKey::Opacity, QStringLiteral("abc")},
                             {PropertyKey::FillColor, 5},
                             {PropertyKey::Size, 13},
                             {PropertyKey::TextAlign, 99}};
    QTest::newRow("shapes, none") << "GraphicsObjectSettings" << QVariant() << "Opacity"
                                  << QVariant(100);
    // A stored value that is no property map counts as nothing stored: OutlineSize comes out at
    // its default of 25.
    QTest::newRow("shapes, no properties")
            << "GraphicsObjectSettings" << QVariant(12) << "OutlineSize" << QVariant(25);
    // A map missing most keys keeps what it has (Count 7) and the panel fills in the rest.
    QTest::newRow("shapes, lacking keys")
            << "GraphicsObjectSettings" << QVariant::fromValue(Properties{{PropertyKey::Count, 7}})
            << "Count" << QVariant(7);
    QTest::newRow("shapes, wrong types") << "GraphicsObjectSettings" << QVariant::fromValue(textual)
                                         << "Opacity" << QVariant(QStringLiteral("abc"));
    QTest::newRow("images, none") << "ImageObjectSettings" << QVariant() << "ShapeType"
                                  << QVariant::fromValue(Enums::ShapeType::RectangleShape);
    QTest::newRow("images, wrong types")
            << "ImageObjectSettings" << QVariant::fromValue(textual) << "Size" << QVariant(13);
    QTest::newRow("texts, none") << "TextObjectSettings" << QVariant() << "TextFontWeight"
                                 << QVariant(false);
    QTest::newRow("texts, wrong types")
            << "TextObjectSettings" << QVariant::fromValue(textual) << "TextAlign" << QVariant(99);
}

void TestObjectSettings::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, checked);
    QFETCH(QVariant, expected);
    if (stored.isValid())
        m_settings->setValue(key, stored);
    ObjectSettingsProvider provider;
    // The provider's indexes follow the groups: 2 for shapes, 0 for images and 3 for texts.
    AbstractSettings *panel = key == QLatin1String("GraphicsObjectSettings") ? provider.settings(2)
                              : key == QLatin1String("ImageObjectSettings")  ? provider.settings(0)
                                                                             : provider.settings(3);
    // QLatin1String only points at the bytes, so they are held in name for as long as the key is
    // used.
    const QByteArray name = checked.toLatin1();
    QCOMPARE(panel->values().value(QLatin1String(name.constData())), expected);
    provider.resetPanels();

    // Shadows and outlines chosen for new pictures and texts last only for the run.
    panel->setValue(PropertyKey::Shadow, 8);
    panel->setValue(PropertyKey::OutlineSize, 5);
    deleteSharedPanels();
    // Deleting the panels must leave a map in the group; for example an image panel given Shadow 8
    // and OutlineSize 5 stores Shadow 0 and OutlineSize 5, a text panel stores 0 for both, and a
    // shape panel keeps 8 and 5.
    const Properties saved = m_settings->value(key).value<Properties>();
    QVERIFY(!saved.isEmpty());
    const bool shapes = key == QLatin1String("GraphicsObjectSettings");
    QCOMPARE(saved.value(PropertyKey::Shadow), QVariant(shapes ? 8 : 0));
    QCOMPARE(saved.value(PropertyKey::OutlineSize),
             QVariant(key == QLatin1String("TextObjectSettings") ? 0 : 5));
}

void TestObjectSettings::shapeRows_data()
{
    // type is the drawing type handed to the panel, and rows the keys whose editors must be
    // visible, in editor order.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("arrow") << 0 << QStringList{"Opacity",   "OutlineSize",  "ArrowSize",
                                               "FillColor", "OutlineColor", "ZIndex"};
    QTest::newRow("rectangle") << 1 << QStringList{"Opacity",   "RoundedCorners", "OutlineSize",
                                                   "FillColor", "OutlineColor",   "ZIndex"};
    QTest::newRow("star") << 4 << QStringList{"Opacity",   "Count",        "OutlineSize",
                                              "FillColor", "OutlineColor", "ZIndex"};
    QTest::newRow("text") << 7 << QStringList{"Opacity", "ZIndex"};
    // An unknown type shows the same two rows as the text type.
    QTest::newRow("unknown") << 42 << QStringList{"Opacity", "ZIndex"};
}

void TestObjectSettings::shapeRows()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    // Rebuilt for each panel, since every panel has its own editors; the indexes assume the
    // IntSelectors appear in this order among the panel's direct children.
    const auto editorsOfPanel = [](DrawObjectSettings *panel) {
        const auto ints = editorsOf<IntSelector>(panel);
        const auto colours = editorsOf<ColorSelector>(panel);
        return QList<std::pair<const char *, QWidget *>>{
                {"Opacity", ints[0]},
                {"RoundedCorners", ints[1]},
                {"Count", ints[2]},
                {"OutlineSize", ints[3]},
                {"Size", ints[4]},
                {"ArrowSize", panel->findChild<ArrowSizeSelector *>()},
                {"FillColor", colours[0]},
                {"OutlineColor", colours[1]},
                {"ZIndex", panel->findChild<ZIndexSelector *>()}};
    };
    DrawObjectSettings panel;
    // Before any type is set the Size row is visible, so the comparison after setDrawingType shows
    // that the type really changes the rows.
    QVERIFY(shownRows(&panel, editorsOfPanel(&panel)).contains(QStringLiteral("Size")));
    QSignalSpy changes(&panel, &AbstractSettings::changedValue);
    // Setting the type by hand is an edit: exactly one change, for DrawingType.
    panel.setDrawingType(type);
    QCOMPARE(shownRows(&panel, editorsOfPanel(&panel)), rows);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).value<QLatin1String>(), PropertyKey::DrawingType);

    // The same rows for an object of the type, none changed by loading it.
    DrawObjectSettings other;
    auto object = objectWith({{PropertyKey::DrawingType, type}, {PropertyKey::Opacity, 30}});
    QSignalSpy silent(&other, &AbstractSettings::changedValue);
    other.setObject(object.get());
    QCOMPARE(shownRows(&other, editorsOfPanel(&other)), rows);
    QCOMPARE(silent.count(), 0);
    QCOMPARE(editorsOf<IntSelector>(&other)[0]->value(), 30);
}

void TestObjectSettings::shapeEditsBecomeTheNextShapesValues()
{
    auto star = objectWith(
            {{PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::StarDrawing)}});
    {
        DrawObjectSettings panel;
        panel.setObject(star.get());
        QCOMPARE(editorsOf<IntSelector>(&panel)[0]->isVisibleTo(&panel), true);
        editorsOf<IntSelector>(&panel)[0]->setValue(40);
        QCOMPARE(panel.values().value(PropertyKey::Opacity), QVariant(40));
        // The count row keeps to 3..25.
        editorsOf<IntSelector>(&panel)[2]->setValue(2);
        QCOMPARE(editorsOf<IntSelector>(&panel)[2]->value(), 3);
    }
    DrawObjectSettings nextRun;
    QCOMPARE(nextRun.values().value(PropertyKey::Opacity), QVariant(40));
    // No drawing type reads as the arrow.
    auto bare = objectWith({});
    nextRun.setObject(bare.get());
    QVERIFY(nextRun.findChild<ArrowSizeSelector *>()->isVisibleTo(&nextRun));
}

void TestObjectSettings::frameTypes_data()
{
    QTest::addColumn<int>("type");
    // presetPage says the size row sits apart from the colour row, colorRow and blurRow whether
    // those rows are visible.
    QTest::addColumn<bool>("presetPage");
    QTest::addColumn<bool>("colorRow");
    QTest::addColumn<bool>("blurRow");

    QTest::newRow("presets") << 1 << true << false << false;
    QTest::newRow("colour") << 2 << false << true << false;
    QTest::newRow("image") << 3 << false << false << true;
}

void TestObjectSettings::frameTypes()
{
    QFETCH(int, type);
    QFETCH(bool, presetPage);
    QFETCH(bool, colorRow);
    QFETCH(bool, blurRow);
    FrameSettings panel;
    // The panel is sized and shown because the checks use isVisible, which needs a window on
    // screen.
    panel.resize(320, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // No type button is checked before an object is loaded.
    QCOMPARE(panel.typeGroup()->currentButton(), nullptr);
    auto object = objectWith(FrameSettings::defaultValues());
    panel.setObject(object.get());
    QSignalSpy changes(&panel, &AbstractSettings::changedValue);
    // Choosing a type through the group is an edit: one change carrying the type as an int.
    panel.typeGroup()->setCurrentUserData(QVariant::fromValue(GraphicsLayer::FrameType(type)));
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(1), QVariant(type));
    IntSelector *size = titled(&panel, "Frame size");
    IntSelector *blur = titled(&panel, "Blur");
    auto *colour = panel.findChild<ColorSelector *>();
    QCOMPARE(colour->isVisible(), colorRow);
    QVERIFY(size->isVisible());
    // The size row sits on the page that is shown.
    QCOMPARE(size->parentWidget() == colour->parentWidget(), !presetPage);
    // The blur row is checked only for types whose size row shares a page with the colour row.
    if (!presetPage)
        QCOMPARE(blur->isVisible(), blurRow);
    QCOMPARE(panel.findChild<OrbExclusiveButtonGroup *>()->buttons().isEmpty(), false);
}

void TestObjectSettings::frameSizeMaximum_data()
{
    // size is the frame's Size value (invalid means the key is removed) and maximum the highest
    // value the Frame size row then accepts.
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<int>("maximum");

    // A size of 50 gives a maximum of 250.
    QTest::newRow("50") << QVariant(50.0) << 250;
    // A missing, zero, negative or NaN size all give a maximum of 0.
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("0") << QVariant(0) << 0;
    QTest::newRow("negative") << QVariant(-20) << 0;
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 0;
    // A huge size stops at the int maximum.
    QTest::newRow("1e12") << QVariant(1e12) << std::numeric_limits<int>::max();
}

void TestObjectSettings::frameSizeMaximum()
{
    QFETCH(QVariant, size);
    QFETCH(int, maximum);
    FrameSettings panel;
    Values values = FrameSettings::defaultValues();
    // Type 2 is the colour type, whose page holds the Frame size row.
    values.insert(PropertyKey::FrameType, 2);
    if (size.isValid())
        values.insert(PropertyKey::Size, size);
    else
        values.remove(PropertyKey::Size);
    auto object = objectWith(values);
    panel.setObject(object.get());
    IntSelector *sizeSelector = titled(&panel, "Frame size");
    // Asking for the int maximum and reading back shows where the row clamps it.
    sizeSelector->setValue(std::numeric_limits<int>::max());
    QCOMPARE(sizeSelector->value(), maximum);
}

void TestObjectSettings::frameFollowsItsObject()
{
    FrameSettings panel;
    // A null object before any binding is accepted.
    panel.setObject(nullptr);
    auto object = objectWith(FrameSettings::defaultValues());
    panel.setObject(object.get());
    QSignalSpy changes(&panel, &AbstractSettings::changedValue);
    // Changing the bound object updates the type group and the preset buttons without emitting
    // changedValue, so the panel follows the object without reporting edits.
    object->setValue(PropertyKey::FrameType, 2);
    QCOMPARE(panel.typeGroup()->currentUserData().toInt(), 2);
    object->setValue(PropertyKey::FrameType, 1);
    QCOMPARE(panel.typeGroup()->currentUserData().toInt(), 1);
    object->setValue(PropertyKey::FramePreset, QStringLiteral(":/frames/preview/frame_3.png"));
    QVERIFY(buttonOf(&panel, QStringLiteral(":/frames/preview/frame_3.png"))->isChecked());
    QCOMPARE(changes.count(), 0);
    // A button carrying notFramePath() exists among the preset buttons.
    QVERIFY(buttonOf(&panel, notFramePath()));

    // Bound for good: null shows the bound object again; its end leaves the panel unbound.
    panel.setObject(nullptr);
    QCOMPARE(panel.typeGroup()->currentUserData().toInt(), 1);
    object.reset();
    panel.setObject(nullptr);
    QCOMPARE(changes.count(), 0);
}

void TestObjectSettings::imageRows_data()
{
    // shape and source go into the object only when valid; rows lists the visible keys in any
    // order, since both lists are sorted before comparing.
    QTest::addColumn<QVariant>("shape");
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<QStringList>("rows");

    const QStringList always{"Opacity", "Shadow", "ZIndex"};
    QTest::newRow("ellipse") << QVariant::fromValue(Enums::ShapeType::EllipseShape) << QVariant(0)
                             << always + QStringList{"ShapeType", "OutlineSize", "OutlineColor"};
    QTest::newRow("rectangle") << QVariant(2) << QVariant()
                               << always + QStringList{"ShapeType", "RoundedCorners", "OutlineSize",
                                                       "OutlineColor"};
    // This shape with this source shows only the three rows every image has.
    QTest::newRow("cut-out") << QVariant(6) << QVariant(3) << always;
    // With no shape, or one that is not a number, only the shape selector joins the fixed rows.
    QTest::newRow("no shape") << QVariant() << QVariant(99) << always + QStringList{"ShapeType"};
    QTest::newRow("odd shape") << QVariant(QStringLiteral("x")) << QVariant(-5)
                               << always + QStringList{"ShapeType"};
}

void TestObjectSettings::imageRows()
{
    QFETCH(QVariant, shape);
    QFETCH(QVariant, source);
    QFETCH(QStringList, rows);
    ImageObjectSettings panel;
    const auto ints = editorsOf<IntSelector>(&panel);
    // Only the first ColorSelector is mapped, to the outline colour.
    const QList<std::pair<const char *, QWidget *>> editors{
            {"Opacity", ints[0]},
            {"RoundedCorners", ints[1]},
            {"Count", ints[2]},
            {"OutlineSize", ints[3]},
            {"ShapeType", panel.findChild<ShapeTypeSelector *>()},
            {"OutlineColor", panel.findChild<ColorSelector *>()},
            {"Shadow", panel.findChild<ShadowSelector *>()},
            {"ZIndex", panel.findChild<ZIndexSelector *>()}};
    Values values{{PropertyKey::Opacity, 30}};
    if (shape.isValid())
        values.insert(PropertyKey::ShapeType, shape);
    if (source.isValid())
        values.insert(PropertyKey::ImageSource, source);
    auto object = objectWith(values);
    QSignalSpy changes(&panel, &AbstractSettings::changedValue);
    panel.setObject(object.get());
    QStringList expected = rows;
    QStringList shown = shownRows(&panel, editors);
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, expected);
    QCOMPARE(ints[0]->value(), 30);
    QCOMPARE(changes.count(), 0);

    // The rest needs the shape selector to be visible.
    if (!rows.contains(QStringLiteral("ShapeType")))
        return;
    // Picking the star shows its rows and reports the shape.
    panel.findChild<ShapeTypeSelector *>()
            ->findChild<OrbExclusiveButtonGroup *>()
            ->setCurrentUserData(QVariant::fromValue(Enums::ShapeType::StarShape));
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).value<QLatin1String>(), PropertyKey::ShapeType);
    // After the pick the Count row (ints[2]) is visible and the RoundedCorners row (ints[1]) is
    // hidden.
    QVERIFY(ints[2]->isVisibleTo(&panel));
    QVERIFY(!ints[1]->isVisibleTo(&panel));
}

void TestObjectSettings::stickerRemembersOnlyTheRun()
{
    StickerObjectSettings panel;
    // A new sticker panel starts with no values at all.
    QVERIFY(panel.values().isEmpty());
    auto sticker = objectWith({{PropertyKey::Opacity, 30}});
    panel.setObject(sticker.get());
    auto *opacity = panel.findChild<IntSelector *>();
    QCOMPARE(opacity->value(), 30);
    opacity->setValue(55);
    // After an edit the panel holds only the opacity, with the edited value.
    QCOMPARE(panel.values(), Values({{PropertyKey::Opacity, 55}}));
    auto bare = objectWith({});
    // An object without opacity, and later a null object, leave the last edited value in the
    // editor: 55, then 10.
    panel.setObject(bare.get());
    QCOMPARE(opacity->value(), 55);
    opacity->setValue(10);
    panel.setObject(nullptr);
    QCOMPARE(opacity->value(), 10);
}

void TestObjectSettings::textLoadsWithoutSignals()
{
    TextObjectSettings panel;
    QSignalSpy changes(&panel, &AbstractSettings::changedValue);
    auto object = objectWith({{PropertyKey::Size, 13},
                              {PropertyKey::TextFontFamily, QStringLiteral("Not Installed")},
                              {PropertyKey::TextFontWeight, true},
                              {PropertyKey::TextAlign, 99},
                              {PropertyKey::Opacity, QStringLiteral("abc")},
                              {PropertyKey::FillColor, 5}});
    panel.setObject(object.get());
    // Events are processed first, so a change sent later through the event loop would still be
    // counted.
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), 0);
    const auto combos = panel.findChildren<OrbComboBox *>();
    // The first combo shows the object's size of 13, while the panel's own Size stays 12 (checked
    // below); loading an object does not change the panel's values.
    QCOMPARE(combos.first()->text(), QStringLiteral("13"));
    // Picks a checkable button that is checked but disabled, falling back to the first button if
    // none is.
    auto *bold = panel.findChildren<OrbButton *>().at(0);
    for (OrbButton *button : panel.findChildren<OrbButton *>()) {
        if (button->isCheckable() && button->isChecked() && !button->isEnabled())
            bold = button;
    }
    QVERIFY(!bold->isEnabled());
    QVERIFY(bold->isChecked());
    QVERIFY(panel.values().value(PropertyKey::Size) == QVariant(12));
}

void TestObjectSettings::textCompletesItsValues()
{
    // The stored map lacks TextAlign and Size and has an extra OutlineSize of 5.
    Properties stored = TextObjectSettings::defaultValues();
    stored.remove(PropertyKey::TextAlign);
    stored.remove(PropertyKey::Size);
    stored.insert(PropertyKey::OutlineSize, 5);
    m_settings->setTextObjectSettings(stored);
    TextObjectSettings panel;
    // TextAlign comes back as a key with an invalid value, Size is filled in as 12 and the extra
    // OutlineSize of 5 is kept.
    QVERIFY(panel.values().contains(PropertyKey::TextAlign));
    QVERIFY(!panel.values().value(PropertyKey::TextAlign).isValid());
    QCOMPARE(panel.values().value(PropertyKey::Size), QVariant(12));
    QCOMPARE(panel.values().value(PropertyKey::OutlineSize), QVariant(5));
}

void TestObjectSettings::textFamilyIsInstalledUnlessStored_data()
{
    // stored is the family written to the text settings before the panel exists; empty means
    // nothing is written.
    QTest::addColumn<QString>("stored");

    QTest::newRow("nothing stored") << QString();
    // Not installed on Linux: kept as the user's setting all the same.
    QTest::newRow("stored Segoe UI") << QStringLiteral("Segoe UI");
    QTest::newRow("stored installed family") << QStringLiteral("DejaVu Serif");
}

void TestObjectSettings::textFamilyIsInstalledUnlessStored()
{
    QFETCH(QString, stored);
    // The family list with the faces of every installed family, as the main window builds it.
    QWidget window;
    // Runs before TextObjectSettings::instance() first builds the panel in this test.
    FontsCombo::initSharedMenu(&window, OrbStyle::WT_Window_ComboPopup,
                               OrbStyle::WT_Button_ListItem, OrbStyle::WT_LineEdit_Clearable);
    if (!stored.isEmpty()) {
        Properties values = TextObjectSettings::defaultValues();
        values.insert(PropertyKey::TextFontFamily, stored);
        m_settings->setTextObjectSettings(values);
    }
    const QString family =
            TextObjectSettings::instance()->values().value(PropertyKey::TextFontFamily).toString();
    const QStringList installed = QFontDatabase().families();
    // With nothing stored, the panel takes the family the application font resolves to and writes
    // it to the settings at once, before any panel is deleted.
    if (stored.isEmpty()) {
        // What the interface font resolves to: a listed family.
        QCOMPARE(family, QFontInfo(QApplication::font()).family());
        QVERIFY2(installed.contains(family), qPrintable(family));
        QCOMPARE(m_settings->textObjectSettings().value(PropertyKey::TextFontFamily).toString(),
                 family);
    } else {
        QCOMPARE(family, stored);
    }
    auto *combo = TextObjectSettings::instance()->findChild<FontsCombo *>();
    QCOMPARE(combo->text(), family);
    // Bold and italic are checked only for installed families; for the others they may be
    // disabled.
    if (installed.contains(family)) {
        for (const char *icon : {":/svg/texttool/bold.svg", ":/svg/texttool/italic.svg"}) {
            OrbButton *style = buttonWithIcon(TextObjectSettings::instance(), icon);
            QVERIFY2(style && style->isEnabled(), icon);
        }
    }
    // After the panels are deleted the settings still hold the family the panel showed.
    deleteSharedPanels();
    QCOMPARE(m_settings->textObjectSettings().value(PropertyKey::TextFontFamily).toString(),
             family);
}

void TestObjectSettings::screenshots()
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    // The host is filled with the style's panel colour so the grab looks like a panel.
    palette.setColor(QPalette::Window, currentStyle()->color(Style::CL_Panel_Base));
    host.setPalette(palette);
    auto *row = new QHBoxLayout(&host);
    // Each panel gets a fixed width of 300 and is aligned to the top of the row; the layout
    // reparents it to host, which then deletes it.
    const auto add = [row](QWidget *panel) {
        panel->setFixedWidth(300);
        row->addWidget(panel, 0, Qt::AlignTop);
    };
    auto *arrow = new DrawObjectSettings;
    // Types 0 and 4 give the arrow and star rows listed in shapeRows_data.
    arrow->setDrawingType(0);
    auto *star = new DrawObjectSettings;
    star->setDrawingType(4);
    auto *ellipse = new ImageObjectSettings;
    auto ellipseObject = objectWith(
            {{PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::EllipseShape)},
             {PropertyKey::Opacity, 80}});
    ellipse->setObject(ellipseObject.get());
    auto *cutOut = new ImageObjectSettings;
    auto cutOutObject = objectWith({{PropertyKey::ImageSource, 3}, {PropertyKey::Opacity, 100}});
    cutOut->setObject(cutOutObject.get());
    auto *sticker = new StickerObjectSettings;
    auto *text = new TextObjectSettings;
    const QList<QWidget *> shared{arrow, star, ellipse, cutOut, sticker, text};
    for (QWidget *panel : shared)
        add(panel);
    // Holds the frame objects for as long as their panels are bound to them during the grab.
    std::vector<std::unique_ptr<GraphicsObject>> frames;
    // One frame panel for each type from 1 to 3, each with a minimum height of 600.
    for (int type = 1; type <= 3; ++type) {
        auto *frame = new FrameSettings;
        Values values = FrameSettings::defaultValues();
        values.insert(PropertyKey::FrameType, type);
        frames.push_back(objectWith(values));
        frame->setObject(frames.back().get());
        frame->setMinimumHeight(600);
        add(frame);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The grab is saved under a fixed name so each run writes the same image.
    saveScreenshot(host.grab().toImage(), QStringLiteral("object-settings-panels"));
}

LUMOGRAPH_TEST_MAIN_APP(TestObjectSettings, TestUiApplication)
#include "tst_objectsettings.moc"

/*
 * Tests the font-family combo and the single popup menu that all combos share. Each test builds a
 * Host, which installs a family lister, creates the shared popup under a fresh window, resets the
 * lister and adds one combo. Host's helpers find the popup, its search field and its entry buttons
 * by child lookup, and open() drives a user-like click until the popup shows with the search
 * focused. The tests cover listing order and de-duplication, the warnings for a wrong call order,
 * literal search filtering, the signals sent on a choice, and what closing without a choice keeps.
 * hasInstalledStyles gates the tests that need real fonts with and without bold and italic faces.
 */
#include <QFontDatabase>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "app/metatypes.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "theme/darkstyle.h"
#include "widgets/familyinfo.h"
#include "widgets/fontscombo.h"
#include "widgets/orblineedit.h"
#include "widgets/orbscrollarea.h"
#include "windows/orbpopupmenu.h"

namespace {

// Installed families with known faces: both styles, and neither.
const QString styledFamily = QStringLiteral("DejaVu Sans");
const QString plainFamily = QStringLiteral("DejaVu Math TeX Gyre");

// Zero-pads the index to four digits, so 7 gives "Family 0007" and string order matches numeric
// order; a count of zero or less gives an empty list.
QStringList generatedNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Family %1").arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

// The main window that owns the shared popup; the popup dies with it, so each test builds its own.
class Host
{
public:
    // The lister is set only around initSharedMenu and is reset right after it, so the popup must
    // read the families while it is built; later entry checks see only what was read then.
    explicit Host(const QStringList &families)
    {
        setFontFamilyLister([families] { return families; });
        window = std::make_unique<QWidget>();
        FontsCombo::initSharedMenu(window.get(), OrbStyle::WT_Window_ComboPopup,
                                   OrbStyle::WT_Button_ListItem, OrbStyle::WT_LineEdit_Clearable);
        setFontFamilyLister(FontFamilyLister());
        auto *layout = new QVBoxLayout(window.get());
        // The combo has no parent until the layout puts it under the window, so the window owns it
        // and the raw pointer is valid only while the window lives.
        combo = new FontsCombo(OrbStyle::WT_Button_ComboBox);
        layout->addWidget(combo);
        window->resize(240, 60);
    }

    // findChild returns the first match; secondInitKeepsThePopup checks that there is only ever
    // one popup.
    OrbPopupMenu *popup() const { return window->findChild<OrbPopupMenu *>(); }
    OrbLineEdit *search() const { return popup()->findChild<OrbLineEdit *>(); }
    QList<OrbButton *> entries() const
    {
        // Only direct children of the scroll area's content widget count as entries, so buttons
        // nested deeper are left out.
        return popup()->scrollArea()->widget()->findChildren<OrbButton *>(
                QString(), Qt::FindDirectChildrenOnly);
    }
    // Linear search by text that returns nullptr when no entry has that name; callers dereference
    // the result, so they must pass a listed family.
    OrbButton *entry(const QString &name) const
    {
        for (OrbButton *button : entries()) {
            if (button->text() == name)
                return button;
        }
        return nullptr;
    }
    // Filtered-out entries stay in the list but are hidden, so visibility rather than presence
    // gives what the search shows. isHidden reads the entry's own flag, so the answer does not
    // depend on whether the popup is on screen.
    QStringList shownNames() const
    {
        QStringList names;
        for (OrbButton *button : entries()) {
            if (!button->isHidden())
                names.append(button->text());
        }
        return names;
    }
    // Returns false at the first step that fails, and true only once the popup is visible and its
    // search field has the keyboard focus within qWaitFor's default timeout.
    bool open()
    {
        window->show();
        // A person's press activates the window it lands on; the synthetic click does not. A
        // window without the keyboard gets nothing back when the popup closes and lets go of it,
        // so Qt deactivates the application a moment later, which closes a popup opened since.
        window->activateWindow();
        // The pointer leaves first, so that the combo sees it arrive again.
        QCursor::setPos(window->mapToGlobal(QPoint(window->width() + 50, window->height() + 50)));
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            !QTest::qWaitForWindowActive(window.get()) || !clickLikeUser(combo))
            return false;
        return QTest::qWaitFor([this] { return popup()->isVisible() && search()->hasFocus(); });
    }

    // Owns the popup and the combo through Qt's parent chain, so destroying the Host tears down
    // both.
    std::unique_ptr<QWidget> window;
    FontsCombo *combo;
};

// Reads the real database for the two families and passes only when the first has both bold and
// italic and the second has neither. A family missing from the map yields a default-constructed
// FamilyInfo from value().
bool hasInstalledStyles()
{
    // The immediately invoked lambda keeps the temporary lister in place only for the read and
    // resets it before returning.
    const QMap<QString, FamilyInfo> families = [] {
        setFontFamilyLister([] { return QStringList{styledFamily, plainFamily}; });
        auto read = readFontFamilies();
        setFontFamilyLister(FontFamilyLister());
        return read;
    }();
    return families.value(styledFamily).hasBold && families.value(styledFamily).hasItalic &&
           !families.value(plainFamily).hasBold && !families.value(plainFamily).hasItalic;
}

} // namespace

class TestFontsCombo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void usedBeforeTheSharedMenu();
    void listsEachNamedFamilyOnce_data();
    void listsEachNamedFamilyOnce();
    void secondInitKeepsThePopup();
    void readsStylesFromTheDatabase();
    void setFamilyIgnoresEmptyAndUnchanged();
    void searchFilters_data();
    void searchFilters();
    void choosingReportsChangedStyles();
    void closingWithoutChoiceKeepsAnUnlistedFamily();
    void screenshots();

private:
    // Kept as a member so that the registered style lives as long as the test object.
    DarkStyle m_style;
};

// Runs once before every test; if setCurrentStyle fails here, QtTest skips the rest of the run.
void TestFontsCombo::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

// Slots run in declaration order, so this runs before any Host has made the shared popup. It
// expects critical messages rather than a crash, and setFamily still stores the name while bold
// and italic stay false.
void TestFontsCombo::usedBeforeTheSharedMenu()
{
    QTest::ignoreMessage(QtCriticalMsg,
                         "WRONG USAGE, call FontsCombo::initSharedMenu(...) before setting "
                         "placeholder text");
    FontsCombo::setPlaceholderText(QStringLiteral("Search"));

    FontsCombo combo(OrbStyle::WT_Button_ComboBox);
    combo.setFamily(styledFamily);
    QCOMPARE(combo.family(), styledFamily);
    QVERIFY(!combo.hasBold() && !combo.hasItalic());

    // The process goes on, and the combo does not stay pressed with nothing open.
    QTest::ignoreMessage(QtCriticalMsg, "WRONG USAGE, call FontsCombo::initSharedMenu(...)");
    combo.setChecked(true);
    // QTRY because the combo is expected to uncheck itself later rather than at once.
    QTRY_VERIFY(!combo.isChecked());
}

void TestFontsCombo::listsEachNamedFamilyOnce_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("listed");

    // An empty list lists nothing; duplicates and the empty name are dropped and the rest come out
    // sorted, so "b", "", "A", "b" gives "A", "b". The 2000 generated names are already in order
    // and check the list at scale.
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("duplicate and empty names")
            << QStringList{QStringLiteral("b"), QString(), QStringLiteral("A"), QStringLiteral("b")}
            << QStringList{QStringLiteral("A"), QStringLiteral("b")};
    QTest::newRow("2000 families") << generatedNames(2000) << generatedNames(2000);
}

void TestFontsCombo::listsEachNamedFamilyOnce()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, listed);

    // The entries are read without opening the popup, so they must exist from initSharedMenu
    // onward.
    Host host(families);
    QStringList names;
    for (OrbButton *button : host.entries())
        names.append(button->text());
    QCOMPARE(names, listed);
}

// A second init must only warn, and must leave the window with the same single popup. A later
// placeholder text then reaches that popup's search field.
void TestFontsCombo::secondInitKeepsThePopup()
{
    Host host({QStringLiteral("A")});
    OrbPopupMenu *popup = host.popup();
    QTest::ignoreMessage(QtCriticalMsg, "WRONG USAGE, shared families popup already exists!");
    FontsCombo::initSharedMenu(host.window.get(), OrbStyle::WT_Window_ComboPopup,
                               OrbStyle::WT_Button_ListItem, OrbStyle::WT_LineEdit_Clearable);
    QCOMPARE(host.window->findChildren<OrbPopupMenu *>().size(), 1);
    QCOMPARE(host.popup(), popup);

    FontsCombo::setPlaceholderText(QStringLiteral("Search"));
    QCOMPARE(host.search()->placeholderText(), QStringLiteral("Search"));
}

void TestFontsCombo::readsStylesFromTheDatabase()
{
    if (!hasInstalledStyles())
        QSKIP("DejaVu fonts are not installed");
    // "Not Installed" is listed but absent from the font database, so choosing it must report
    // neither style.
    Host host({styledFamily, plainFamily, QStringLiteral("Not Installed")});
    host.combo->setFamily(styledFamily);
    QVERIFY(host.combo->hasBold() && host.combo->hasItalic());
    host.combo->setFamily(QStringLiteral("Not Installed"));
    QVERIFY(!host.combo->hasBold() && !host.combo->hasItalic());
}

// Only selectFamily with a new, non-empty name counts as a change. setFamily("A") sets the text
// without a signal, and selecting "A" again or an empty name emits nothing; "B" emits once.
void TestFontsCombo::setFamilyIgnoresEmptyAndUnchanged()
{
    Host host({QStringLiteral("A")});
    QSignalSpy changes(host.combo, &FontsCombo::familyChanged);
    host.combo->setFamily(QStringLiteral("A"));
    QCOMPARE(host.combo->text(), QStringLiteral("A"));
    // An empty name is ignored, so the combo keeps "A".
    host.combo->setFamily(QString());
    QCOMPARE(host.combo->family(), QStringLiteral("A"));
    host.combo->selectFamily(QStringLiteral("A"));
    host.combo->selectFamily(QString());
    QCOMPARE(changes.size(), 0);
    host.combo->selectFamily(QStringLiteral("B"));
    QCOMPARE(changes.size(), 1);
}

// The search is a case-insensitive substring match on literal text. "A." matches only "a.c" and
// not "abc", and ".*" matches nothing because no name contains those two characters. 255
// characters of "a" match nothing, and 300 of "x" are cut to at most 255.
void TestFontsCombo::searchFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("mixed case") << QStringLiteral("aB") << QStringList{QStringLiteral("abc")};
    QTest::newRow("dot is a dot") << QStringLiteral("A.") << QStringList{QStringLiteral("a.c")};
    QTest::newRow("brackets") << QStringLiteral("r[i") << QStringList{QStringLiteral("Cour[ier]")};
    QTest::newRow("parenthesis") << QStringLiteral("(")
                                 << QStringList{QStringLiteral("Arial (Bold)")};
    QTest::newRow("pattern") << QStringLiteral(".*") << QStringList();
    QTest::newRow("255 characters") << QString(255, QLatin1Char('a')) << QStringList();
    QTest::newRow("too long") << QString(300, QLatin1Char('x')) << QStringList();
}

void TestFontsCombo::searchFilters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);

    const QStringList all{QStringLiteral("Arial (Bold)"), QStringLiteral("Cour[ier]"),
                          QStringLiteral("a.c"), QStringLiteral("abc")};
    Host host(all);
    QVERIFY(host.open());
    // QLineEdit::setText cuts text to the field's maximum length, which the next line expects to
    // be at most 255.
    host.search()->setText(text);
    QVERIFY(host.search()->text().size() <= 255);
    // QTRY because the filtering may be applied on a later event-loop turn.
    QTRY_COMPARE(host.shownNames(), shown);
    // Clearing the field brings the whole list back.
    host.search()->clear();
    // The input is already in code-point order ("A" before "C" before "a"), so the full list is
    // expected back exactly as given.
    QTRY_COMPARE(host.shownNames(), all);
}

void TestFontsCombo::choosingReportsChangedStyles()
{
    if (!hasInstalledStyles())
        QSKIP("DejaVu fonts are not installed");
    Host host({styledFamily, plainFamily});
    host.combo->setFamily(styledFamily);
    QVERIFY(host.open());
    // Opening the popup checks the entry of the combo's current family.
    QVERIFY(host.entry(styledFamily)->isChecked());

    QList<QByteArray> signalsSeen;
    connect(host.combo, &FontsCombo::familyChanged, this, [&] { signalsSeen << "family"; });
    connect(host.combo, &FontsCombo::hasBoldChanged, this,
            [&](bool value) { signalsSeen << (value ? "bold on" : "bold off"); });
    connect(host.combo, &FontsCombo::hasItalicChanged, this,
            [&](bool value) { signalsSeen << (value ? "italic on" : "italic off"); });

    // The checked entry is locked: clicking it changes nothing and the popup stays.
    QVERIFY(clickLikeUser(host.entry(styledFamily)));
    // A click reports on the next event-loop turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(host.popup()->isVisible());
    QVERIFY(signalsSeen.isEmpty());

    // Choosing another entry closes the popup. It reports the family first and then both styles,
    // turned off because the plain family has neither.
    QVERIFY(clickLikeUser(host.entry(plainFamily)));
    QTRY_VERIFY(!host.popup()->isVisible());
    QCOMPARE(signalsSeen, (QList<QByteArray>{"family", "bold off", "italic off"}));
    QCOMPARE(host.combo->family(), plainFamily);
    // After a choice the combo is no longer pressed.
    QVERIFY(!host.combo->isChecked());
}

void TestFontsCombo::closingWithoutChoiceKeepsAnUnlistedFamily()
{
    Host host({QStringLiteral("A"), QStringLiteral("B")});
    host.combo->setFamily(QStringLiteral("Unlisted"));
    QSignalSpy changes(host.combo, &FontsCombo::familyChanged);
    QVERIFY(host.open());
    // No entry matches "Unlisted", so none is checked on the first opening.
    QVERIFY(!host.entry(QStringLiteral("A"))->isChecked());
    // The combo toggled off (a second click on it) closes the popup.
    host.combo->setChecked(false);
    QTRY_VERIFY(!host.popup()->isVisible());
    // Closing without a choice keeps the unlisted family and emits nothing.
    QCOMPARE(host.combo->family(), QStringLiteral("Unlisted"));
    QVERIFY(changes.isEmpty());
    QVERIFY(!host.combo->isChecked());

    // The entry checked before stays checked for a family not listed, and closing takes it.
    host.combo->setFamily(QStringLiteral("B"));
    QVERIFY(host.open());
    host.combo->setChecked(false);
    QTRY_VERIFY(!host.popup()->isVisible());
    host.combo->setFamily(QStringLiteral("Unlisted"));
    QVERIFY(host.open());
    QVERIFY(host.entry(QStringLiteral("B"))->isChecked());
    host.combo->setChecked(false);
    QTRY_VERIFY(!host.popup()->isVisible());
    QCOMPARE(host.combo->family(), QStringLiteral("B"));
    // The single change comes from closing with "B" still checked; setFamily never emitted
    // familyChanged earlier in this test.
    QCOMPARE(changes.size(), 1);
}

// Uses the real families plus 30 generated names so that the list is long enough to scroll.
// Because of those appended names, families.first() always has an element to fall back on when
// DejaVu Sans is missing.
void TestFontsCombo::screenshots()
{
    QStringList families = QFontDatabase().families();
    families.append(generatedNames(30));
    Host host(families);
    FontsCombo::setPlaceholderText(QStringLiteral("Search"));
    host.combo->setFamily(families.contains(styledFamily) ? styledFamily : families.first());
    host.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    saveScreenshot(host.window->grab().toImage(), QStringLiteral("fonts-combo"));
    QVERIFY(host.open());
    // Let the opening animation end.
    QTRY_COMPARE(host.popup()->windowOpacity(), 1.0);
    saveScreenshot(host.popup()->grab().toImage(), QStringLiteral("fonts-popup"));
}

LUMOGRAPH_TEST_MAIN(TestFontsCombo)

#include "tst_fontscombo.moc"

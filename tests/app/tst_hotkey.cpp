/*
 * Tests the hotkey table: its default entries and names, and the data-stream format of hotkey
 * lists, which is written as sparse id/text pairs and read back over the defaults. It also covers
 * keeping hotkeys in a settings file, including damaged files, a table from virtual keys to Qt
 * keys, and lookups by id, key sequence and key event. Tests that need settings create a
 * SettingsProvider on a file in a temporary directory through useSettings and attach it to the
 * application. cleanup detaches and destroys it after every test, so later lookups see the
 * defaults again. pairs builds the exact bytes expected on a stream, and readHotkeys reads bytes
 * into a list that already holds an entry.
 */
#include "app/metatypes.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "core/virtualkeys.h"

#include "orbapplication.h"
#include "support/realinput.h"
#include "support/testenvironment.h"

#include <QKeyEvent>
#include <QWindow>

class TestHotkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaultTable();
    void names();
    void writesSparsePairs();
    void readsOverDefaults_data();
    void readsOverDefaults();
    void survivesSettingsFile();
    void damagedSettingsValueFallsBack();
    void virtualKeyTable_data();
    void virtualKeyTable();
    void lookupsFollowSettings();
    void keyEventToId_data();
    void keyEventToId();
    void noIdWhileMouseButtonHeld();

private:
    // Writes each pair as a qint32 id and then a QString, with no count or header in front,
    // matching the layout operator<< for Hotkeys is expected to produce.
    static QByteArray pairs(const QList<QPair<qint32, QString>> &list);
    static Hotkeys readHotkeys(const QByteArray &bytes);
    static QStringList keySequences(const Hotkeys &hotkeys);
    void useSettings(const QString &fileName);

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsProvider> m_settings;
};

QByteArray TestHotkey::pairs(const QList<QPair<qint32, QString>> &list)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const auto &pair : list)
        stream << pair.first << pair.second;
    return bytes;
}

// The list starts with a dummy entry. The 39-entry checks in readsOverDefaults show the read
// replaced it rather than appending to it.
Hotkeys TestHotkey::readHotkeys(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    Hotkeys hotkeys;
    hotkeys.append(HotKey()); // reading must replace what was there
    stream >> hotkeys;
    return hotkeys;
}

// One "id:keySequence" string per entry, so a failed QCOMPARE of two lists shows which entry
// differs.
QStringList TestHotkey::keySequences(const Hotkeys &hotkeys)
{
    QStringList texts;
    for (const HotKey &hotkey : hotkeys)
        texts.append(QString::number(hotkey.id) + ':' + hotkey.keySequence);
    return texts;
}

// The application is detached first, so it never points at the provider that the assignment below
// destroys.
void TestHotkey::useSettings(const QString &fileName)
{
    OrbApplication::instance()->setSettings(nullptr);
    m_settings = std::make_unique<SettingsProvider>(m_dir.filePath(fileName), QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestHotkey::initTestCase()
{
    registerMetaTypes();
}

// Runs after every test, in the same order as useSettings: detach, then destroy.
void TestHotkey::cleanup()
{
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

void TestHotkey::defaultTable()
{
    const Hotkeys hotkeys = defaultHotkeys();
    // Ids run 1 to 39 in order, so the entry for an id is at index id - 1, which the tests below
    // rely on.
    QCOMPARE(hotkeys.size(), 39);
    for (int i = 0; i < hotkeys.size(); ++i)
        QCOMPARE(int(hotkeys[i].id), i + 1);

    const HotKey saveAs = hotkeys[HotKey::KI_Save_As - 1];
    QCOMPARE(saveAs.group, HotKey::KG_File);
    QCOMPARE(saveAs.keySequence, QStringLiteral("Ctrl+Shift+S"));
    QVERIFY(saveAs.iconPath.isEmpty());
    QVERIFY(saveAs.editable);

    const HotKey paste = hotkeys[HotKey::KI_Paste - 1];
    QCOMPARE(paste.group, HotKey::KG_Edit);
    QVERIFY(!paste.editable);

    const HotKey collage = hotkeys.last();
    QCOMPARE(collage.id, HotKey::KI_Collage_Maker);
    QCOMPARE(collage.group, HotKey::KG_Tools);
    QCOMPARE(collage.keySequence, QStringLiteral("M"));
    QCOMPARE(collage.iconPath, QStringLiteral(":/svg/maintools/collage_maker.svg"));

    // Every default key must be readable as a key sequence and bound only once.
    QSet<QString> seen;
    // Each default must parse as portable text, print the same as the native form, be non-empty
    // and be bound to only one id.
    for (const HotKey &hotkey : hotkeys) {
        const QKeySequence sequence(hotkey.keySequence, QKeySequence::PortableText);
        QCOMPARE(sequence.toString(QKeySequence::PortableText),
                 QKeySequence(hotkey.keySequence).toString());
        QVERIFY2(!sequence.isEmpty(), qPrintable(hotkey.keySequence));
        QVERIFY2(!seen.contains(sequence.toString()), qPrintable(hotkey.keySequence));
        seen.insert(sequence.toString());
    }

    // A default-constructed HotKey has group 0 and id 0 but is still editable.
    const HotKey empty = HotKey();
    QCOMPARE(int(empty.group), 0);
    QCOMPARE(int(empty.id), 0);
    QVERIFY(empty.editable);
}

void TestHotkey::names()
{
    QCOMPARE(hotkeyName(HotKey::KI_Save_As), QStringLiteral("Save as"));
    QCOMPARE(hotkeyName(HotKey::KI_Select), QStringLiteral("Select Objects"));
    QCOMPARE(hotkeyName(HotKey::KI_Collage_Maker), QStringLiteral("Collage Maker"));
    // Ids 0 and 40 and groups 0 and 6 fall outside the tables and give empty names.
    QVERIFY(hotkeyName(0).isEmpty());
    QVERIFY(hotkeyName(40).isEmpty());
    QCOMPARE(hotkeyGroupName(HotKey::KG_Zooming), QStringLiteral("Zooming"));
    QCOMPARE(hotkeyGroupName(HotKey::KG_Tools), QStringLiteral("Tools"));
    QVERIFY(hotkeyGroupName(0).isEmpty());
    QVERIFY(hotkeyGroupName(6).isEmpty());
}

void TestHotkey::writesSparsePairs()
{
    QList<QPair<qint32, QString>> expected;
    for (const HotKey &hotkey : defaultHotkeys())
        expected.append({hotkey.id, hotkey.keySequence});

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The full default list must serialise to exactly its id/text pairs, in id order.
    stream << defaultHotkeys();
    QCOMPARE(bytes, pairs(expected));

    // Entries without an id are not written; nothing else of an entry is.
    Hotkeys sparse;
    sparse.append(HotKey());
    HotKey pen;
    pen.id = HotKey::KI_Pen_Tool;
    pen.keySequence = QStringLiteral("Ctrl+Alt+D");
    sparse.append(pen);
    QByteArray sparseBytes;
    QDataStream sparseStream(&sparseBytes, QIODevice::WriteOnly);
    sparseStream << sparse;
    // The entry with id 0 gives no bytes, and the pen entry gives only its id (25) and its text.
    QCOMPARE(sparseBytes, pairs({{25, "Ctrl+Alt+D"}}));
}

void TestHotkey::readsOverDefaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The "empty stream" row shows the defaults: Ctrl+D for the pen and B for blur.
    QTest::addColumn<QString>("penKey");  // id 25
    QTest::addColumn<QString>("blurKey"); // id 37

    const QByteArray pen = pairs({{25, "Ctrl+Alt+D"}});
    QTest::newRow("empty stream") << QByteArray() << "Ctrl+D"
                                  << "B";
    QTest::newRow("one pair") << pen << "Ctrl+Alt+D"
                              << "B";
    // Duplicate ids are applied in order, so the last one wins.
    QTest::newRow("later pair wins") << pairs({{25, "Ctrl+Alt+D"}, {25, "F2"}}) << "F2"
                                     << "B";
    QTest::newRow("empty text unbinds") << pairs({{37, ""}}) << "Ctrl+D"
                                        << "";
    // Ids 99, 0 and -4 are skipped, and the valid pair after them is still applied.
    QTest::newRow("unknown ids dropped, zero skipped")
            << pairs({{99, "Ctrl+Q"}, {0, "F3"}, {-4, "F4"}, {37, "Ctrl+B"}}) << "Ctrl+D"
            << "Ctrl+B";
    // Texts that do not parse as keys leave the default in place, for the pen and for blur alike.
    QTest::newRow("unknown key names ignored")
            << pairs({{25, "Ctrl+Blah"}, {37, "\xe2\x98\x83\xe2\x98\x83"}, {25, "Hyper+D"}})
            << "Ctrl+D"
            << "B";
    // In each truncated row, the complete pen pair before the cut is kept and the partial data
    // after it has no effect.
    QTest::newRow("cut inside the id") << pen + QByteArray::fromHex("0000") << "Ctrl+Alt+D"
                                       << "B";
    QTest::newRow("cut after the id") << pen + QByteArray::fromHex("00000025") << "Ctrl+Alt+D"
                                      << "B";
    QTest::newRow("cut inside the text")
            << pen + pairs({{37, "Ctrl+Shift+B"}}).left(10) << "Ctrl+Alt+D"
            << "B";
    QTest::newRow("odd text length") << pen + QByteArray::fromHex("00000025"
                                                                  "00000003"
                                                                  "004300")
                                     << "Ctrl+Alt+D"
                                     << "B";
    // The length field claims far more data than follows, and the read keeps every default.
    QTest::newRow("huge text length") << QByteArray::fromHex("00000025"
                                                             "7ffffff0"
                                                             "0041")
                                      << "Ctrl+D"
                                      << "B";
    // Bytes written for some other type change nothing.
    QTest::newRow("another type's stream") << QByteArray::fromHex("00000008"
                                                                  "4f706163697479")
                                           << "Ctrl+D"
                                           << "B";
}

void TestHotkey::readsOverDefaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, penKey);
    QFETCH(QString, blurKey);

    const Hotkeys hotkeys = readHotkeys(bytes);
    // Reading never changes the size or the fields other than keySequence; only the pen and blur
    // keys vary by row.
    QCOMPARE(hotkeys.size(), 39);
    const Hotkeys defaults = defaultHotkeys();
    for (int i = 0; i < hotkeys.size(); ++i) {
        const HotKey &read = hotkeys[i];
        QCOMPARE(read.id, defaults[i].id);
        QCOMPARE(read.group, defaults[i].group);
        QCOMPARE(read.iconPath, defaults[i].iconPath);
        QCOMPARE(read.editable, defaults[i].editable);
        if (read.id == HotKey::KI_Pen_Tool)
            QCOMPARE(read.keySequence, penKey);
        else if (read.id == HotKey::KI_Blur)
            QCOMPARE(read.keySequence, blurKey);
        else
            QCOMPARE(read.keySequence, defaults[i].keySequence);
    }
}

void TestHotkey::survivesSettingsFile()
{
    useSettings("hotkeys.ini");
    HotKey pen;
    pen.id = HotKey::KI_Pen_Tool;
    pen.keySequence = QStringLiteral("Ctrl+Alt+D");
    // The signal must fire exactly once per setHotkeys, and sync writes the file before it is
    // copied.
    QSignalSpy changed(m_settings.get(), &SettingsProvider::HotkeysChanged);
    m_settings->setHotkeys({pen});
    QCOMPARE(changed.count(), 1);
    m_settings->sync();

    // A copy: settings objects of one process share what they read from the same file.
    QVERIFY(QFile::copy(m_dir.filePath("hotkeys.ini"), m_dir.filePath("copy.ini")));
    useSettings("copy.ini");
    const Hotkeys hotkeys = m_settings->hotkeys();
    // A file holding only the pen pair still yields all 39 entries, with the Draw tool keeping its
    // default D.
    QCOMPARE(hotkeys.size(), 39);
    QCOMPARE(hotkeys[HotKey::KI_Pen_Tool - 1].keySequence, QStringLiteral("Ctrl+Alt+D"));
    QCOMPARE(hotkeys[HotKey::KI_Draw_Tool - 1].keySequence, QStringLiteral("D"));
}

void TestHotkey::damagedSettingsValueFallsBack()
{
    useSettings("damaged.ini");
    HotKey pen;
    pen.id = HotKey::KI_Pen_Tool;
    pen.keySequence = QStringLiteral("Ctrl+Alt+D");
    m_settings->setHotkeys({pen});
    m_settings->sync();
    // Detaches and destroys the provider, so each damaged copy below is read by a fresh one.
    cleanup();

    QFile file(m_dir.filePath("damaged.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The settings layer writes the pair as escaped data-stream bytes ending in "+\0D".
    QVERIFY(text.contains("\\bHotkeys") && text.contains("\\0+\\0\\x44)"));

    // Three damaged copies: the stored type name changed, the key text cut off, and a plain string
    // in place of a stored variant.
    const QList<QPair<QByteArray, QByteArray>> damages = {
            {"unknown type name", QByteArray(text).replace("\\bHotkeys", "\\bHotkeyz")},
            {"text cut", QByteArray(text).replace("\\0+\\0\\x44)", ")")},
            {"not a variant", "[General]\nHotkeys=Ctrl+Alt+D\n"},
    };
    for (const auto &damage : damages) {
        const QString fileName = QString::fromLatin1(damage.first) + ".ini";
        QFile damaged(m_dir.filePath(fileName));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(damage.second);
        damaged.close();

        // QTest::ignoreMessage hides this warning and also fails the test if the warning is not
        // printed.
        if (damage.first == "unknown type name")
            QTest::ignoreMessage(QtWarningMsg,
                                 "QVariant::load: unknown user type with name Hotkeyz.");
        useSettings(fileName);
        // Each damaged file must give exactly the defaults, both from the provider and through
        // hotkeyById, which reads the attached settings.
        QCOMPARE(keySequences(m_settings->hotkeys()), keySequences(defaultHotkeys()));
        QCOMPARE(hotkeyById(HotKey::KI_Pen_Tool).keySequence, QStringLiteral("Ctrl+D"));
    }
}

void TestHotkey::virtualKeyTable_data()
{
    // Each row maps a virtual key code to the Qt key named in the row; a code with no Qt key gives
    // Key_unknown, while unassigned and out-of-range codes give 0.
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("qtKey");

    QTest::newRow("letter") << 0x53 << int(Qt::Key_S);
    QTest::newRow("digit") << 0x31 << int(Qt::Key_1);
    QTest::newRow("keypad digit") << 0x67 << int(Qt::Key_7);
    QTest::newRow("keypad add") << 0x6B << int(Qt::Key_Plus);
    QTest::newRow("keypad separator") << 0x6C << int(Qt::Key_Comma);
    QTest::newRow("keypad decimal") << 0x6E << int(Qt::Key_Period);
    QTest::newRow("F1") << 0x70 << int(Qt::Key_F1);
    QTest::newRow("F24") << 0x87 << int(Qt::Key_F24);
    QTest::newRow("oem plus") << 0xBB << int(Qt::Key_Plus);
    QTest::newRow("oem 3") << 0xC0 << int(Qt::Key_AsciiTilde);
    QTest::newRow("oem 7") << 0xDE << int(Qt::Key_QuoteDbl);
    QTest::newRow("delete") << 0x2E << int(Qt::Key_Delete);
    QTest::newRow("right") << 0x27 << int(Qt::Key_Right);
    QTest::newRow("right windows key") << 0x5C << int(Qt::Key_Meta);
    QTest::newRow("right control") << 0xA3 << int(Qt::Key_Control);
    QTest::newRow("media play") << 0xB3 << int(Qt::Key_MediaPlay);
    QTest::newRow("left mouse button") << 0x01 << int(Qt::Key_unknown);
    QTest::newRow("unassigned") << 0x95 << 0;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("above the table") << 256 << 0;
}

void TestHotkey::virtualKeyTable()
{
    QFETCH(int, virtualKey);
    QFETCH(int, qtKey);

    QCOMPARE(qtKeyFromVirtualKey(virtualKey), qtKey);
}

void TestHotkey::lookupsFollowSettings()
{
    // No settings are attached here after cleanup, so the defaults apply.
    QCOMPARE(hotkeyById(HotKey::KI_Pen_Tool).keySequence, QStringLiteral("Ctrl+D"));

    useSettings("lookups.ini");
    Hotkeys hotkeys = defaultHotkeys();
    hotkeys[HotKey::KI_Pen_Tool - 1].keySequence = QStringLiteral("Ctrl+Alt+D");
    hotkeys[HotKey::KI_Blur - 1].keySequence.clear();
    m_settings->setHotkeys(hotkeys);

    const HotKey pen = hotkeyById(HotKey::KI_Pen_Tool);
    QCOMPARE(pen.id, HotKey::KI_Pen_Tool);
    QCOMPARE(pen.keySequence, QStringLiteral("Ctrl+Alt+D"));
    QCOMPARE(pen.iconPath, QStringLiteral(":/svg/maintools/draw_raster.svg"));
    QCOMPARE(hotkeyById(40).id, HotKey::Id(0));
    QCOMPARE(hotkeyById(0).id, HotKey::Id(0));

    // After the change, the new binding is found, the pen's old Ctrl+D and blur's cleared B find
    // nothing, and an empty sequence gives id 0.
    QCOMPARE(hotkeyBySequence(QKeySequence("Ctrl+Alt+D")).id, HotKey::KI_Pen_Tool);
    QCOMPARE(hotkeyBySequence(QKeySequence("Ctrl+D")).id, HotKey::Id(0));
    QCOMPARE(hotkeyBySequence(QKeySequence(Qt::Key_B)).id, HotKey::Id(0));
    QCOMPARE(hotkeyBySequence(QKeySequence()).id, HotKey::Id(0));
    // Zoom In is found from Ctrl with Qt::Key_Plus.
    QCOMPARE(hotkeyBySequence(QKeySequence(Qt::CTRL | Qt::Key_Plus)).id, HotKey::KI_Zoom_In);
}

void TestHotkey::keyEventToId_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");

    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    // XKB keycodes of a PC keyboard: 39 carries S, 86 the keypad plus, 21 "=+".
    QTest::newRow("S, Cyrillic layout")
            << 0x42b << 0 << 39u << QString::fromUtf8("ы") << int(HotKey::KI_Select);
    QTest::newRow("Ctrl+Shift+S, Cyrillic layout")
            << 0x42b << int(Qt::ControlModifier | Qt::ShiftModifier) << 39u
            << QString::fromUtf8("Ы") << int(HotKey::KI_Save_As);
    QTest::newRow("Ctrl+keypad plus")
            << int(Qt::Key_Plus) << ctrl + keypad << 86u << "+" << int(HotKey::KI_Zoom_In);
    // With keycode 0, only the key, modifiers and text are available, and keypad plus must still
    // find Zoom In.
    QTest::newRow("Ctrl+keypad plus, no keycode")
            << int(Qt::Key_Plus) << ctrl + keypad << 0u << "+" << int(HotKey::KI_Zoom_In);
    QTest::newRow("Ctrl+= key") << int(Qt::Key_Equal) << ctrl << 21u << "="
                                << int(HotKey::KI_Zoom_In);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << 114u << ""
                                << int(HotKey::KI_RotateRight);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 119u << "" << int(HotKey::KI_Delete);
    QTest::newRow("synthesised letter") << int(Qt::Key_T) << 0 << 0u << "t" << int(HotKey::KI_Text);
    // Q is not bound, and Qt::Key_unknown and "!" find no id; 0 means no hotkey.
    QTest::newRow("unbound key") << int(Qt::Key_Q) << 0 << 24u << "q" << 0;
    QTest::newRow("unknown key") << int(Qt::Key_unknown) << 0 << 0u << "" << 0;
    QTest::newRow("key without virtual key") << int(Qt::Key_Exclam) << 0 << 0u << "!" << 0;
}

void TestHotkey::keyEventToId()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, keycode);
    QFETCH(QString, text);
    QFETCH(int, id);

    // Rows with a real keycode are skipped on other platforms, since the codes are those of the X
    // server.
    if (keycode != 0 && QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("keycodes are those of the X server");
    // The keycode is passed as the native scan code; the native virtual key and native modifiers
    // are 0.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), keycode, 0, 0,
                          text);
    QCOMPARE(hotkeyIdFromKeyEvent(&event), id);
}

void TestHotkey::noIdWhileMouseButtonHeld()
{
    QWindow window;
    window.resize(100, 100);
    window.show();
    // A real window must be exposed for the real mouse press below to reach the application.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QKeyEvent event(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
    QCOMPARE(hotkeyIdFromKeyEvent(&event), int(HotKey::KI_Select));
    const QPoint centre = window.mapToGlobal(QPoint(50, 50));
    // While the left button is held, the same S event finds no hotkey, and after release it finds
    // Select again; the QTRY waits let the real input arrive first.
    RealInput::press(centre);
    QTRY_COMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
    QCOMPARE(hotkeyIdFromKeyEvent(&event), 0);
    RealInput::release();
    QTRY_COMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    QCOMPARE(hotkeyIdFromKeyEvent(&event), int(HotKey::KI_Select));
}

// Runs the suite inside an OrbApplication, whose settings useSettings replaces.
LUMOGRAPH_TEST_MAIN_APP(TestHotkey, OrbApplication)
#include "tst_hotkey.moc"

/*
 * Keeps the built-in table of keyboard commands and moves between it and the user's bindings. A
 * constant array of rows, found by id minus one, gives each command its group, default key text,
 * icon, editability and translatable name. defaultHotkeys copies that array into a list, and the
 * stream operators save id and key-text pairs and read them back by merging them over that list.
 * The lookups by id, by key sequence and by key event all search the bindings held by the settings
 * provider, or the built-in list while no provider exists.
 */
#include "core/hotkey.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>

#include "core/settingsprovider.h"
#include "core/virtualkeys.h"

#include <iterator>

namespace {

// One command's built-in entry; context and caption together form the translation key that
// hotkeyName uses for the visible name.
struct HotkeyTableRow
{
    HotKey::Id id;
    HotKey::Group group;
    // The default binding in portable text, the form that isKeySequenceText checks and hotkeyText
    // parses.
    const char *keySequence;
    const char *iconPath;
    // Copied into HotKey::editable; the stream operators never consult it, so a stored binding
    // replaces a non-editable default as well.
    bool editable;
    const char *context;
    const char *caption;
};

// Indexed by id - 1; the order is the order of the settings page.
constexpr HotkeyTableRow hotkeyTableRows[] = {
        {HotKey::KI_New, HotKey::KG_File, "Ctrl+N", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "New")},
        {HotKey::KI_Open, HotKey::KG_File, "Ctrl+O", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Open")},
        {HotKey::KI_Save, HotKey::KG_File, "Ctrl+S", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Save")},
        {HotKey::KI_Save_As, HotKey::KG_File, "Ctrl+Shift+S", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Save as")},
        {HotKey::KI_Print, HotKey::KG_File, "Ctrl+P", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Print")},
        {HotKey::KI_Undo, HotKey::KG_File, "Ctrl+Z", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Undo")},
        {HotKey::KI_Redo, HotKey::KG_File, "Ctrl+Shift+Z", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Redo")},
        {HotKey::KI_Reset, HotKey::KG_File, "Ctrl+R", "", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Reset")},
        {HotKey::KI_Copy, HotKey::KG_Edit, "Ctrl+C", "", false, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Copy")},
        {HotKey::KI_Paste, HotKey::KG_Edit, "Ctrl+V", "", false, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Paste")},
        {HotKey::KI_Delete, HotKey::KG_Edit, "Delete", "", false, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Delete")},
        {HotKey::KI_Zoom_In, HotKey::KG_Zooming, "Ctrl++", ":/svg/zoom/zoom_in.svg", true,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Zoom in")},
        {HotKey::KI_Zoom_Out, HotKey::KG_Zooming, "Ctrl+-", ":/svg/zoom/zoom_out.svg", true,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Zoom out")},
        {HotKey::KI_Fit_To_Screen, HotKey::KG_Zooming, "Ctrl+1", ":/svg/zoom/fit_screen.svg", true,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Fit to screen")},
        {HotKey::KI_Fit_To_Original_Size, HotKey::KG_Zooming, "Ctrl+0",
         ":/svg/zoom/original_size.svg", true, "Dialog_Settings_Hotkey",
         QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Fit to original size")},
        {HotKey::KI_Gallery, HotKey::KG_Gallery, "Ctrl+G", ":/svg/image_library.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Gallery")},
        {HotKey::KI_InfoImage, HotKey::KG_Gallery, "Ctrl+I", ":/svg/info.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Info")},
        {HotKey::KI_NextImage, HotKey::KG_Gallery, "Right", ":/svg/right.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Next")},
        {HotKey::KI_PreviewImage, HotKey::KG_Gallery, "Left", ":/svg/left.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Preview")},
        {HotKey::KI_RotateRight, HotKey::KG_Gallery, "Ctrl+Right", ":/svg/rotate/right.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Rotate right")},
        {HotKey::KI_RotateLeft, HotKey::KG_Gallery, "Ctrl+Left", ":/svg/rotate/left.svg", false,
         "Dialog_Settings_Hotkey", QT_TRANSLATE_NOOP("Dialog_Settings_Hotkey", "Rotate left")},
        {HotKey::KI_Select, HotKey::KG_Tools, "S", ":/svg/maintools/cursor.svg", true,
         "MainWindow_Tool_SelectObjects",
         QT_TRANSLATE_NOOP("MainWindow_Tool_SelectObjects", "Select Objects")},
        {HotKey::KI_Hand, HotKey::KG_Tools, "V", ":/svg/hand.svg", true, "MainWindow_Tool_Hand",
         QT_TRANSLATE_NOOP("MainWindow_Tool_Hand", "Hand")},
        {HotKey::KI_Selection_Area, HotKey::KG_Tools, "A", ":/svg/maintools/selection_area.svg",
         true, "MainWindow_Tool_SelectArea",
         QT_TRANSLATE_NOOP("MainWindow_Tool_SelectArea", "Selection Area")},
        {HotKey::KI_Pen_Tool, HotKey::KG_Tools, "Ctrl+D", ":/svg/maintools/draw_raster.svg", true,
         "MainWindow_Tool_Draw", QT_TRANSLATE_NOOP("MainWindow_Tool_Draw", "Draw Tool")},
        {HotKey::KI_Draw_Tool, HotKey::KG_Tools, "D", ":/svg/maintools/draw_vector.svg", true,
         "MainWindow_Tool_Shape", QT_TRANSLATE_NOOP("MainWindow_Tool_Shape", "Add Shape")},
        {HotKey::KI_Image_Enhancement, HotKey::KG_Tools, "N",
         ":/svg/maintools/image_enhancement.svg", true, "MainWindow_Tool_ImageEnhancement",
         QT_TRANSLATE_NOOP("MainWindow_Tool_ImageEnhancement", "Image Enhancement")},
        {HotKey::KI_Smart_Eraser, HotKey::KG_Tools, "E", ":/svg/maintools/smart_eraser.svg", true,
         "MainWindow_Tool_SmartEraser",
         QT_TRANSLATE_NOOP("MainWindow_Tool_SmartEraser", "Smart Eraser")},
        {HotKey::KI_Add_Image, HotKey::KG_Tools, "Ctrl+Shift+K", ":/svg/maintools/add_image.svg",
         true, "MainWindow_Tool_AddImage",
         QT_TRANSLATE_NOOP("MainWindow_Tool_AddImage", "Add Image")},
        {HotKey::KI_Background_Change, HotKey::KG_Tools, "G", ":/svg/maintools/bg_change.svg", true,
         "MainWindow_Tool_BackgroundChange",
         QT_TRANSLATE_NOOP("MainWindow_Tool_BackgroundChange", "Background change")},
        {HotKey::KI_Retouching, HotKey::KG_Tools, "H", ":/svg/maintools/retouching.svg", true,
         "MainWindow_Tool_Retouch", QT_TRANSLATE_NOOP("MainWindow_Tool_Retouch", "Retouching")},
        {HotKey::KI_Filters, HotKey::KG_Tools, "F", ":/svg/maintools/filters.svg", true,
         "MainWindow_Tool_Filter", QT_TRANSLATE_NOOP("MainWindow_Tool_Filter", "Filters")},
        {HotKey::KI_Crop, HotKey::KG_Tools, "K", ":/svg/maintools/crop.svg", true,
         "MainWindow_Tool_Crop", QT_TRANSLATE_NOOP("MainWindow_Tool_Crop", "Crop")},
        {HotKey::KI_Rotate, HotKey::KG_Tools, "O", ":/svg/maintools/flip.svg", true,
         "MainWindow_Tool_RotateFlip",
         QT_TRANSLATE_NOOP("MainWindow_Tool_RotateFlip", "Rotate and Flip")},
        {HotKey::KI_Resize, HotKey::KG_Tools, "R", ":/svg/maintools/resize.svg", true,
         "MainWindow_Tool_Resize", QT_TRANSLATE_NOOP("MainWindow_Tool_Resize", "Resize")},
        {HotKey::KI_Text, HotKey::KG_Tools, "T", ":/svg/maintools/text.svg", true,
         "MainWindow_Tool_Text", QT_TRANSLATE_NOOP("MainWindow_Tool_Text", "Add Text")},
        {HotKey::KI_Blur, HotKey::KG_Tools, "B", ":/svg/maintools/blur.svg", true,
         "MainWindow_Tool_Blur", QT_TRANSLATE_NOOP("MainWindow_Tool_Blur", "Blur")},
        {HotKey::KI_Photo_Frame, HotKey::KG_Tools, "P", ":/svg/maintools/photo_frame.svg", true,
         "MainWindow_Tool_PhotoFrame",
         QT_TRANSLATE_NOOP("MainWindow_Tool_PhotoFrame", "Photo Frame")},
        {HotKey::KI_Collage_Maker, HotKey::KG_Tools, "M", ":/svg/maintools/collage_maker.svg", true,
         "MainWindow_Tool_Collage", QT_TRANSLATE_NOOP("MainWindow_Tool_Collage", "Collage Maker")},
};

// There are 39 rows, one for each id from KI_New (1) to KI_Collage_Maker (39); the row at index i
// must carry id i + 1, since hotkeyTableRow finds rows by position and not by their id field.
constexpr int hotkeyTableSize = int(std::size(hotkeyTableRows));

const HotkeyTableRow *hotkeyTableRow(int id)
{
    // Ids outside 1..39, such as the 0 of an empty HotKey, give null instead of reading past the
    // array; id 1 gives row 0, New.
    return id >= 1 && id <= hotkeyTableSize ? &hotkeyTableRows[id - 1] : nullptr;
}

// A stored text that names no key (damaged or written by something else) must not replace a
// working default binding.
bool isKeySequenceText(const QString &text)
{
    // An empty text is a deliberate unbinding and is kept, so it overrides the default key.
    if (text.isEmpty())
        return true;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.isEmpty())
        return false;
    // Every key of a multi-key sequence must be known; a single unknown key rejects the whole text
    // and leaves the default in place.
    for (int i = 0; i < sequence.count(); ++i) {
        if ((sequence[i] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    }
    return true;
}

// Before the settings exist (early start-up, tools without settings) the built-in keys apply.
Hotkeys currentHotkeys()
{
    // Fetched on every lookup, with no copy kept here, so a binding changed in the settings
    // applies at the next call.
    const SettingsProvider *settings = SettingsProvider::instance();
    return settings ? settings->hotkeys() : defaultHotkeys();
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const Hotkeys &hotkeys)
{
    // Writes one qint32 id and text pair for each entry with a non-zero id, empty texts included,
    // so an unbound command reads back as unbound; entries with id 0 are left out, as operator>>
    // would drop them anyway.
    for (const HotKey &hotkey : hotkeys) {
        if (hotkey.id != 0)
            stream << qint32(hotkey.id) << hotkey.keySequence;
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, Hotkeys &hotkeys)
{
    hotkeys.clear();
    // Keyed by id, so a repeated id keeps its last text; ids missing from the table are stored but
    // never looked up below, and so they are dropped.
    QHash<int, QString> stored;
    // Reads until a read fails; running out of data sets a non-Ok status, so the loop ends there
    // and the stream returns to the caller still carrying that status.
    while (stream.status() == QDataStream::Ok) {
        qint32 id = 0;
        QString text;
        stream >> id >> text;
        // A pair cut off after its id would unbind the command: only whole pairs count.
        if (stream.status() == QDataStream::Ok && id != 0 && isKeySequenceText(text))
            stored.insert(id, text);
    }
    // Whatever was read, the result is the full built-in table in table order; stored texts
    // replace only key sequences, while group, icon and editability always come from the table.
    hotkeys = defaultHotkeys();
    for (HotKey &hotkey : hotkeys) {
        const auto it = stored.constFind(hotkey.id);
        if (it != stored.cend())
            hotkey.keySequence = it.value();
    }
    return stream;
}

Hotkeys defaultHotkeys()
{
    Hotkeys hotkeys;
    hotkeys.reserve(hotkeyTableSize);
    for (const HotkeyTableRow &row : hotkeyTableRows) {
        // The context and caption stay in the table and are reached through hotkeyName.
        HotKey hotkey;
        hotkey.group = row.group;
        hotkey.id = row.id;
        hotkey.keySequence = QString::fromLatin1(row.keySequence);
        hotkey.iconPath = QString::fromLatin1(row.iconPath);
        hotkey.editable = row.editable;
        hotkeys.append(hotkey);
    }
    return hotkeys;
}

HotKey hotkeyById(int id)
{
    const Hotkeys hotkeys = currentHotkeys();
    for (const HotKey &hotkey : hotkeys) {
        if (hotkey.id == id)
            return hotkey;
    }
    // When nothing matches, the result is a HotKey with id 0, group 0 and an empty sequence, which
    // callers can tell apart by its id.
    return HotKey();
}

HotKey hotkeyBySequence(const QKeySequence &sequence)
{
    // An unbound command's empty text yields an empty QKeySequence, which would match an empty
    // argument and return the first unbound command.
    if (sequence.isEmpty())
        return HotKey();
    const Hotkeys hotkeys = currentHotkeys();
    // The first match in table order wins, so when two commands share a key, the one listed
    // earlier in hotkeyTableRows is returned.
    for (const HotKey &hotkey : hotkeys) {
        if (QKeySequence(hotkey.keySequence, QKeySequence::NativeText) == sequence)
            return hotkey;
    }
    return HotKey();
}

int hotkeyIdFromKeyEvent(const QKeyEvent *event)
{
    // While any mouse button is held, as during a drag, no key press counts as a command.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return 0;
    const int qtKey = qtKeyFromVirtualKey(virtualKeyFromKeyEvent(event));
    // A failure in either conversion means there is no key that any binding could name.
    if (qtKey == 0 || qtKey == Qt::Key_unknown)
        return 0;
    // Keypad keys count as their main-keyboard twins ("Ctrl++" with the keypad plus).
    const Qt::KeyboardModifiers modifiers =
            event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // The key and its remaining modifiers form a one-key sequence; the result is the id of the
    // matched HotKey, or 0 from the empty HotKey when nothing matches.
    return hotkeyBySequence(QKeySequence(qtKey | int(modifiers))).id;
}

QString hotkeyName(int id)
{
    const HotkeyTableRow *row = hotkeyTableRow(id);
    // QT_TRANSLATE_NOOP in the table only marks the caption; it is translated here under the row's
    // context on each call, so the current language applies. An id without a row gives an empty
    // string.
    return row ? QCoreApplication::translate(row->context, row->caption) : QString();
}

QString hotkeyText(int id)
{
    const QString stored = hotkeyById(id).keySequence;
    const QKeySequence sequence(stored, QKeySequence::PortableText);
    // Without a translation of the key names the binding shows as it is stored ("Delete", where
    // Qt's own name is "Del").
    const QString native = sequence.toString(QKeySequence::NativeText);
    // For example, stored "Delete" becomes "Del" in both forms, so "Delete" itself is returned; an
    // unbound command's empty text yields two empty strings and returns empty.
    return native == sequence.toString(QKeySequence::PortableText) ? stored : native;
}

QString hotkeyGroupName(int group)
{
    // Group 0, held by an empty HotKey, and any number outside the five groups fall to default and
    // give an empty string.
    switch (group) {
    case HotKey::KG_File:
        return QCoreApplication::translate("Dialog_Settings_HotkeyGroup", "File");
    case HotKey::KG_Edit:
        return QCoreApplication::translate("Dialog_Settings_HotkeyGroup", "Edit");
    case HotKey::KG_Zooming:
        return QCoreApplication::translate("Dialog_Settings_HotkeyGroup", "Zooming");
    case HotKey::KG_Gallery:
        return QCoreApplication::translate("Dialog_Settings_HotkeyGroup", "Gallery");
    case HotKey::KG_Tools:
        return QCoreApplication::translate("Dialog_Settings_HotkeyGroup", "Tools");
    default:
        return QString();
    }
}

// One keyboard command of the editor, the library or the viewer, and the table of all of them.
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QDataStream;
class QKeyEvent;
class QKeySequence;

class HotKey
{
    Q_GADGET

public:
    enum Group {
        KG_File = 1,
        KG_Edit = 2,
        KG_Zooming = 3,
        KG_Gallery = 4,
        KG_Tools = 5,
    };
    Q_ENUM(Group)

    enum Id {
        KI_New = 1,
        KI_Open,
        KI_Save,
        KI_Save_As,
        KI_Print,
        KI_Undo,
        KI_Redo,
        KI_Reset,
        KI_Copy,
        KI_Paste,
        KI_Delete,
        KI_Zoom_In,
        KI_Zoom_Out,
        KI_Fit_To_Screen,
        KI_Fit_To_Original_Size,
        KI_Gallery,
        KI_InfoImage,
        KI_NextImage,
        KI_PreviewImage,
        KI_RotateRight,
        KI_RotateLeft,
        KI_Select,
        KI_Hand,
        KI_Selection_Area,
        KI_Pen_Tool,
        KI_Draw_Tool,
        KI_Image_Enhancement,
        KI_Smart_Eraser,
        KI_Add_Image,
        KI_Background_Change,
        KI_Retouching,
        KI_Filters,
        KI_Crop,
        KI_Rotate,
        KI_Resize,
        KI_Text,
        KI_Blur,
        KI_Photo_Frame,
        KI_Collage_Maker,
    };
    Q_ENUM(Id)

    Group group = Group(0);
    Id id = Id(0);
    QString keySequence; // portable text, empty when unbound
    QString iconPath;
    bool editable = true;
};

// The user's bindings as stored in the settings: the full table with the user's key sequences.
using Hotkeys = QList<HotKey>;

Q_DECLARE_METATYPE(Hotkeys)

// Sparse (id, key sequence) pairs; reading merges them over the built-in table.
QDataStream &operator<<(QDataStream &stream, const Hotkeys &hotkeys);
QDataStream &operator>>(QDataStream &stream, Hotkeys &hotkeys);

Hotkeys defaultHotkeys();

// Lookups in the user's current bindings; the empty entry or 0 when nothing matches.
HotKey hotkeyById(int id);
HotKey hotkeyBySequence(const QKeySequence &sequence);
int hotkeyIdFromKeyEvent(const QKeyEvent *event);

QString hotkeyName(int id);
QString hotkeyGroupName(int group);
// The key sequence of the user's binding as shown to the user, key names in the current language.
QString hotkeyText(int id);

// The application's theme values: its own colour roles, metrics, minimum sizes and margins from
// 1000 on, its answers for some framework ids, the cursor set and the canvas view's polish. The
// dark and light themes differ only in isDarkTheme, so every colour that differs is chosen here.
#pragma once

#include <QCursor>
#include <QPainterPath>

#include "styles/orbstyle.h"

class QWidget;
class OrbWindowFrame;

class Style : public OrbStyle
{
public:
    // Application colour roles.
    enum AppColorRole {
        CL_Accent_Green = 1000,
        CL_Accent_Line = 1001,
        CL_Accent_Pressed = 1002,
        CL_Accent_Hover = 1003,
        CL_Blue = 1004,
        CL_Error_Base = 1005,
        CL_Icon = 1006,
        CL_Icon_Hover = 1007,
        CL_Icon_Pressed = 1008,
        CL_Outline = 1009,
        CL_Control_Border = 1010,
        CL_Control_Base = 1011,
        CL_Panel_Base = 1012,
        CL_Item_Base = 1013,
        CL_Window_Fill = 1014,
        CL_Canvas_Base = 1015,
        CL_Edge_Shadow = 1016,
        CL_Tip_Base = 1017,
        CL_Overlay = 1018,
        CL_Error_Light = 1019,
    };

    // Application metrics.
    enum AppMetric {
        // Corner radius and vertical inset of the application's popup windows.
        MT_Popup_Radius = 1000,
        MT_Library_ThumbnailInset = 1001,
        MT_Library_BlurRadius = 1002,
    };

    // Application minimum sizes.
    enum AppMinimumSize {
        MS_ProjectCard_Icon = 1000,
        MS_Library_Thumbnail = 1001,
    };

    // Application margins.
    enum AppMargins {
        // Taken off the image viewer's rectangle to get the area that shows the picture.
        MG_Viewer_Content = 1000,
    };

    // Application style types. Each widget family numbers its own kinds, so the same number
    // means different things to a button and to a window.
    enum AppButtonType {
        WT_Button_Toggle = 1000,
        WT_Button_Flat_HotKey = 1012,
        WT_Button_Push_Gray_Filled = 1013,
        WT_Button_Push_Green_Outline = 1014,
        WT_Button_Push_Gray_Outline = 1015,
        WT_Button_HomePage = 1016,
        WT_Button_ViewerBar = 1017,
        WT_Button_ProjectCard = 1018,
        WT_Button_Push_Gray_Outline_28px = 1019,
        WT_Button_Push_Green_Filled_28px = 1020,
        WT_Button_ObjectsRow = 1021,
        WT_Button_Push_Gray_Filled_48px = 1022,
        WT_Button_Push_Gray_Filled_56px = 1023,
        WT_Button_DropTarget = 1024,
        WT_Button_ItemSelectorTile = 1025,
        WT_Button_Push_FileMenu = 1026,
        WT_Button_Push_FileMenuItem = 1027,
        WT_Button_FileMenuSubmenu = 1028,
        WT_Button_FolderSelector = 1029,
        WT_Button_Tool = 1030,
        WT_Button_Tool_Round = 1031,
        WT_Button_Color = 1032,
        WT_Button_ColorSwatch = 1033,
        WT_Button_Tool_Flat = 1034,
        WT_Button_ColorWithArrow = 1035,
        WT_Button_ColorDialogSwatch = 1036,
        WT_Button_PreviewTile = 1037,
        WT_Button_FormatPreview = 1038,
        WT_Button_TemplateTile = 1039,
        WT_Button_StickerTile = 1040,
        WT_Button_FilterFavourite = 1041,
        WT_Button_FilterApply = 1042,
        WT_Button_ArrowSizeOption = 1043,
        WT_Button_ToolbarOption = 1044,
        WT_Button_TallOption = 1045,
        WT_Button_PanelOption = 1046,
        WT_Button_IconAboveTile = 1047,
        WT_Button_MainToolbarTool = 1048,
        WT_Button_SmallClose = 1049,
        WT_Button_ShadowTile = 1050,
        WT_Button_BoxHeader = 1051,
        WT_Button_FlatIcon = 1052,
        WT_Button_FlatIcon_Checkable = 1053,
        WT_Button_CanvasRound = 1054,
        WT_Button_CanvasBar = 1055,
        WT_Button_SplitterHandle = 1056,
        WT_IconLabel_Plain = 1057,
        WT_IconLabel_SideNote = 1058,
        WT_IconLabel_SideNote_Left = 1059,
        WT_IconLabel_KeyBadge = 1060,
        WT_IconLabel_Secondary = 1061,
        WT_IconLabel_Hint = 1062,
    };

    enum AppSpinBoxType {
        WT_SpinBox_Integer = 1063,
        WT_SpinBox_ToolPanel = 1064,
        WT_SpinBox_ColorDialog = 1065,
    };

    enum AppSliderType {
        WT_Slider_Color = 1066,
        WT_Slider_FilterStrength = 1067,
        WT_Slider_CanvasControl = 1068,
    };

    enum AppFrameType {
        WT_Frame_HotKeyInput = 1006,
        WT_Frame_PageArea = 1007,
        WT_Frame_Accent = 1008,
        WT_Frame_Marked = 1009,
        WT_Frame_Bar = 1069,
    };

    enum AppDelimiterType {
        WT_Delimiter_Default = 1070,
        WT_Delimiter_MainMenu = 1071,
        WT_Delimiter_CanvasControl = 1072,
    };

    // Labels 1073-1088: pixel size, weight and colour of each are in the label table.
    enum AppLabelType {
        WT_Label_First = 1073,
        WT_Label_Message = 1074,
        WT_Label_Caption = 1079,
        WT_Label_TipText = 1085,
        WT_Label_TipHotKey = 1086,
        WT_Label_Shadowed = 1088,
    };

    enum AppLineEditType {
        WT_LineEdit_FontSearch = 1089,
        WT_LineEdit_LibrarySearch = 1090,
    };

    // Overlay scroll bars over pictures rather than over the theme's panels.
    enum AppScrollBarType {
        WT_ScrollBar_Overlay = 1092,
    };

    enum AppWindowType {
        WT_Window_DropDown = 1001,
        WT_Window_Tooltip = 1002,
        WT_Window_ErrorTip = 1003,
        WT_Window_ColorDialog = 1004,
        WT_Window_Round = 1005,
        WT_Window_Pill = 1010,
        WT_Window_FontMenu = 1011,
    };

    explicit Style(QObject *parent = nullptr);

    int metric(int id) const override;
    QSize minimumSize(int id) const override;
    OrbMargins margins(int id) const override;
    QColor color(int role) const override;
    OrbStateColors stateColors(int id) const override;
    QString iconPath(int id) const override;

    void applyWindowStyle(QWidget *window, int type) override;
    void applyFrameStyle(OrbFramePainter *painter, int type) override;
    void applyLabelStyle(QLabel *label, int type) override;
    void applyDelimiterStyle(OrbDelimiter *delimiter, int type) override;
    void applyButtonStyle(OrbButtonPainter *painter, int type, const QString &iconName) override;
    void applyLineEditStyle(OrbLineEdit *edit, int type) override;
    void applySpinBoxStyle(OrbSpinBoxPainter *painter, int type) override;
    void applySliderStyle(OrbSlider *slider, int type) override;
    void applyScrollAreaStyle(QAbstractScrollArea *area, int type) override;
    void applyLinearShadowStyle(OrbLinearShadowWidget *widget, int type) override;

    // Rendered from its picture on every call: callers that set the same cursor often keep it.
    // Any other kind is the arrow cursor.
    static QCursor cursor(int kind);
    // No border, no padding and the current theme's canvas colour as the view's background.
    static void polishGraphicsView(QWidget *view);

    // The outline of the balloon popups: a rounded rectangle with an arrow on its top edge
    // (the bottom one for a drop-down attached below its anchor). The arrow tip lies at the
    // same point of the outline for every scale, so the window and its shadow agree.
    static QPainterPath dropDownBalloon(const OrbWindowFrame *frame, const QSizeF &size,
                                        double scale);
    static QPainterPath tooltipBalloon(const OrbWindowFrame *frame, const QSizeF &size,
                                       double scale);
    static QPainterPath errorTipBalloon(const OrbWindowFrame *frame, const QSizeF &size,
                                        double scale);

private:
    // A drop shadow of the colour role, unless the widget already has an effect.
    void applyShadow(QWidget *widget, int role, int dx, int dy, int blurRadius) const;
};

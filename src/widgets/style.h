// The application's theme values: its own colour roles, metrics, minimum sizes and margins from
// 1000 on, its answers for some framework ids, the cursor set and the canvas view's polish. The
// dark and light themes differ only in isDarkTheme, so every colour that differs is chosen here.
#pragma once

#include <QCursor>

#include "styles/orbstyle.h"

class QWidget;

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

    explicit Style(QObject *parent = nullptr);

    int metric(int id) const override;
    QSize minimumSize(int id) const override;
    OrbMargins margins(int id) const override;
    QColor color(int role) const override;
    OrbStateColors stateColors(int id) const override;
    QString iconPath(int id) const override;

    // Rendered from its picture on every call: callers that set the same cursor often keep it.
    // Any other kind is the arrow cursor.
    static QCursor cursor(int kind);
    // No border, no padding and the current theme's canvas colour as the view's background.
    static void polishGraphicsView(QWidget *view);
};

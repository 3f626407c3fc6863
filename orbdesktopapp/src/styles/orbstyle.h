// The framework's theme: every value of the look by a small integer id, and the apply operations
// that give a styled object its look by its style type. The base class answers with the
// framework's own defaults; an application theme overrides what it changes and adds ids from 1000.
#pragma once

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>
#include <array>

class QAbstractScrollArea;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QWidget;
class OrbButtonPainter;
class OrbDelimiter;
class OrbFramePainter;
class OrbLinearShadowWidget;
class OrbLineEdit;
class OrbSlider;
class OrbSpinBoxPainter;

// Left, top, right and bottom in logical pixels.
class OrbMargins : public QMargins
{
public:
    constexpr OrbMargins() noexcept = default;
    constexpr explicit OrbMargins(int all) noexcept
        : QMargins(all, all, all, all)
    {}
    constexpr OrbMargins(int left, int top, int right, int bottom) noexcept
        : QMargins(left, top, right, bottom)
    {}
    constexpr OrbMargins(const QMargins &margins) noexcept
        : QMargins(margins)
    {}
};

// Eight colours, one per widget state, in the order of OrbPainting::WidgetState. Hovered and
// pressed are overlays over the normal (or checked) colour; see colorForState.
class OrbStateColors
{
public:
    enum Index {
        Normal,
        Hovered,
        Pressed,
        Disabled,
        Checked,
        CheckedHovered,
        CheckedPressed,
        CheckedDisabled,
        Count
    };

    // Transparent normal, hovered and pressed, invalid disabled; the checked half the same.
    OrbStateColors();
    // The colour as normal, transparent overlays, invalid disabled; the checked half the same.
    explicit OrbStateColors(const QColor &color);
    // The checked half repeats the four.
    OrbStateColors(const QColor &normal, const QColor &hovered, const QColor &pressed,
                   const QColor &disabled);

    // An index outside 0..7 reads an invalid colour and is ignored when written.
    QColor operator[](int index) const;
    void setColor(int index, const QColor &color);

    bool operator==(const OrbStateColors &other) const { return m_colors == other.m_colors; }
    bool operator!=(const OrbStateColors &other) const { return !(*this == other); }

private:
    std::array<QColor, Count> m_colors;
};

// An arrow's box, the space kept around it, its direction (a Qt::ArrowType) and pen width:
// 0 fills a triangle, above 0 strokes an open chevron.
class OrbArrowParams
{
public:
    OrbArrowParams() = default;
    OrbArrowParams(const QSize &size, const OrbMargins &margins, int type, double penWidth = 0.0)
        : size(size)
        , margins(margins)
        , type(type)
        , penWidth(penWidth)
    {}

    // The pen width does not take part.
    bool operator==(const OrbArrowParams &other) const
    {
        return size == other.size && margins == other.margins && type == other.type;
    }
    bool operator!=(const OrbArrowParams &other) const { return !(*this == other); }

    QSize size = QSize(0, 0);
    OrbMargins margins;
    int type = Qt::DownArrow;
    double penWidth = 0.0;
};

// How a property moves between two values: easing (a QEasingCurve::Type) and duration in
// milliseconds towards the end value (forward) and back towards the start value (backward).
class OrbAnimationParams
{
public:
    OrbAnimationParams() = default;
    OrbAnimationParams(int forwardEasing, int forwardDuration, int backwardEasing,
                       int backwardDuration, const QVariant &startValue, const QVariant &endValue)
        : forwardEasing(forwardEasing)
        , forwardDuration(forwardDuration)
        , backwardEasing(backwardEasing)
        , backwardDuration(backwardDuration)
        , startValue(startValue)
        , endValue(endValue)
    {}

    bool operator==(const OrbAnimationParams &other) const;
    bool operator!=(const OrbAnimationParams &other) const { return !(*this == other); }

    int forwardEasing = 0;
    int forwardDuration = 0;
    int backwardEasing = 0;
    int backwardDuration = 0;
    QVariant startValue;
    QVariant endValue;
};

Q_DECLARE_METATYPE(OrbMargins)
Q_DECLARE_METATYPE(OrbStateColors)
Q_DECLARE_METATYPE(OrbArrowParams)
Q_DECLARE_METATYPE(OrbAnimationParams)

class OrbStyle : public QObject
{
public:
    // Colour roles (color).
    enum ColorRole {
        CL_Accent = 0,
        CL_Delimiter = 1,
        CL_Window_Base = 2,
        CL_Window_Border = 3,
        CL_Window_Shadow = 4,
        CL_Window_BlockedOverlay = 5,
        CL_Dialog_Base = 6,
        CL_Dialog_Border = 7,
        CL_Dialog_Shadow = 8,
        CL_PopupMenu_Base = 9,
        CL_PopupMenu_Border = 10,
        CL_PopupMenu_Shadow = 11,
        CL_PopupMenu_Disabled = 12,
        CL_ComboPopup_Base = 13,
        CL_ComboPopup_Border = 14,
        CL_ComboPopup_Shadow = 15,
        CL_Text_Dark = 16,
        CL_Text_Light = 17,
        CL_Text_Link = 18,
        CL_Text_Error = 19,
        CL_Text_Green = 20,
        CL_Button_Push_Base = 21,
    };

    // Integer metrics (metric): durations in milliseconds, sizes in logical pixels.
    enum Metric {
        MT_Window_BorderWidth = 0,
        MT_Window_ShadowSize = 1,
        MT_Window_ShadowOffset = 2,
        MT_Dialog_BorderWidth = 3,
        MT_Dialog_ShadowSize = 4,
        MT_Dialog_ShadowOffset = 5,
        MT_MessageBox_Orientation = 6,
        MT_PopupMenu_BorderWidth = 7,
        MT_PopupMenu_ShadowSize = 8,
        MT_PopupMenu_ShadowOffset = 9,
        MT_PopupMenu_Offset = 10,
        MT_PopupMenu_HoverDelay = 11,
        MT_PopupMenu_MinimumWidth = 12,
        MT_ComboPopup_BorderWidth = 13,
        MT_ComboPopup_ShadowSize = 14,
        MT_ComboPopup_ShadowOffset = 15,
        MT_FadeDuration = 16,
        MT_GeometryDuration = 17,
        MT_Button_IconSpacing = 18,
        MT_Button_Push_Radius = 19,
        MT_CheckBox_Spacing = 20,
        MT_Radio_Spacing = 21,
        MT_Input_BorderWidth = 22,
        MT_Input_Radius = 23,
        MT_LineEdit_RightSpacing = 24,
        MT_Input_MinimumHeight = 25,
        MT_Input_AltMinimumHeight = 26,
        MT_LineEdit_ButtonWidth = 27,
        MT_LineEdit_PasswordMaskDelay = 28,
        MT_Label_Error_FontSize = 29,
        MT_Notification_BorderWidth = 30,
        MT_Notification_HSpacing = 31,
        MT_Notification_VSpacing = 32,
        MT_Notification_TitleFontSize = 33,
        MT_Notification_TextFontSize = 34,
        MT_App_FontSize = 35,
    };

    // Opacities (opacity).
    enum Opacity {
        OP_Disabled = 0,
        OP_SecondaryText = 1,
    };

    // Minimum sizes (minimumSize).
    enum MinimumSize {
        MS_Button_Push = 0,
        MS_ComboBox_PopupOffset = 1,
    };

    // Margins (margins).
    enum Margins {
        MG_Notification_Placement = 0,
        MG_Notification_Content = 1,
        MG_Small = 2,
        MG_Button_Push_Border = 3,
        MG_Button_Push_Padding = 4,
        MG_Button_Flat_Padding = 5,
        MG_MenuItem_Padding = 6,
        MG_Input_Padding = 7,
    };

    // State-colour sets (stateColors).
    enum StateColors {
        SC_Flat_Background = 0,
        SC_ListItem_Background = 1,
        SC_Flat_Background_Alt = 2,
        SC_FlatButton_Text = 3,
        SC_Input_Background = 4,
        SC_Input_Border = 5,
        SC_Arrow = 6,
        SC_TitleBarButton_Background = 7,
        SC_TitleBarCloseButton_Background = 8,
        SC_TitleBarButton_Text = 9,
    };

    // Arrows (arrowParams).
    enum Arrow {
        AR_Down = 0,
        AR_Right = 1,
        AR_SpinBox_Up = 2,
        AR_SpinBox_Down = 3,
    };

    // Animation parameters (animationParams); all run from 0.0 to 1.0.
    enum Animation {
        AN_Disabled = 0,
        AN_Hovered = 1,
        AN_Pressed = 2,
        AN_Checked = 3,
        AN_BlockedOverlay = 4,
    };

    // Icon resource paths (iconPath).
    enum Icon {
        IC_None = 0,
        IC_CheckBox = 1,
        IC_Radio = 2,
        IC_LineEdit_Clear = 3,
        IC_Notification_Close = 4,
        IC_MessageBox_Error = 5,
        IC_MessageBox_Info = 6,
        IC_MessageBox_Question = 7,
        IC_MessageBox_Extra = 8,
        IC_TitleBar_Minimize = 9,
        IC_TitleBar_Maximize = 10,
        IC_TitleBar_Restore = 11,
        IC_TitleBar_Close = 12,
    };

    // Style types: one per framework widget kind. A negative type marks an unstyled object;
    // application kinds start at 1000.
    enum WidgetType {
        WT_Window_Main = 0,
        WT_Window_Dialog = 1,
        WT_Window_MessageBox = 2,
        WT_Window_PopupMenu = 3,
        WT_Window_PopupMenu_Wide = 4,
        WT_Window_ComboPopup = 5,
        WT_Window_Notification = 6,
        WT_Label_Default = 7,
        WT_Label_Error = 8,
        WT_Label_WordWrap = 9,
        WT_IconLabel_Default = 10,
        WT_Button_Push = 11,
        WT_Button_Flat = 12,
        WT_Button_CheckBox = 13,
        WT_Button_Radio = 14,
        WT_Button_MenuItem = 15,
        WT_Button_MenuItem_Submenu = 16,
        WT_Button_ComboBox = 17,
        WT_Button_ListItem = 18,
        WT_Button_Push_Alt1 = 19,
        WT_Button_Push_Alt2 = 20,
        WT_Button_TitleBar_Minimize = 21,
        WT_Button_TitleBar_Maximize = 22,
        WT_Button_TitleBar_Restore = 23,
        WT_Button_TitleBar_Close = 24,
        WT_Button_LineEdit = 25,
        WT_Label_Caption = 26,
        WT_Button_Tag = 27,
        WT_Input_Default = 28,
        WT_LineEdit_Default = 29,
        WT_LineEdit_Clearable = 30,
        WT_LineEdit_Password = 31,
        WT_LineEdit_PasswordUnfocused = 32,
        WT_PlainTextEdit_Default = 33,
        WT_PlainTextEdit_AutoHeight = 34,
        WT_SpinBox_Default = 35,
        WT_Slider_Default = 36,
        WT_Spare = 37,
        WT_ScrollArea_Default = 38,
        WT_ScrollBar_Default = 39,
        WT_Menu_Default = 40,
        WT_LinearShadow_Default = 41,
    };

    explicit OrbStyle(QObject *parent = nullptr);
    ~OrbStyle() override;

    // The key under which the theme is registered, selected and saved.
    virtual QString id() const;
    virtual QString name() const;
    virtual QString previewIconPath() const;
    virtual bool isDarkTheme() const;

    // Queries: an id outside the tables answers 0, 0.0, 0 x 0, zero margins, an invalid colour,
    // the set of one invalid colour, the default arrow, zero parameters or a null path.
    virtual int metric(int id) const;
    virtual double opacity(int id) const;
    virtual QSize minimumSize(int id) const;
    virtual OrbMargins margins(int id) const;
    virtual QColor color(int role) const;
    virtual OrbStateColors stateColors(int id) const;
    virtual OrbArrowParams arrowParams(int id) const;
    virtual OrbAnimationParams animationParams(int id) const;
    virtual QString iconPath(int id) const;

    // Apply operations: configure the given object for its style type.
    virtual void applyWindowStyle(QWidget *window, int type);
    virtual void applyFrameStyle(OrbFramePainter *painter, int type);
    virtual void applyLabelStyle(QLabel *label, int type);
    virtual void applyDelimiterStyle(OrbDelimiter *delimiter, int type);
    virtual void applyButtonStyle(OrbButtonPainter *painter, int type, const QString &iconName);
    virtual void applyInputFrameStyle(OrbFramePainter *painter, int type);
    virtual void applyLineEditStyle(OrbLineEdit *edit, int type);
    virtual void applyPlainTextEditStyle(QPlainTextEdit *edit, int type);
    virtual void applySpinBoxStyle(OrbSpinBoxPainter *painter, int type);
    virtual void applySliderStyle(OrbSlider *slider, int type);
    // No framework kind uses it.
    virtual void applySpareStyle(QObject *target, int type);
    virtual void applyScrollAreaStyle(QAbstractScrollArea *area, int type);
    virtual void applyScrollBarStyle(QScrollBar *bar, int type);
    virtual void applyMenuStyle(QWidget *menu, int type);
    virtual QString menuStyleSheet(int type) const;
    virtual void applyLinearShadowStyle(OrbLinearShadowWidget *widget, int type);

    // Text colour of the theme, and the same at the secondary-text alpha.
    QColor defaultTextColor() const;
    QColor defaultSecondTextColor() const;
    // Text colour of the opposite theme.
    QColor invertedTextColor() const;
    // A background that is invalid or fully transparent counts as the theme's own darkness.
    QColor textColorFor(const QColor &background) const;
    QColor hoverOverlay(const QColor &background = QColor()) const;
    QColor pressedOverlay(const QColor &background = QColor()) const;

private:
    bool isDarkBackground(const QColor &background) const;
};

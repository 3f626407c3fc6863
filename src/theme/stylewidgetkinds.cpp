// Style's frame, label, delimiter, input, slider, scroll area, edge shadow and window kinds, and
// the balloon outlines of its popups.
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QLabel>
#include <QScrollBar>

#include "painting/orbcolors.h"
#include "painting/orbframepainter.h"
#include "painting/orbgraphicsdropshadoweffect.h"
#include "painting/orbspinboxpainter.h"
#include "theme/overlayscrollbars.h"
#include "theme/style.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbabstractscrollareashadows.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orblineedit.h"
#include "widgets/orbscrollarea.h"
#include "widgets/orbslider.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

namespace {

// The family passed to every OrbUtils::applyFont call below, for plain labels and for the titles
// of main windows and dialogs alike.
const QString fontFamily = QStringLiteral("Segoe UI");

// Keeps a dialog's close button in the title bar's top right corner, one button width in from
// the window's right edge and top, as the window is resized.
class CloseButtonPlacer : public QObject
{
public:
    // The placer is parented to the button, so Qt deletes it together with the button; the window
    // only sees it as an event filter. Placing once here puts the button in its corner before the
    // first resize arrives.
    CloseButtonPlacer(QWidget *window, QWidget *button)
        : QObject(button)
        , m_window(window)
        , m_button(button)
    {
        // The filter watches the window rather than the button, because the corner moves when the
        // window is resized.
        window->installEventFilter(this);
        place();
    }

    // Always returns false, so the resize still reaches the window; the filter only reacts to it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    // The button's own width serves as both margins: for a 24-wide button on a 480-wide window, x
    // is 480 - 48 = 432 and y is 24, which leaves a 24 gap to the right edge.
    void place()
    {
        const int width = m_button->width();
        m_button->move(m_window->width() - 2 * width, width);
    }

    QWidget *m_window;
    QWidget *m_button;
};

// Takes the widget out of the layout or any layout nested in it.
bool takeOutOfLayout(QLayout *layout, QWidget *widget)
{
    // An item that is not a layout gives a null item->layout(), and this check is what ends the
    // recursion there.
    if (!layout)
        return false;
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (item->widget() == widget) {
            // takeAt hands the layout item to the caller; deleting it frees only that wrapper
            // item, and the widget keeps its current parent.
            delete layout->takeAt(index);
            return true;
        }
        // The search goes depth first into nested layouts and stops at the first match, so only
        // one item for the widget is removed.
        if (takeOutOfLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// A message box shows its icon where a dialog has its title: the title bar stays hidden while the
// icon shows, and the close button lives on the box itself so it stays in the corner either way.
void setUpMessageBox(OrbMessageBox *box, OrbTitleBar *titleBar)
{
    // Without a title bar, only the message spacing and content margins below are applied.
    if (titleBar) {
        titleBar->hide();
        OrbButton *close = titleBar->button(OrbTitleBar::Close);
        // Reparenting only when the button is not already on the box lets this run again on the
        // same box without moving it twice.
        if (close && close->parentWidget() != box) {
            close->setParent(box);
            close->show();
        }
        // Raising on every call keeps the close button above whatever siblings the box has at that
        // point.
        if (close)
            close->raise();
        // The property marks an icon that is already connected, so a second call on the same box
        // adds no second connection.
        static const char followedKey[] = "titleBarFollowsIcon";
        QWidget *icon = box->findChild<QWidget *>(QStringLiteral("OrbIcon"));
        if (icon && !icon->property(followedKey).toBool()) {
            icon->setProperty(followedKey, true);
            // On every showed signal, the title bar is made visible only when the icon is hidden.
            // The icon is the connection's context, so the connection ends when the icon is
            // destroyed.
            QObject::connect(box, &OrbWidget::showed, icon,
                             [titleBar, icon] { titleBar->setVisible(icon->isHidden()); });
        }
    }
    box->setMessageSpacing(24);
    QWidget *content = box->contentWidget();
    // A content widget without a layout gets an empty vertical layout with no spacing, so the
    // margins set next have a layout to apply to.
    if (!content->layout()) {
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    content->layout()->setContentsMargins(24, 24, 24, 19);
}

// The balloon outline with its arrow tip at x0 from the left of the area to fill.
QPainterPath balloon(const OrbWindowFrame *frame, const QSizeF &size, double scale,
                     double tipFromLeft)
{
    // With no frame, the border and radius are both 0, and the result is a square-cornered body
    // with the tip.
    const double b = frame ? frame->effectiveBorderWidth() : 0;
    const double r = frame ? frame->cornerRadii().left() : 0;
    // h insets the whole path by half the scaled border width. rr, aw and ah are scaled the same
    // way, so the arrow is 12 units wide at its base and 6 tall before scaling.
    const double h = b * scale / 2;
    const double rr = r * scale;
    const double aw = 6 * scale;
    const double ah = 6 * scale;
    // The body's top edge is lowered by the arrow height, so the tip itself touches y = h.
    const double top = h + ah;
    const double right = size.width() - b * scale + h;
    // The bottom edge also gives up ah, which keeps the body symmetric. The vertical flip in
    // dropDownBalloon then maps the body onto the same band and moves the tip into the bottom
    // margin. Example: width 100, height 50, border 1, scale 2 gives h 1, right 99 and bottom 50 -
    // 2 - 12 + 1 = 37.
    const double bottom = size.height() - b * scale - ah + h;
    // tipFromLeft is measured from the inset left edge h, not from 0.
    const double x0 = h + tipFromLeft;

    // The outline starts just after the top-left corner and runs clockwise: along the top edge
    // with the arrow notch, then around the right, bottom and left corners. Each arcTo sweeps -90
    // degrees.
    QPainterPath path(QPointF(h + rr, top));
    path.lineTo(x0 - aw, top);
    path.lineTo(x0, top - ah);
    path.lineTo(x0 + aw, top);
    path.lineTo(right - rr, top);
    path.arcTo(QRectF(right - 2 * rr, top, 2 * rr, 2 * rr), 90, -90);
    path.lineTo(right, bottom - rr);
    path.arcTo(QRectF(right - 2 * rr, bottom - 2 * rr, 2 * rr, 2 * rr), 0, -90);
    path.lineTo(h + rr, bottom);
    path.arcTo(QRectF(h, bottom - 2 * rr, 2 * rr, 2 * rr), -90, -90);
    path.lineTo(h, top + rr);
    path.arcTo(QRectF(h, top, 2 * rr, 2 * rr), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

// The tip is centred: for a size 120 wide, it sits at x = h + 60.
QPainterPath Style::tooltipBalloon(const OrbWindowFrame *frame, const QSizeF &size, double scale)
{
    // The size is already in the units of the scale (device pixels for the custom shadow), so
    // the centre is half of it, not half of it scaled again.
    return balloon(frame, size, scale, size.width() / 2);
}

// The tip sits a fixed 20 units in from the left, scaled, whatever the width; at scale 2 that is
// 40 in from the inset edge.
QPainterPath Style::errorTipBalloon(const OrbWindowFrame *frame, const QSizeF &size, double scale)
{
    return balloon(frame, size, scale, 20 * scale);
}

// The tip is aimed at the horizontal centre of the popup's parent widget. It falls back to the
// middle of the size when the frame, its grandparent or that parent is missing.
QPainterPath Style::dropDownBalloon(const OrbWindowFrame *frame, const QSizeF &size, double scale)
{
    // The frame belongs to the native utilities of the popup, whose parent widget is the anchor.
    QWidget *popup =
            frame && frame->parent() ? qobject_cast<QWidget *>(frame->parent()->parent()) : nullptr;
    QWidget *anchor = popup ? popup->parentWidget() : nullptr;
    // Example: an anchor at global x 300 that is 100 wide has its centre at 350. A popup at x 320
    // puts the tip 30 in, which becomes 45 at scale 1.5.
    const double tip = anchor ? (anchor->mapToGlobal(QPoint(0, 0)).x() + anchor->width() / 2.0 -
                                 popup->pos().x()) *
                                        scale
                              : size.width() / 2;
    QPainterPath path = balloon(frame, size, scale, tip);
    // When the first part of attachedEdge() is the top edge, the path is mirrored top to bottom (y
    // becomes height - y), so the tip ends up on the bottom edge.
    if (frame && frame->attachedEdge().first == Qt::TopEdge)
        path = QTransform(1, 0, 0, -1, 0, size.height()).map(path);
    return path;
}

void Style::applyFrameStyle(OrbFramePainter *painter, int type)
{
    // A null painter is ignored, and the base style is not consulted either.
    if (!painter)
        return;
    switch (type) {
    case WT_Frame_Bar:
        painter->setBorderColors(OrbStateColors(color(CL_Delimiter)));
        break;
    case WT_Frame_HotKeyInput:
        applyFrameStyle(painter, WT_Frame_Bar);
        painter->setBorderWidths(OrbMargins(1));
        painter->setCornerRadii(OrbMargins(4));
        painter->setBorderColors(stateColors(SC_Input_Border));
        // The 40 height cap is applied only when the painter has a widget to cap.
        if (painter->widget())
            painter->widget()->setMaximumHeight(40);
        break;
    case WT_Frame_PageArea:
        // A page area is a bar frame with the canvas base colour filled in behind it.
        applyFrameStyle(painter, WT_Frame_Bar);
        painter->setBackgroundColors(OrbStateColors(color(CL_Canvas_Base)));
        break;
    case WT_Frame_Accent:
    case WT_Frame_Marked:
        // Accent and Marked share the 1-wide border and 4 radius; only their fill and border
        // colours differ.
        painter->setBackgroundColors(
                OrbStateColors(type == WT_Frame_Accent ? color(CL_Accent_Hover) : hoverOverlay()));
        painter->setBorderWidths(OrbMargins(1));
        painter->setBorderColors(OrbStateColors(type == WT_Frame_Accent ? color(CL_Accent_Pressed)
                                                                        : QColor(Qt::green)));
        painter->setCornerRadii(OrbMargins(4));
        break;
    default:
        OrbStyle::applyFrameStyle(painter, type);
        break;
    }
}

void Style::applyLabelStyle(QLabel *label, int type)
{
    if (!label)
        return;
    // Word-wrapping labels keep the base style and only change alignment to centred at the top.
    // This returns early, so the font and palette below are skipped.
    if (type == WT_Label_WordWrap) {
        OrbStyle::applyLabelStyle(label, type);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return;
    }
    struct Look
    {
        int pixelSize;
        int weight;
        // A colour role, or -1 for the theme's text colour and -2 for the inverted one.
        int role;
    };
    // The table maps label types to a pixel size, weight and colour role; it is built once, on
    // first use.
    static const QHash<int, Look> looks = {
            {1073, {16, QFont::Bold, -1}},
            {1074, {16, QFont::Normal, -1}},
            {1075, {20, QFont::Normal, -1}},
            {1076, {16, QFont::Normal, CL_Icon_Hover}},
            {1077, {16, QFont::Normal, CL_Icon_Pressed}},
            {1078, {20, QFont::Normal, CL_Icon_Pressed}},
            {1079, {14, QFont::Normal, -1}},
            {1080, {14, QFont::Normal, -1}},
            {1081, {14, QFont::Normal, CL_Accent_Green}},
            {1082, {14, QFont::Normal, CL_Icon_Hover}},
            {1083, {14, QFont::Normal, CL_Icon_Pressed}},
            {1084, {12, QFont::Normal, -1}},
            {1085, {12, QFont::Normal, -2}},
            {1086, {12, QFont::Normal, CL_Icon_Hover}},
            {1087, {12, QFont::Normal, CL_Icon_Pressed}},
    };
    QColor foreground;
    int pixelSize = 14;
    int weight = QFont::Normal;
    // Shadowed labels keep the default 14 size and normal weight; they differ only in their white
    // text and the drop shadow.
    if (type == WT_Label_Shadowed) {
        foreground = Qt::white;
        // Always a fresh shadow: the label's own effect would not take the theme's colour.
        delete label->graphicsEffect();
        auto *shadow = new OrbGraphicsDropShadowEffect(label);
        shadow->setColor(color(CL_Window_Shadow));
        shadow->setOffset(QPointF(0, 1));
        shadow->setBlurRadius(8);
    } else if (looks.contains(type)) {
        // Example: type 1085 gives 12 px, normal weight and the inverted text colour, while 1081
        // takes its colour from CL_Accent_Green.
        const Look look = looks.value(type);
        pixelSize = look.pixelSize;
        weight = look.weight;
        foreground = look.role == -1   ? defaultTextColor()
                     : look.role == -2 ? invertedTextColor()
                                       : color(look.role);
        // Only 1080 turns on word wrap; otherwise it looks the same as 1079.
        if (type == 1080)
            label->setWordWrap(true);
    } else {
        // Unknown types go to the base style and return before the font and palette lines, so the
        // base style's choices are not overwritten.
        OrbStyle::applyLabelStyle(label, type);
        return;
    }
    OrbUtils::applyFont(label, pixelSize, weight, fontFamily);
    setPaletteColor(label, QPalette::WindowText, foreground);
}

void Style::applyDelimiterStyle(OrbDelimiter *delimiter, int type)
{
    if (!delimiter)
        return;
    switch (type) {
    // The default delimiter is a 1-thick line, inset at both ends by the dialog border width.
    case WT_Delimiter_Default:
        delimiter->setColor(color(CL_Delimiter));
        delimiter->setThickness(1);
        delimiter->setStartMargin(metric(MT_Dialog_BorderWidth));
        delimiter->setEndMargin(metric(MT_Dialog_BorderWidth));
        break;
    // The main menu and canvas delimiters use the same light grey. The main menu one is thicker,
    // offset and inset 12 at each end.
    case WT_Delimiter_MainMenu:
        delimiter->setColor(QColor(243, 243, 243));
        delimiter->setThickness(9);
        delimiter->setLineOffset(4);
        delimiter->setStartMargin(12);
        delimiter->setEndMargin(12);
        break;
    case WT_Delimiter_CanvasControl:
        delimiter->setColor(QColor(243, 243, 243));
        delimiter->setThickness(1);
        break;
    default:
        OrbStyle::applyDelimiterStyle(delimiter, type);
        break;
    }
}

void Style::applyLineEditStyle(OrbLineEdit *edit, int type)
{
    if (!edit)
        return;
    // Only the two search types are handled here; every other type goes to the base style
    // unchanged.
    if (type != WT_LineEdit_FontSearch && type != WT_LineEdit_LibrarySearch) {
        OrbStyle::applyLineEditStyle(edit, type);
        return;
    }
    // The clearable base style is applied first, and the setters after it override its icon,
    // borders and margins. Reversing that order would lose them.
    OrbStyle::applyLineEditStyle(edit, WT_LineEdit_Clearable);
    edit->setIcon(QStringLiteral(":/svg/search.svg"));
    edit->setIconColors(OrbStateColors(color(CL_Icon_Pressed)));
    edit->setIconMargins(QMargins(6, 0, 0, 0));
    // A font search is drawn as an underline only: square corners and a single bottom border. A
    // library search keeps the base borders and gets a fixed 200 width instead.
    if (type == WT_LineEdit_FontSearch) {
        edit->setCornerRadii(OrbMargins(0));
        edit->setBorderWidths(OrbMargins(0, 0, 0, 1));
        edit->setBorderColors(OrbStateColors(color(CL_Control_Border)));
    } else {
        edit->setFixedWidth(200);
    }
    edit->setMargins(OrbMargins(1, 0, 1, 0));
}

void Style::applySpinBoxStyle(OrbSpinBoxPainter *painter, int type)
{
    auto *spinBox = painter ? qobject_cast<QAbstractSpinBox *>(painter->widget()) : nullptr;
    // The range check treats every id from WT_SpinBox_Integer to WT_SpinBox_ColorDialog as handled
    // here. Any other id, or a painter whose widget is not a QAbstractSpinBox, gets the base
    // style.
    if (!spinBox || type < WT_SpinBox_Integer || type > WT_SpinBox_ColorDialog) {
        OrbStyle::applySpinBoxStyle(painter, type);
        return;
    }
    // Every handled type starts from the default spin box look with its step buttons removed, then
    // changes alignment, padding and size.
    OrbStyle::applySpinBoxStyle(painter, WT_SpinBox_Default);
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    switch (type) {
    case WT_SpinBox_Integer: {
        spinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        painter->setPadding(OrbMargins(0, 0, 2, 0));
        const OrbMargins borders = painter->borderWidths();
        // The width fits the text "000%" plus 16 and both side borders: a 30 advance with borders
        // of 1 gives a spin box of 48 by 26.
        const int width = spinBox->fontMetrics().horizontalAdvance(QStringLiteral("000%")) + 16 +
                          borders.left() + borders.right();
        spinBox->setFixedSize(width, 26);
        break;
    }
    // The tool panel box gets no fixed size, and it takes focus only from a click, not from Tab.
    case WT_SpinBox_ToolPanel:
        painter->setPadding(margins(MG_Input_Padding));
        spinBox->setAlignment(Qt::AlignCenter);
        spinBox->setFocusPolicy(Qt::ClickFocus);
        break;
    default:
        painter->setPadding(margins(MG_Input_Padding));
        spinBox->setAlignment(Qt::AlignLeft);
        spinBox->setFixedHeight(26);
        break;
    }
}

void Style::applySliderStyle(OrbSlider *slider, int type)
{
    OrbButton *handle = slider ? slider->positionHandle() : nullptr;
    // Only these four types, on a slider that has a position handle, are styled here.
    if (!handle || (type != WT_Slider_Default && type != WT_Slider_Color &&
                    type != WT_Slider_FilterStrength && type != WT_Slider_CanvasControl)) {
        OrbStyle::applySliderStyle(slider, type);
        return;
    }
    const QColor light(224, 224, 224);
    int handleSize = 18;
    int handleRadius = 9;
    switch (type) {
    case WT_Slider_Default:
        slider->setGrooveColors(color(CL_Control_Base), color(CL_Outline));
        slider->setTickColor(color(CL_Control_Border));
        break;
    case WT_Slider_FilterStrength:
        slider->setGrooveColors(colorWithAlpha(light, 0.5), Qt::white);
        slider->setTickColor(light);
        break;
    case WT_Slider_CanvasControl:
        slider->setFixedSize(120, 32);
        slider->setGrooveColors(light, QColor(161, 161, 161));
        slider->setTickColor(light);
        setPaletteColor(slider, QPalette::Window, Qt::white);
        slider->setAutoFillBackground(true);
        handleSize = 20;
        handleRadius = 10;
        break;
    // After the filter above, the only type that reaches this branch is WT_Slider_Color.
    default:
        // The colour slider's groove is drawn by its owner; only its ring of a handle is ours.
        handleSize = 16;
        handleRadius = 8;
        handle->setBackgroundColors(OrbStateColors(QColor(Qt::transparent)));
        handle->setBorderColors(OrbStateColors(QColor(Qt::white)));
        handle->setBorderWidths(OrbMargins(2));
        break;
    }
    // Every slider except the colour one gets the groove geometry, 4 margins and a white handle.
    // The colour slider keeps the transparent fill set in its branch.
    if (type != WT_Slider_Color) {
        slider->setGrooveGeometry(6, 3);
        slider->setContentsMargins(4, 4, 4, 4);
        handle->setBackgroundColors(OrbStateColors(QColor(Qt::white)));
    }
    // The radius is always half the size, which makes the handle a circle: 18/9, 20/10 or 16/8.
    handle->setCornerRadii(OrbMargins(handleRadius));
    handle->setFixedSize(handleSize, handleSize);
    applyShadow(handle, CL_PopupMenu_Shadow, 0, 0, 8);
}

void Style::applyScrollAreaStyle(QAbstractScrollArea *area, int type)
{
    if (!area || type != WT_ScrollArea_Default) {
        OrbStyle::applyScrollAreaStyle(area, type);
        return;
    }
    // Horizontal scrolling is both hidden and disabled, so the default area only scrolls
    // vertically.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setEnabled(false);
    if (auto *scrollArea = qobject_cast<OrbScrollArea *>(area)) {
        OrbAbstractScrollAreaShadows *shadows = scrollArea->shadows();
        // Top and bottom shadows are added only when no edges are set yet, so edges a caller has
        // already chosen are kept.
        if (shadows && shadows->shadowEdges() == 0)
            shadows->setShadowEdges(Qt::TopEdge | Qt::BottomEdge, WT_LinearShadow_Default,
                                    Qt::TopEdge | Qt::BottomEdge);
    }
    installOverlayScrollBars(WT_ScrollArea_Default, area, 0);
}

void Style::applyLinearShadowStyle(OrbLinearShadowWidget *widget, int type)
{
    if (!widget || type != WT_LinearShadow_Default) {
        OrbStyle::applyLinearShadowStyle(widget, type);
        return;
    }
    // The shadow depth comes from the window shadow metric and the colour from the edge shadow
    // role.
    widget->setShadowSize(metric(MT_Window_ShadowSize));
    widget->setColor(color(CL_Edge_Shadow));
}

void Style::applyWindowStyle(QWidget *window, int type)
{
    OrbWindowFrame *frame = OrbWindow::windowFrame(window);
    auto *orbWindow = qobject_cast<OrbWindow *>(window);
    OrbTitleBar *titleBar = orbWindow ? orbWindow->titleBar() : nullptr;
    // A widget without a window frame gets the base style only, before any of the lambdas below
    // are built.
    if (!frame) {
        OrbStyle::applyWindowStyle(window, type);
        return;
    }
    const auto setRadii = [frame](int radius) {
        frame->setCornerRadii(radius, radius, radius, radius);
    };
    const auto setShadow = [&](int role, int size, int offset) {
        frame->setShadowColor(color(role));
        frame->setShadowSize(metric(size));
        frame->setShadowOffset(metric(offset));
    };
    // A negative background means a fixed light grey with the border left as it is; only the pill
    // uses that. Every call sets the dialog shadow.
    const auto setDialogLook = [&](int background) {
        frame->setBackground(QBrush(background >= 0 ? color(background) : QColor(243, 243, 243)));
        if (background >= 0) {
            frame->setBorderColor(color(CL_Dialog_Border));
            frame->setBorderWidth(metric(MT_Dialog_BorderWidth));
        }
        setShadow(CL_Dialog_Shadow, MT_Dialog_ShadowSize, MT_Dialog_ShadowOffset);
    };

    switch (type) {
    case WT_Window_Main:
        // The main window keeps the base style and then gets a 40-high bar-framed title bar with a
        // bottom border, the app icon and a left-aligned title.
        OrbStyle::applyWindowStyle(window, type);
        if (titleBar) {
            titleBar->setFixedHeight(40);
            titleBar->setStyleType(WT_Frame_Bar);
            titleBar->setBorderWidths(OrbMargins(0, 0, 0, 1));
            orbWindow->setTitleIcon(QStringLiteral(":/appicon.svg"));
            titleBar->appIcon()->setContentsMargins(10, 0, 6, 0);
            titleBar->titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            OrbUtils::applyFont(titleBar->titleLabel(), 14, QFont::Normal, fontFamily);
        }
        break;
    case WT_Window_Dialog:
    case WT_Window_MessageBox:
    case WT_Window_Notification:
        // A notification is styled by the base as a dialog. It then differs by its 144-high title
        // bar, its hidden title and its centred, expanding app icon.
        OrbStyle::applyWindowStyle(window,
                                   type == WT_Window_Notification ? WT_Window_Dialog : type);
        if (orbWindow && orbWindow->centralWidget())
            orbWindow->centralWidget()->setMinimumWidth(480);
        if (titleBar) {
            titleBar->setFixedHeight(type == WT_Window_Notification ? 144 : 56);
            QLabel *title = titleBar->titleLabel();
            title->setAlignment(type == WT_Window_Notification ? Qt::AlignLeft : Qt::AlignCenter);
            title->setContentsMargins(0, 12, 0, 0);
            OrbUtils::applyFont(title, 16, QFont::Medium, fontFamily);
            OrbButton *close = titleBar->button(OrbTitleBar::Close);
            // The style type check makes a repeated call skip the reparenting and leaves the
            // single placer already made.
            if (close && close->styleType() != WT_Button_SmallClose) {
                close->setStyleType(WT_Button_SmallClose);
                // The close button leaves the title bar's layout so the layout no longer places
                // it; the placer keeps it in the corner instead.
                takeOutOfLayout(titleBar->layout(), close);
                close->setParent(titleBar);
                close->show();
                new CloseButtonPlacer(window, close);
            }
            if (type == WT_Window_Notification) {
                title->hide();
                titleBar->appIcon()->setSizePolicy(QSizePolicy::MinimumExpanding,
                                                   QSizePolicy::MinimumExpanding);
                titleBar->appIcon()->setAlignment(Qt::AlignCenter);
            }
        }
        if (auto *dialog = qobject_cast<OrbDialog *>(window)) {
            if (QBoxLayout *footer = dialog->footerLayout()) {
                footer->setContentsMargins(32, 16, 32, 24);
                footer->setSpacing(8);
                // A spacer in the footer's first slot is removed, so the items after it start at
                // the 32 left margin.
                if (footer->count() > 0 && footer->itemAt(0)->spacerItem())
                    delete footer->takeAt(0);
            }
        }
        if (type == WT_Window_MessageBox) {
            if (auto *box = qobject_cast<OrbMessageBox *>(window))
                setUpMessageBox(box, titleBar);
        }
        break;
    case WT_Window_PopupMenu:
    case WT_Window_ComboPopup:
    case WT_Window_FontMenu: {
        // All three menu types are styled by the base as a popup menu. The popup radius then
        // serves as both the vertical inset and the corner radius.
        OrbStyle::applyWindowStyle(window, WT_Window_PopupMenu);
        frame->setBackground(QBrush(color(CL_Control_Base)));
        const int inset = metric(MT_Popup_Radius);
        // The font menu has no top inset, only the bottom one.
        window->setContentsMargins(0, type == WT_Window_FontMenu ? 0 : inset, 0, inset);
        setRadii(inset);
        if (type == WT_Window_FontMenu && orbWindow && orbWindow->centralWidget())
            orbWindow->centralWidget()->setFixedWidth(400);
        break;
    }
    case WT_Window_DropDown:
    case WT_Window_Tooltip:
    case WT_Window_ErrorTip:
        // A drop-down's balloon aims at its anchor. Tooltips and error tips use fixed tip
        // positions, their own background colours and a minimum size of 48 by 24.
        if (type == WT_Window_DropDown) {
            window->setContentsMargins(0, 14, 0, 14);
            frame->setBackground(QBrush(Qt::white));
            setRadii(metric(MT_Popup_Radius));
            frame->setShapeProvider(&Style::dropDownBalloon);
        } else {
            window->setContentsMargins(8, 10, 8, 12);
            window->setMinimumSize(48, 24);
            frame->setBackground(
                    QBrush(color(type == WT_Window_Tooltip ? CL_Tip_Base : CL_Error_Base)));
            setRadii(metric(MT_Input_Radius));
            frame->setShapeProvider(type == WT_Window_Tooltip ? &Style::tooltipBalloon
                                                              : &Style::errorTipBalloon);
        }
        // All three balloon windows share the popup menu shadow.
        setShadow(CL_PopupMenu_Shadow, MT_PopupMenu_ShadowSize, MT_PopupMenu_ShadowOffset);
        break;
    case WT_Window_ColorDialog:
        // The colour dialog has a compact 24-high title bar with 16 side margins, a left-aligned
        // title and a small close button.
        window->setMinimumWidth(292);
        window->setContentsMargins(0, 14, 0, 0);
        setRadii(10);
        setDialogLook(CL_Dialog_Base);
        if (titleBar) {
            titleBar->titleLayout()->setContentsMargins(16, 0, 16, 0);
            titleBar->setFixedHeight(24);
            titleBar->titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (OrbButton *close = titleBar->button(OrbTitleBar::Close))
                close->setStyleType(WT_Button_SmallClose);
        }
        break;
    case WT_Window_Round:
        // Round windows are 176 square with a radius of 88, half the side, so they are drawn as
        // circles.
        window->setFixedSize(176, 176);
        setRadii(88);
        setDialogLook(CL_Dialog_Base);
        break;
    case WT_Window_Pill:
        // A pill is 32 high with a radius of 16, so both ends are semicircles.
        window->setFixedHeight(32);
        setRadii(16);
        setDialogLook(-1);
        break;
    default:
        OrbStyle::applyWindowStyle(window, type);
        break;
    }
}

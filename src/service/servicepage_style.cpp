/*
 * Fills one theme's page of the service window with samples: text colour swatches, fill colour
 * rows, and rows of push buttons, tool buttons and a slider in that theme's widget styles. The
 * three add methods override hooks of OrbServicePage_Style, building rows through its form() and
 * label and button factories. Each theme colour is read through the page's style, and a missing
 * style gives invalid colours instead of a crash.
 */
#include "service/servicepage_style.h"

#include <QFormLayout>
#include <QGridLayout>

#include "layouts/orbflowlayout.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

// A role's display name paired with its Style colour role, so one loop both reads and labels each
// colour.
struct StyleRole
{
    const char *name;
    int role;
};

// A button sample with its style type plus text or an icon resource path. The samples below fill
// only one of the two.
struct StyleSample
{
    int styleType;
    const char *text;
    const char *icon;
};

} // namespace

ServicePage_Style::ServicePage_Style(OrbStyle *style, QWidget *parent)
    : OrbServicePage_Style(style, parent)
{}

ServicePage_Style::~ServicePage_Style() = default;

// Returns an invalid QColor when the page has no style.
QColor ServicePage_Style::roleColor(int role) const
{
    return style() ? style()->color(role) : QColor();
}

void ServicePage_Style::addSpacer()
{
    // A fixed 8-pixel vertical gap that separates groups in the form.
    form()->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

void ServicePage_Style::addTextColors()
{
    const StyleRole textRoles[] = {
            {"CL_Text_Dark", Style::CL_Text_Dark}, {"CL_Text_Light", Style::CL_Text_Light},
            {"CL_Text_Link", Style::CL_Text_Link}, {"CL_Text_Error", Style::CL_Text_Error},
            {"CL_Accent", Style::CL_Accent},
    };
    auto *colors = new OrbFlowLayout(nullptr, QMargins());
    for (const StyleRole &role : textRoles)
        colors->addWidget(colorLabel(QString::fromLatin1(role.name), roleColor(role.role)));
    // An unnamed swatch with a fixed colour that does not follow the theme.
    colors->addWidget(colorLabel(QString(), QColor(0x10, 0xC3, 0x58)));
    form()->addRow(titleLabel(QStringLiteral("Text colors:")), colors);
    addSpacer();

    // Both defaults fall back to invalid colours when there is no style.
    const QColor text = style() ? style()->defaultTextColor() : QColor();
    const QColor secondText = style() ? style()->defaultSecondTextColor() : QColor();
    // The left cell names the call and the right cell shows its colour, with a note on where that
    // colour comes from.
    form()->addRow(textLabel(QStringLiteral("orbStyle->defaultTextColor()"), QColor()),
                   colorLabel(QStringLiteral("Depends on style->isDarkTheme(): CL_Text_Light or "
                                             "CL_Text_Dark"),
                              text));
    form()->addRow(textLabel(QStringLiteral("orbStyle->defaultSecondTextColor()"), QColor()),
                   colorLabel(QStringLiteral("Semitransparent DefaultTextColor"), secondText));
    addSpacer();
}

void ServicePage_Style::addFillColors()
{
    auto *grid = new QGridLayout;
    // The window base is shown as transparent rather than read from the style.
    addColorRow(grid, QStringLiteral("CL_Window_Base"), Qt::transparent);
    const StyleRole fillRoles[] = {
            {"CL_Dialog_Base", Style::CL_Dialog_Base},
            {"CL_PopupMenu_Base", Style::CL_PopupMenu_Base},
            {"CL_Button_Push_Base", Style::CL_Button_Push_Base},
            {"CL_Accent", Style::CL_Accent},
    };
    for (const StyleRole &role : fillRoles)
        addColorRow(grid, QString::fromLatin1(role.name), roleColor(role.role));
    form()->addRow(titleLabel(QStringLiteral("Fill colors:")), grid);
    addSpacer();
}

void ServicePage_Style::addWidgets()
{
    // Each call adds one titled, wrapping row of buttons, followed by a spacer.
    auto addButtons = [this](const char *title, std::initializer_list<StyleSample> buttons) {
        auto *row = new OrbFlowLayout(nullptr, QMargins());
        for (const StyleSample &button : buttons)
            row->addWidget(sampleButton(button.styleType, QString::fromLatin1(button.text),
                                        QString::fromLatin1(button.icon)));
        form()->addRow(titleLabel(QString::fromLatin1(title)), row);
        addSpacer();
    };
    addButtons("Base push buttons:",
               {{Style::WT_Button_Push_Gray_Filled, "WT_Button_Push_Gray_Filled", ""},
                {Style::WT_Button_Push_Green_Outline, "WT_Button_Push_Green_Outline", ""},
                {Style::WT_Button_Push_Gray_Outline, "WT_Button_Push_Gray_Outline", ""}});
    addButtons("Custom push buttons:",
               {{Style::WT_Button_Push_Gray_Outline_28px, "WT_Button_Push_Gray_Outline_28px", ""},
                {Style::WT_Button_Push_Green_Filled_28px, "WT_Button_Push_Green_Filled_28px", ""},
                {Style::WT_Button_Push_Gray_Filled_48px, "WT_Button_Push_Gray_Filled_48px", ""},
                {Style::WT_Button_Push_FileMenu, "WT_Button_Push_FileMenu", ""},
                {Style::WT_Button_Push_FileMenuItem, "WT_Button_Push_FileMenuItem", ""},
                {Style::WT_Button_FolderSelector, "WT_Button_FolderSelector", ""}});
    addButtons("Tool buttons:", {{Style::WT_Button_Tool, "", ":/svg/undo.svg"},
                                 {Style::WT_Button_Tool_Round, "", ":/svg/colorpicker.svg"},
                                 {Style::WT_Button_Color, "", ":/svg/color.svg"},
                                 {Style::WT_Button_ColorSwatch, "", ":/svg/color.svg"},
                                 {Style::WT_Button_ColorWithArrow, "", ":/svg/notcolor.svg"}});

    // The style is applied only when one exists. The value is set to half the maximum so both
    // parts of the track show. As the last row, it gets no spacer.
    auto *slider = new OrbSlider(Style::WT_Slider_Default, Qt::Horizontal, nullptr, true);
    if (style())
        style()->applySliderStyle(slider, Style::WT_Slider_Default);
    slider->setFixedWidth(160);
    slider->setValue(slider->maximum() / 2);
    form()->addRow(titleLabel(QStringLiteral("WT_Slider_Default:")), slider);
}

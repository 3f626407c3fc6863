/*
 * Builds the retouching panel: a title above a scroll area that holds two expandable brush boxes,
 * each with thickness, softness and intensity selectors, and then three push buttons below a
 * delimiter. The constructor connects nothing; it only lays out these widgets and sets their texts
 * through retranslate.
 */
#include "toolpanels/retouchtool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/expandablebox.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

RetouchTool::RetouchTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Retouching, parent)
    , m_titleLabel(titleLabel(this))
    , m_wrinkle(createBox(QStringLiteral(":/svg/retouchingtool/wrinkle_removal.svg")))
    , m_skin(createBox(QStringLiteral(":/svg/retouchingtool/blur.svg")))
    , m_redEyeButton(createButton(QStringLiteral(":/svg/retouchingtool/show.svg")))
    , m_teethButton(createButton(QStringLiteral(":/svg/retouchingtool/teeth.svg")))
    , m_shineButton(createButton(QStringLiteral(":/svg/retouchingtool/shine.svg")))
{
    setObjectName(QStringLiteral("RetouchTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    layout->addWidget(scroll);

    // The boxes and buttons go into the scroll area's content, so only the title stays outside the
    // scrolling part.
    QVBoxLayout *content = scrollContent(scroll, QMargins(), 16);
    content->addLayout(row(m_wrinkle.box, sideMargins()));
    content->addLayout(row(m_skin.box, sideMargins()));
    content->addWidget(delimiter());
    // Each button gets its own row with the usual side margins.
    for (OrbButton *button : {m_redEyeButton, m_teethButton, m_shineButton})
        content->addLayout(row(button, sideMargins()));
    content->addStretch();
    retranslate();
}

RetouchTool::BrushBox RetouchTool::createBox(const QString &iconName)
{
    // The three selectors are created without a parent and handed to the box through addWidget.
    BrushBox brush{new ExpandableBox(this), new IntSelector, new IntSelector, new IntSelector};
    brush.box->setIcon(iconName);
    brush.box->setContentMargins(QMargins(12, 16, 12, 16));
    // Selectors are added in the order thickness, softness, intensity, which is the order they
    // appear in the box.
    for (IntSelector *selector : {brush.thickness, brush.softness, brush.intensity}) {
        selector->setCenteredMode(1);
        brush.box->addWidget(selector);
    }
    return brush;
}

OrbButton *RetouchTool::createButton(const QString &iconName)
{
    auto *button = new OrbButton(Style::WT_Button_Push_Gray_Filled_48px, this);
    button->setIcon(iconName);
    button->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    button->setSpacing(12);
    return button;
}

// Both boxes share the same three selector titles; only the box title differs.
void RetouchTool::retranslateBox(const BrushBox &box, const QString &title)
{
    box.box->setTitle(title);
    box.thickness->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Retouch", "Brush thickness"));
    box.softness->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Retouch", "Brush softness"));
    box.intensity->setTitle(QCoreApplication::translate("MainWindow_Tool_Retouch", "Intensity"));
}

void RetouchTool::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Retouch", "Retouching"));
    retranslateBox(m_wrinkle,
                   QCoreApplication::translate("MainWindow_Tool_Retouch", "Wrinkle removal"));
    retranslateBox(m_skin,
                   QCoreApplication::translate("MainWindow_Tool_Retouch", "Skin smoothing"));
    m_redEyeButton->setText(
            QCoreApplication::translate("MainWindow_Tool_Retouch", "Red eye removal"));
    m_teethButton->setText(
            QCoreApplication::translate("MainWindow_Tool_Retouch", "Teeth whitening"));
    m_shineButton->setText(QCoreApplication::translate("MainWindow_Tool_Retouch", "Shine removal"));
}

QString RetouchTool::title() const
{
    // Returns the label's current text, so it follows the last retranslate.
    return m_titleLabel->text();
}

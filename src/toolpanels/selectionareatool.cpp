/*
 * Builds the area selection panel and passes each choice to the canvas's area-selection control.
 * The shape buttons set the control's selection type, the colour row sets its fill colour, and the
 * button inverts its selection. The control is found in the document's render engine when the
 * document announces a created project, and it is forgotten when another document is set. Until
 * the control is found, every choice is dropped, because the panel keeps no value of its own to
 * send later.
 */
#include "toolpanels/selectionareatool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "canvas/controlareaselection.h"
#include "canvas/renderengine.h"
#include "document/document.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

SelectionAreaTool::SelectionAreaTool(QWidget *parent)
    : AbstractTool(Enums::Tool::SelectionArea, parent)
    , m_titleLabel(titleLabel(this))
    , m_shapeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, this))
    , m_backgroundLabel(new OrbLabel(CaptionLabel, this))
    , m_backgroundSelector(new ColorSelector(Qt::Horizontal, this))
    , m_inverseButton(new OrbButton(Style::WT_Button_Push_Gray_Filled, this))
{
    setObjectName(QStringLiteral("SelectionAreaTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));

    // The magnetic selection has no button here.
    const QList<QPair<Enums::SelectionType, QString>> shapes = {
            {Enums::SelectionType::RectangleSelection,
             QStringLiteral(":/svg/selectiontools/box.svg")},
            {Enums::SelectionType::EllipseSelection,
             QStringLiteral(":/svg/selectiontools/ellipse.svg")},
            {Enums::SelectionType::LassoSelection,
             QStringLiteral(":/svg/selectiontools/lasso.svg")},
            {Enums::SelectionType::PolygonalSelection,
             QStringLiteral(":/svg/selectiontools/straight_lasso.svg")},
    };
    // Each button carries its SelectionType as user data, which the toggled handler hands to
    // setSelectionType. The row's stretch keeps the four buttons packed to the left.
    QHBoxLayout *shapeRow = hbox(sideMargins(), 4);
    for (const auto &shape : shapes)
        shapeRow->addWidget(
                m_shapeGroup->addButton(QVariant::fromValue(shape.first), shape.second));
    shapeRow->addStretch();
    layout->addLayout(shapeRow);
    // Rectangle starts checked without a signal, so nothing is sent to the control while the panel
    // is built.
    m_shapeGroup->setCurrentUserDataSilently(
            QVariant::fromValue(Enums::SelectionType::RectangleSelection));
    layout->addWidget(delimiter(this));

    m_backgroundSelector->setSpacing(7);
    // The offered background colours are transparent, black and white, in that order, 7 px apart.
    for (const QColor &color : {QColor(Qt::transparent), QColor(Qt::black), QColor(Qt::white)})
        m_backgroundSelector->addColor(color);
    QVBoxLayout *background = vbox(sideMargins(), 0);
    background->addWidget(m_backgroundLabel);
    background->addWidget(m_backgroundSelector);
    layout->addLayout(background);
    layout->addWidget(delimiter(this));

    m_inverseButton->setIcon(QStringLiteral(":/svg/selectiontools/flip.svg"));
    layout->addLayout(row(m_inverseButton, sideMargins()));
    layout->addStretch();

    // The button itself is ignored; only its user data, the selection type, is passed on.
    connect(m_shapeGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &type) { setSelectionType(type); });
    connect(m_backgroundSelector, &ColorSelector::selected, this, &SelectionAreaTool::setFillColor);
    connect(m_inverseButton, &OrbButton::clicked, this, &SelectionAreaTool::invertSelection);
    retranslate();
}

void SelectionAreaTool::retranslate()
{
    m_titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Selection Area"));
    m_backgroundLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Default background color"));
    m_inverseButton->setText(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Inverse selection"));
}

QString SelectionAreaTool::title() const
{
    return m_titleLabel->text();
}

void SelectionAreaTool::setDocument(Document *document)
{
    // Every connection from the old document to this panel is cut first, so its projectCreated no
    // longer reaches onProjectCreated.
    if (AbstractTool::document())
        disconnect(AbstractTool::document(), nullptr, this, nullptr);
    // The control belongs to the old document's scene, so it is dropped when the document changes;
    // setting the same document again keeps it.
    if (document != AbstractTool::document())
        m_control = nullptr;
    AbstractTool::setDocument(document);
    if (document)
        connect(document, &Document::projectCreated, this, &SelectionAreaTool::onProjectCreated);
}

void SelectionAreaTool::onProjectCreated()
{
    // The control is looked up only once per document. A later projectCreated keeps the control
    // already found, and a document without a render engine leaves it empty.
    if (m_control || !document()->renderEngine())
        return;
    m_control = qobject_cast<ControlAreaSelection *>(
            document()->renderEngine()->control(RenderEngine::ControlAreaSelectionId));
}

void SelectionAreaTool::setSelectionType(const QVariant &type)
{
    // The type reaches the control as an int, the enum value that was stored in the button's user
    // data.
    if (m_control)
        m_control->setSelectionType(type.toInt());
}

void SelectionAreaTool::setFillColor(const QColor &color)
{
    if (m_control)
        m_control->setFillColor(color);
}

void SelectionAreaTool::invertSelection()
{
    if (m_control)
        m_control->invertSelection();
}

/*
 * Lets the user pick one of five shapes with an exclusive button group and edits shape properties
 * through a DrawObjectSettings panel inside a scroll area. A chosen shape goes both to the
 * settings panel, which switches its rows, and to the document as its drawing type. While the tool
 * is current, the view's tool cursor is a crosshair sized from the settings' Size value.
 * showCurrentObject mirrors a selected object into the settings and the shape buttons.
 */
#include "toolpanels/drawtool.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "styles/orbstyle.h"
#include "theme/style.h"
#include "toolpanels/drawobjectsettings.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

namespace {

struct ShapeButton
{
    Enums::DrawingType type;
    const char *icon;
};

// One exclusive button per shape, with its DrawingType as the button's user data and a resource
// path as its icon.
const ShapeButton shapeButtons[] = {
        {Enums::DrawingType::ArrowDrawing, ":/svg/drawtools/arrow.svg"},
        {Enums::DrawingType::RectangleDrawing, ":/svg/drawtools/box.svg"},
        {Enums::DrawingType::EllipseDrawing, ":/svg/drawtools/ellipse.svg"},
        {Enums::DrawingType::PolygonDrawing, ":/svg/drawtools/polygon.svg"},
        {Enums::DrawingType::StarDrawing, ":/svg/drawtools/star.svg"},
};

} // namespace

DrawTool::DrawTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Draw, parent)
    , m_titleLabel(ToolPanelLayout::titleLabel(this))
    , m_shapeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, this))
{
    setObjectName(QStringLiteral("DrawTool"));
    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(m_titleLabel, sideMargins()));

    QHBoxLayout *shapes = hbox(QMargins(24, 16, 24, 16), 4);
    for (const ShapeButton &shape : shapeButtons) {
        OrbButton *button =
                m_shapeGroup->addButton(QVariant::fromValue(shape.type), QLatin1String(shape.icon));
        button->setParent(this);
        shapes->addWidget(button);
    }
    shapes->addStretch();
    layout->addLayout(shapes);
    layout->addWidget(delimiter(this));

    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    // The provider is created without a parent; setWidget hands it to the scroll area.
    auto *provider = new ObjectSettingsProvider;
    provider->setSettingsType(int(Enums::SettingsType::PolygonSetting));
    scroll->setWidget(provider);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    // The cast yields null if the provider's panel for this type is not a DrawObjectSettings, so
    // every use of m_drawSettings is guarded.
    m_drawSettings = qobject_cast<DrawObjectSettings *>(
            provider->settings(int(Enums::SettingsType::PolygonSetting)));

    connect(m_shapeGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) { onShapeChosen(userData); });
    if (m_drawSettings) {
        connect(m_drawSettings, &AbstractSettings::changedValue, this,
                [this](QLatin1String key, const QVariant &value) {
                    // Only Size changes touch the cursor.
                    if (m_view && key == PropertyKey::Size)
                        m_view->setToolCursorSize(value.toInt());
                });
    }
    retranslate();
}

void DrawTool::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Shape", "Add Shape"));
}

QString DrawTool::title() const
{
    return m_titleLabel->text();
}

void DrawTool::setDocument(Document *document)
{
    if (!switchDocument(document))
        return;
    RenderEngine *scene = document->renderEngine();
    m_view = scene ? scene->view() : nullptr;
}

void DrawTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    // Selecting the tool always starts on the arrow. Checking it may run onShapeChosen through
    // toggled, which acts only while this is the current tool.
    if (OrbButton *arrow = m_shapeGroup->buttonByUserData(
                QVariant::fromValue(Enums::DrawingType::ArrowDrawing)))
        arrow->setChecked(true);
    if (Document *document = AbstractTool::document()) {
        // The document's drawing type is also set here directly from the group's current shape.
        document->setDrawingType(enumValueOf<Enums::DrawingType>(m_shapeGroup->currentUserData()));
    }
    if (!m_view)
        return;
    m_view->setToolCursorType(WorkplaceView::CrossCursor);
    m_view->setToolCursorSize(
            m_drawSettings ? m_drawSettings->values().value(PropertyKey::Size).toInt() : 0);
}

void DrawTool::onUnselectedTool()
{
    AbstractTool::onUnselectedTool();
    if (m_view)
        m_view->setToolCursorType(WorkplaceView::NoToolCursor);
}

void DrawTool::onShapeChosen(const QVariant &userData)
{
    // Shape choices made while another tool is current change neither the settings nor the
    // document.
    if (!isCurrentTool())
        return;
    const auto type = enumValueOf<Enums::DrawingType>(userData);
    if (m_drawSettings)
        m_drawSettings->setDrawingType(int(type));
    document()->setDrawingType(type);
}

void DrawTool::showCurrentObject(GraphicsObject *object)
{
    if (m_drawSettings)
        m_drawSettings->setObject(object);
    // Set silently, so following the object's shape does not run onShapeChosen and reset the
    // document's drawing type; a null object leaves the buttons as they are.
    if (object)
        m_shapeGroup->setCurrentUserDataSilently(QVariant::fromValue(
                enumValueOf<Enums::DrawingType>(object->value(PropertyKey::DrawingType))));
}

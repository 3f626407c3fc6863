/*
 * Builds the select tool's panel, a title over a scrolled object settings provider, and ties the
 * provider to the current document. Every edit the provider reports goes to the document's
 * applySettingValue. The title shows the selected object's name, or a plain caption when nothing
 * is selected.
 */
#include "toolpanels/selectitemtool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "document/document.h"
#include "document/graphicsobject.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

SelectItemTool::SelectItemTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Select, parent)
    , m_content(new QWidget(this))
    , m_titleLabel(titleLabel(this))
    , m_provider(new ObjectSettingsProvider)
{
    setObjectName(QStringLiteral("SelectItemTool"));
    m_provider->setSettingsType(int(Enums::SettingsType::NonSetting));

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(delimiter(m_content));
    auto *scrollArea = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, m_content);
    // The provider was made without a parent; the scroll area takes it over here as its widget.
    scrollArea->setWidget(m_provider);
    scrollArea->setWidgetResizable(true);
    contentLayout->addWidget(scrollArea);

    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(m_titleLabel, sideMargins(0, 16)));
    layout->addWidget(m_content);
    retranslate();
}

void SelectItemTool::retranslate()
{
    // The template keeps %1 for the object's name, so an object named Star gives "Star settings".
    // The caption is refreshed at once for the document's current object.
    m_settingsTitle = QCoreApplication::translate("MainWindow_Tool_SelectObjects", "%1 settings");
    m_plainTitle = QCoreApplication::translate("MainWindow_Tool_SelectObjects", "Select Objects");
    showCaptionFor(document() ? document()->currentObject() : nullptr);
}

QString SelectItemTool::title() const
{
    return QString();
}

void SelectItemTool::setDocument(Document *document)
{
    // Both directions are cut from the previous document, its signals to this panel and the
    // provider's edits to it, so edits reach only the new document.
    if (Document *previous = AbstractTool::document()) {
        disconnect(previous, nullptr, this, nullptr);
        disconnect(m_provider, nullptr, previous, nullptr);
    }
    AbstractTool::setDocument(document);
    if (!document)
        return;
    connect(m_provider, &ObjectSettingsProvider::valueChanged, document,
            &Document::applySettingValue);
}

void SelectItemTool::showCurrentObject(GraphicsObject *object)
{
    m_provider->setObject(object);
    showCaptionFor(object);
}

void SelectItemTool::showCaptionFor(const GraphicsObject *object)
{
    m_titleLabel->setText(object ? m_settingsTitle.arg(object->name()) : m_plainTitle);
}

/*
 * Builds the service window's Render page: a tab widget with its tabs on the left edge and, when a
 * document with a render engine exists at construction, three sub-pages in the order General,
 * Objects, Debug painting. Without them the tab widget stays empty.
 */
#include "service/renderservicepage.h"

#include <QBoxLayout>

#include "core/services.h"
#include "document/document.h"
#include "service/graphicsobjectservice.h"
#include "service/renderdebugservice.h"
#include "service/rendergeneralservice.h"
#include "theme/style.h"
#include "widgets/orbtabwidget.h"

RenderServicePage::RenderServicePage(QWidget *parent)
    : OrbFrame(parent)
    , m_tabs(new OrbTabWidget(Qt::LeftEdge, Style::WT_Button_Push_Gray_Filled))
{
    // A vertical layout the base frame already installed is reused; otherwise one is made with a
    // 24 px left and 8 px top margin.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 8, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(m_tabs);

    Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    // The sub-pages are built only here, so a picture opened later does not add them to this page.
    if (!document || !document->renderEngine())
        return;
    const std::pair<QString, QWidget *> pages[] = {
            {QStringLiteral("General"), new RenderGeneralService},
            {QStringLiteral("Objects"), new GraphicsObjectService},
            {QStringLiteral("Debug painting"), new RenderDebugService},
    };
    for (const auto &page : pages) {
        // The current count as index appends each page after the ones before it.
        const int index = m_tabs->count();
        m_tabs->addTab(index, page.second, nullptr);
        m_tabs->setTabText(index, page.first);
    }
    // A stretch after the tab buttons keeps them packed together at the start, 8 px apart.
    m_tabs->tabsLayout()->addStretch();
    m_tabs->tabsLayout()->setSpacing(8);
}

RenderServicePage::~RenderServicePage() = default;

OrbTabWidget *RenderServicePage::tabWidget() const
{
    return m_tabs;
}

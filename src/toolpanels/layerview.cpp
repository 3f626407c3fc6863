/*
 * Keeps the shared objects list in a scroll area, or a placeholder note while it has no rows, as
 * the two pages of a stacked layout. The page is chosen again on showing and on every row count
 * change. Only the view whose scroll area currently holds the list scrolls to a newly checked row,
 * and only that view gives the list back on destruction.
 */
#include "toolpanels/layerview.h"

#include <QCoreApplication>
#include <QStackedLayout>

#include "styles/orbstyle.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

LayerView::LayerView(QWidget *parent)
    : OrbFrame(parent)
    , m_pages(new QStackedLayout(this))
    , m_list(LayerWidget::instance())
    , m_scrollArea(new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this))
    , m_placeholderLabel(new OrbLabel(1087, this))
{
    setObjectName(QStringLiteral("LayerView"));
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setScrollToMargins(QMargins(0, 32, 0, 32));
    m_scrollArea->setWidgetResizable(true);
    // setWidget reparents the shared list into this view, taking it from any view that held it
    // before.
    m_scrollArea->setWidget(m_list);
    m_list->show();
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pages->addWidget(m_scrollArea);
    m_pages->addWidget(m_placeholderLabel);

    connect(m_list, &LayerWidget::itemToggled, this, [this](LayerItemWidget *row, bool checked) {
        // Another view may hold the list now; only its holder scrolls.
        if (checked && m_list->parentWidget() == m_scrollArea->viewport())
            m_scrollArea->scrollTo(row, true);
    });
    connect(this, &OrbWidget::showed, this, &LayerView::updatePage);
    connect(m_list, &LayerWidget::rowCountChanged, this, &LayerView::updatePage);
    retranslate();
    updatePage();
}

LayerView::~LayerView()
{
    // Another view may have taken the list since; only the holder gives it back.
    if (m_list->parentWidget() == m_scrollArea->viewport()) {
        // Taken first, so the scroll area's destruction doesn't delete the shared list.
        m_scrollArea->takeWidget();
        m_list->hide();
        m_list->setParent(nullptr);
    }
}

void LayerView::updatePage()
{
    // Zero rows shows the note; any row shows the list.
    m_pages->setCurrentWidget(m_list->count() == 0 ? static_cast<QWidget *>(m_placeholderLabel)
                                                   : m_scrollArea);
}

void LayerView::retranslate()
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->rowAt(i)->retranslate();
    m_placeholderLabel->setText(
            QCoreApplication::translate("MainWindow_Tools_ObjectsList", "You have no objects"));
}

/*
 * Builds a framed box with a caption title above a scroll area that holds one description label,
 * which callers fill through descriptionLabel(). The label sits at the top of the scroll content
 * with a stretch below it, so short text stays at the top and long text scrolls.
 */
#include "service/graphicsitemwidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "styles/orbstyle.h"
#include "widgets/orblabel.h"

GraphicsItemWidget::GraphicsItemWidget(const QString &title, QWidget *parent)
    : OrbFrame(parent)
    , m_description(new OrbLabel(OrbStyle::WT_Label_Default))
{
    auto *titleLabel = new OrbLabel(OrbStyle::WT_Label_Caption);
    titleLabel->setText(title);

    // The label is placed in a plain content widget rather than straight in the scroll area, so
    // the stretch below it has room to take.
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(m_description);
    contentLayout->addStretch();

    auto *scrollArea = new QScrollArea;
    scrollArea->setContentsMargins(0, 0, 0, 0);
    // A resizable scroll widget follows the viewport's width, so long lines wrap or scroll inside
    // the box instead of widening it.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidget(content);

    // A vertical layout the base frame already installed is reused; only when there is none is a
    // new one made, with no margins or spacing.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(titleLabel);
    layout->addWidget(scrollArea);
}

GraphicsItemWidget::~GraphicsItemWidget() = default;

OrbLabel *GraphicsItemWidget::descriptionLabel() const
{
    return m_description;
}

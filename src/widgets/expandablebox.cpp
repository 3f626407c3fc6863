/*
 * Builds a framed box with a checkable header button above a content frame, plus a stretch that
 * keeps both at the top. Toggling the header runs setExpanded. setExpanded slides the content from
 * the top edge, squares the header's lower corners while open and swaps its arrow. Widgets and
 * layouts added later go into the content frame's vertical layout.
 */
#include "widgets/expandablebox.h"

#include <QVBoxLayout>

#include "theme/style.h"
#include "widgets/orbbutton.h"

namespace {

// Slide distance of the content, in pixels.
constexpr int kSlideDistance = 16;

} // namespace

ExpandableBox::ExpandableBox(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , m_collapsedArrow(QSize(10, 6), OrbMargins(), Qt::DownArrow, 1.5)
    , m_expandedArrow(QSize(10, 6), OrbMargins(), Qt::UpArrow, 1.5)
{
    setCornerRadii(OrbMargins(4));
    setBorderWidths(OrbMargins(1));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);

    m_header = new OrbButton(Style::WT_Button_BoxHeader, this);
    m_header->setCheckable(true);
    // Checked before the toggled connection exists, so setExpanded does not run now, and the
    // expanded arrow is set by hand on the next lines.
    m_header->setChecked(true);
    m_header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setArrows(m_expandedArrow, OrbArrowParams());

    m_content = new OrbFrame(Style::WT_Frame_Bar, this);
    // Reuses a vertical layout the frame already has. Otherwise a new one is made with 16-pixel
    // margins and spacing.
    m_contentLayout = qobject_cast<QVBoxLayout *>(m_content->layout());
    if (!m_contentLayout) {
        m_contentLayout = new QVBoxLayout(m_content);
        m_contentLayout->setContentsMargins(16, 16, 16, 16);
        m_contentLayout->setSpacing(16);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_content);
    // Keeps the header and content at the top when the box is taller than they need.
    layout->addStretch();

    m_content->setSlideParams(Qt::TopEdge, kSlideDistance);
    connect(m_header, &OrbButton::toggled, this, &ExpandableBox::setExpanded);
}

ExpandableBox::~ExpandableBox() = default;

OrbButton *ExpandableBox::header() const
{
    return m_header;
}

void ExpandableBox::setTitle(const QString &title)
{
    m_header->setText(title);
}

void ExpandableBox::setIcon(const QString &iconName)
{
    m_header->setIcon(iconName);
}

void ExpandableBox::addWidget(QWidget *widget)
{
    m_contentLayout->addWidget(widget);
}

void ExpandableBox::addLayout(QLayout *layout, int stretch)
{
    m_contentLayout->addLayout(layout, stretch);
}

void ExpandableBox::setContentMargins(const QMargins &margins)
{
    m_contentLayout->setContentsMargins(margins);
}

void ExpandableBox::setExpanded(bool expanded)
{
    m_content->setVisibleAnimated(expanded, true);
    // The header's bottom corners are square while it sits on the open content.
    m_header->setCornerRadii(expanded ? OrbMargins(4, 4, 0, 0) : OrbMargins(4));
    // The up arrow shows while expanded and the down arrow while collapsed.
    m_header->setArrows(expanded ? m_expandedArrow : m_collapsedArrow, OrbArrowParams());
}

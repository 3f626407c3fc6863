#include "widgets/shrinkablebutton.h"

#include <algorithm>

#include "styles/orbstylemanager.h"

ShrinkableButton::ShrinkableButton(int styleType, const QString &iconName, QWidget *parent)
    : OrbButton(styleType, iconName, parent, true)
{
    const OrbStyle *style = currentStyle();
    m_fullSizeHint = style ? style->minimumSize(OrbStyle::MS_Button_Push) : QSize();
    ShrinkableButton::applyStyle();
}

ShrinkableButton::~ShrinkableButton() = default;

void ShrinkableButton::setFullText(const QString &text)
{
    m_fullText = text;
    const QSize textSize = QFontMetrics(OrbButtonPainter::font()).size(0, text);
    m_textWidth = contentsSizeHint(textSize, QSize(-1, -1)).width();
    refreshForm();
}

void ShrinkableButton::setShrunk(bool shrunk)
{
    if (shrunk == m_shrunk)
        return;
    m_shrunk = shrunk;
    refreshForm();
}

bool ShrinkableButton::isShrunk() const
{
    return m_shrunk;
}

int ShrinkableButton::textWidth() const
{
    return m_textWidth;
}

QSize ShrinkableButton::sizeHint() const
{
    // The theme's button size, widened where the full text needs more: at the theme's width
    // alone a longer text ("Save collage") would show cut off although the owner has room.
    if (!m_shrunk)
        return m_fullSizeHint.expandedTo(QSize(OrbButton::sizeHint().width(), 0));
    QSize hint = OrbButton::sizeHint();
    hint.setHeight(std::max(hint.height(), m_fullSizeHint.height()));
    return hint;
}

void ShrinkableButton::applyStyle()
{
    OrbButton::applyStyle();
    // The owner shrinks the button as far as it must; the theme's minimum would stop it.
    setMinimumSize(1, 1);
}

void ShrinkableButton::refreshForm()
{
    setText(m_shrunk ? QString() : m_fullText);
    setToolTip(m_shrunk ? m_fullText : QString());
}

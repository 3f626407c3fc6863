/*
 * A caption over a row of three exclusive buttons, each carrying an Enums::ArrowType as its user
 * data. Checking a button emits valueChanged with that value, while loadValue checks a button
 * without emitting anything.
 */
#include "widgets/arrowsizeselector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/enums.h"
#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {} // namespace

ArrowSizeSelector::ArrowSizeSelector(QWidget *parent)
    : InterfaceSelector(parent)
    , m_caption(new OrbLabel(Style::WT_Label_Caption, this))
    , m_group(new OrbExclusiveButtonGroup(Style::WT_Button_ArrowSizeOption, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_caption);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The table order is the left-to-right order of the buttons.
    const struct
    {
        const char *icon;
        Enums::ArrowType size;
    } sizes[] = {{":/svg/size/width_1.svg", Enums::ArrowType::Small},
                 {":/svg/size/width_5.svg", Enums::ArrowType::Medium},
                 {":/svg/size/width_11.svg", Enums::ArrowType::Big}};
    for (const auto &size : sizes)
        row->addWidget(
                m_group->addButton(QVariant::fromValue(size.size), QString::fromLatin1(size.icon)));
    // Small starts checked; the silent call emits nothing during construction.
    m_group->setCurrentUserDataSilently(QVariant::fromValue(Enums::ArrowType::Small));
    layout->addLayout(row);

    // Forwards the user data of the button the group reports, not the button itself.
    connect(m_group, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) { emit valueChanged(userData); });
}

void ArrowSizeSelector::loadValue(QVariant value)
{
    // Silent, so loading an object's value is not reported back as a user change.
    m_group->setCurrentUserDataSilently(value);
}

void ArrowSizeSelector::setTitle(const QString &text)
{
    m_caption->setText(text);
}

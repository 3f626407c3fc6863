/*
 * A row of four exclusive buttons for the shape types, under a caption. The group's toggled signal
 * is passed on unchanged, and loadValue selects or clears a button without emitting.
 */
#include "widgets/shapetypeselector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/enums.h"
#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {} // namespace

ShapeTypeSelector::ShapeTypeSelector(QWidget *parent)
    : InterfaceSelector(parent)
    , m_group(new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, this))
    , m_caption(new OrbLabel(Style::WT_Label_Caption, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_caption);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Each button's user data is its shape type, so the group can find the button again from a
    // loaded value.
    const struct
    {
        const char *icon;
        Enums::ShapeType shape;
    } shapes[] = {{":/svg/drawtools/rect.svg", Enums::ShapeType::RectangleShape},
                  {":/svg/drawtools/ellipse.svg", Enums::ShapeType::EllipseShape},
                  {":/svg/drawtools/polygon.svg", Enums::ShapeType::PolygonShape},
                  {":/svg/drawtools/star.svg", Enums::ShapeType::StarShape}};
    for (const auto &shape : shapes)
        row->addWidget(m_group->addButton(QVariant::fromValue(shape.shape),
                                          QString::fromLatin1(shape.icon)));

    // Signal to signal, so the button and its user data reach listeners exactly as the group sent
    // them.
    connect(m_group, &OrbExclusiveButtonGroup::toggled, this, &ShapeTypeSelector::toggled);
    layout->addLayout(row);
}

void ShapeTypeSelector::loadValue(QVariant value)
{
    Enums::ShapeType shape = Enums::ShapeType::None;
    // A value holding a ShapeType is read as one; anything else is tried as an int, and a failed
    // conversion leaves None.
    if (value.userType() == qMetaTypeId<Enums::ShapeType>()) {
        shape = value.value<Enums::ShapeType>();
    } else {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok)
            shape = static_cast<Enums::ShapeType>(number);
    }
    if (shape == Enums::ShapeType::None) {
        // With nothing checked there is nothing to clear; the silent call keeps toggled from
        // firing.
        if (OrbButton *checked = m_group->currentButton())
            checked->setCheckedSilently(false);
        return;
    }
    // Silent, so loading a value does not look like the user picking a shape.
    m_group->setCurrentUserDataSilently(QVariant::fromValue(shape));
}

void ShapeTypeSelector::setTitle(const QString &text)
{
    m_caption->setText(text);
}

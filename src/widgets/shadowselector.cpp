/*
 * Builds the shadow editor and keeps its state in one Shadow::Data: each control writes its field
 * and then emits the whole value through emitShadow. The tile group's user data are ShadowType
 * values, which are also blur radii, so picking a tile sets the radius directly. loadValue fills
 * the controls silently from a stored value, so loading never emits. The size selector stays
 * hidden until setSizeVisible shows it.
 */
#include "widgets/shadowselector.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/utils.h"
#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {} // namespace

ShadowSelector::ShadowSelector(QWidget *parent)
    : InterfaceSelector(parent)
    , m_header(new OrbButton(Style::WT_Button_Toggle, this))
    , m_typeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_ShadowTile, this))
    , m_content(new QWidget(this))
    , m_softLabel(new OrbLabel(Style::WT_Label_Caption, m_content))
    , m_standardLabel(new OrbLabel(Style::WT_Label_Caption, m_content))
    , m_retroLabel(new OrbLabel(Style::WT_Label_Caption, m_content))
    , m_opacity(new IntSelector(m_content))
    , m_size(new IntSelector(m_content))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_header->setCheckable(true);
    m_header->setChecked(false);
    m_header->setIconPosition(Qt::RightEdge);
    layout->addWidget(m_header);

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 12, 0, 8);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    // One entry per tile, giving its picture, its type and the caption under it; the order is the
    // columns' order from left to right.
    const struct
    {
        const char *picture;
        ShadowType type;
        OrbLabel *label;
    } tiles[] = {{":/svg/shadow/soft.png", Soft, m_softLabel},
                 {":/svg/shadow/standard.png", Standard, m_standardLabel},
                 {":/svg/shadow/retro.png", Retro, m_retroLabel}};
    int column = 0;
    for (const auto &tile : tiles) {
        // The picture goes in row 0, with its caption under it in row 1 of the same column.
        grid->addWidget(m_typeGroup->addButton(QVariant::fromValue(tile.type),
                                               QString::fromLatin1(tile.picture)),
                        0, column);
        grid->addWidget(tile.label, 1, column, Qt::AlignCenter);
        ++column;
    }
    // Standard is the tile shown selected at first, set silently before any connection exists.
    m_typeGroup->setCurrentUserDataSilently(QVariant::fromValue(Standard));
    contentLayout->addLayout(grid);

    contentLayout->addWidget(m_opacity);
    m_opacity->setType(IntSelector::Percent);
    // The initial values come from the default shadow; the connections are made afterwards, so
    // setting them here emits nothing.
    m_opacity->setValue(boundedRound(m_shadow.opacity * 100));
    contentLayout->addWidget(m_size);
    m_size->setValue(boundedRound(m_shadow.offset.x()));
    m_size->setMinimum(1);
    m_size->setMaximum(20);
    m_size->hide();

    layout->addWidget(m_content);
    // The header starts unchecked, so the content starts hidden.
    m_content->setVisible(m_header->isChecked());

    connect(m_opacity, &IntSelector::valueChanged, this, [this](int v) {
        // For example, 35 gives an opacity of 0.35.
        m_shadow.opacity = v / 100.0;
        emitShadow();
    });
    connect(m_size, &IntSelector::valueChanged, this, [this](int v) {
        // One size moves the shadow the same distance right and down; loadValue reads it back from
        // x only.
        m_shadow.offset = QPointF(v, v);
        emitShadow();
    });
    connect(m_header, &OrbButton::toggled, this, [this](bool on) {
        m_content->setVisible(on);
        // The header both shows the controls and switches the shadow, so turning it off hides them
        // and disables the shadow.
        m_shadow.enabled = on;
        emitShadow();
    });
    connect(m_typeGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                int type = 0;
                // User data that is no int is taken as 0, the radius of Retro.
                if (!variantToInt(userData, &type))
                    type = 0;
                m_shadow.blurRadius = type;
                // Picking any of the three tiles also switches the shadow on, since none of them
                // has the value None.
                m_shadow.enabled = type != None;
                emitShadow();
            });

    retranslate();
}

void ShadowSelector::setSizeVisible(bool visible)
{
    m_size->setVisible(visible);
}

void ShadowSelector::retranslate()
{
    m_header->setText(QCoreApplication::translate("MainWindow_Tools_Common", "Shadow"));
    m_softLabel->setText(QCoreApplication::translate("MainWindow_Tools_Common", "Soft"));
    m_standardLabel->setText(QCoreApplication::translate("MainWindow_Tools_Common", "Standard"));
    m_retroLabel->setText(QCoreApplication::translate("MainWindow_Tools_Common", "Retro"));
    m_opacity->setTitle(QCoreApplication::translate("MainWindow_Tools_Common", "Shadow opacity"));
    m_size->setTitle(QCoreApplication::translate("MainWindow_Tools_Common", "Shadow size"));
}

void ShadowSelector::loadValue(QVariant value)
{
    m_shadow = Shadow::fromVariant(value);
    m_header->setCheckedSilently(m_shadow.enabled);
    m_content->setVisible(m_shadow.enabled);
    // The stored radius is matched against the tiles' values, which are radii.
    m_typeGroup->setCurrentUserDataSilently(QVariant(m_shadow.blurRadius));
    // Rounded, not truncated: a stored 0.29 must read back as 29 %, and NaN or huge numbers
    // must not reach an int conversion.
    m_size->setValueSilently(boundedRound(m_shadow.offset.x()));
    m_opacity->setValueSilently(boundedRound(m_shadow.opacity * 100));
}

// The caption comes from retranslate, so a title given from outside is ignored.
void ShadowSelector::setTitle(const QString &) {}

void ShadowSelector::emitShadow()
{
    // Every change, from any control, carries the whole shadow under the one property name.
    emit valueChanged(QLatin1String("Shadow"), QVariant::fromValue(m_shadow));
}

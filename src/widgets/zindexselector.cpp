/*
 * Offers two tile buttons in a row that emit valueChanged with BACKWARD (-1) or FORWARD (1) on
 * each click. The selector keeps no value and shows no caption, so loadValue and setTitle do
 * nothing. The button texts are set at construction and set again whenever the settings' locale
 * name changes, when a settings provider exists.
 */
#include "widgets/zindexselector.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"

namespace {} // namespace

ZIndexSelector::ZIndexSelector(QWidget *parent)
    : InterfaceSelector(parent)
    , m_backButton(new OrbButton(Style::WT_Button_IconAboveTile, QStringLiteral(":/svg/toback.svg"),
                                 this))
    , m_frontButton(new OrbButton(Style::WT_Button_IconAboveTile,
                                  QStringLiteral(":/svg/tofront.svg"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(8);
    row->addWidget(m_backButton);
    row->addWidget(m_frontButton);
    layout->addLayout(row);

    connect(m_backButton, &OrbButton::clicked, this, [this] { emit valueChanged(BACKWARD); });
    connect(m_frontButton, &OrbButton::clicked, this, [this] { emit valueChanged(FORWARD); });

    // This first call is needed because localeNameChanged reports only later changes. Without a
    // provider, the texts stay in the locale used at construction.
    retranslate();
    if (SettingsProvider *settings = SettingsProvider::instance())
        connect(settings, &OrbSettings::localeNameChanged, this, &ZIndexSelector::retranslate);
}

void ZIndexSelector::retranslate()
{
    // The context string must match the context the translations were stored under, or the English
    // text shows.
    m_backButton->setText(QCoreApplication::translate("MainWindow_Tools_Common", "To Back"));
    m_frontButton->setText(QCoreApplication::translate("MainWindow_Tools_Common", "To Front"));
}

void ZIndexSelector::loadValue(QVariant) {}

void ZIndexSelector::setTitle(const QString &) {}

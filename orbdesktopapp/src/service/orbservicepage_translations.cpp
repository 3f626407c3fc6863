#include "service/orbservicepage_translations.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbtranslator.h"
#include "styles/orbstyle.h"
#include "widgets/orblabel.h"

namespace {

OrbLabel *valueLabel(const QString &text)
{
    auto *label = new OrbLabel(OrbStyle::WT_Label_Default);
    label->setText(text);
    return label;
}

QFormLayout *infoForm()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setVerticalSpacing(10);
    return form;
}

} // namespace

OrbServicePage_Translations::OrbServicePage_Translations(QWidget *parent)
    : OrbServicePage(parent)
{
    setObjectName(QStringLiteral("Translations"));

    const QLocale system = QLocale::system();
    QFormLayout *systemInfo = infoForm();
    systemInfo->addRow(valueLabel(QStringLiteral("<b>System Info:</b>")), valueLabel(QString()));
    systemInfo->addRow(valueLabel(QStringLiteral("System locale name:")),
                       valueLabel(system.name()));
    systemInfo->addRow(valueLabel(QStringLiteral("System UI languages:")),
                       valueLabel(system.uiLanguages().join(QStringLiteral(", "))));
    systemInfo->addRow(valueLabel(QStringLiteral("System locale bcp47:")),
                       valueLabel(system.bcp47Name()));

    OrbApplication *app = OrbApplication::instance();
    OrbSettings *settings = app ? app->settings() : nullptr;
    QFormLayout *userInfo = infoForm();
    userInfo->addRow(valueLabel(QStringLiteral("<b>User Info:</b>")), valueLabel(QString()));
    userInfo->addRow(valueLabel(QStringLiteral("Initial locale name:")),
                     valueLabel(OrbSettings::defaultLocaleName()));
    OrbLabel *selected = valueLabel(settings ? settings->localeName() : QString());
    userInfo->addRow(valueLabel(QStringLiteral("Selected locale name:")), selected);
    if (settings)
        connect(settings, &OrbSettings::localeNameChanged, selected, &OrbLabel::setText);
    userInfo->addRow(valueLabel(QStringLiteral(" ")), valueLabel(QString()));

    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    columns->addLayout(systemInfo);
    columns->addLayout(userInfo);
    columns->addStretch();
    form()->addRow(columns);

    form()->addRow(valueLabel(QStringLiteral("<b>Translator model:</b>")));
    auto *table = new QTableView;
    table->setModel(app ? app->translator() : nullptr);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    form()->addRow(table);
}

OrbServicePage_Translations::~OrbServicePage_Translations() = default;

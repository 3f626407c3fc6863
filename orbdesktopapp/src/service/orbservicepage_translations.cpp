/*
 * Builds a page with two forms side by side. The first shows the system locale from QLocale; the
 * second shows the application's initial and selected locale names. Below them sits a table view
 * on the application's translator model. The selected name follows the settings' localeNameChanged
 * signal, while all other values are read once at construction. Without an OrbApplication the
 * selected name is empty and the table has no model.
 */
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

// Every label on this page uses the default label style; the helper only adds the text.
OrbLabel *translationsLabel(const QString &text)
{
    auto *label = new OrbLabel(OrbStyle::WT_Label_Default);
    label->setText(text);
    return label;
}

// Left-aligned titles with 10 px between rows, used by both info columns.
QFormLayout *translationsForm()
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
    QFormLayout *systemInfo = translationsForm();
    systemInfo->addRow(translationsLabel(QStringLiteral("<b>System Info:</b>")),
                       translationsLabel(QString()));
    systemInfo->addRow(translationsLabel(QStringLiteral("System locale name:")),
                       translationsLabel(system.name()));
    systemInfo->addRow(translationsLabel(QStringLiteral("System UI languages:")),
                       translationsLabel(system.uiLanguages().join(QStringLiteral(", "))));
    systemInfo->addRow(translationsLabel(QStringLiteral("System locale bcp47:")),
                       translationsLabel(system.bcp47Name()));

    OrbApplication *app = OrbApplication::instance();
    OrbSettings *settings = app ? app->settings() : nullptr;
    QFormLayout *userInfo = translationsForm();
    userInfo->addRow(translationsLabel(QStringLiteral("<b>User Info:</b>")),
                     translationsLabel(QString()));
    userInfo->addRow(translationsLabel(QStringLiteral("Initial locale name:")),
                     translationsLabel(OrbSettings::defaultLocaleName()));
    OrbLabel *selected = translationsLabel(settings ? settings->localeName() : QString());
    userInfo->addRow(translationsLabel(QStringLiteral("Selected locale name:")), selected);
    // Connected only when settings exist. Because the label is the receiver, the connection ends
    // when the label is deleted.
    if (settings)
        connect(settings, &OrbSettings::localeNameChanged, selected, &OrbLabel::setText);
    userInfo->addRow(translationsLabel(QStringLiteral(" ")), translationsLabel(QString()));

    // The trailing stretch packs both columns to the left instead of spreading them across the
    // page width.
    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    columns->addLayout(systemInfo);
    columns->addLayout(userInfo);
    columns->addStretch();
    form()->addRow(columns);

    form()->addRow(translationsLabel(QStringLiteral("<b>Translator model:</b>")));
    auto *table = new QTableView;
    // With no application the model is null and the table stays empty.
    table->setModel(app ? app->translator() : nullptr);
    // Columns and rows size to their contents, and a click selects a single whole row.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    form()->addRow(table);
}

OrbServicePage_Translations::~OrbServicePage_Translations() = default;

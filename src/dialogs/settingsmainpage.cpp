/*
 * Lays out the settings main page as a grid of captions and controls and wires each control to
 * where its value lives. Private creates every widget up front. The constructor then builds the
 * grid, fills the language box, the folder button and the theme row, and sets the texts, in that
 * order; the theme row is already in the grid by the time setUpThemes fills it. Language, theme
 * and folder are written the moment they are picked, so selectedValues reads them back from the
 * provider and the style manager. The update and usage toggles are written only by onSave.
 */
#include "dialogs/settingsmainpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "metrics/metricsender.h"
#include "orbapplication.h"
#include "orbtranslator.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orblabel.h"
#include "windows/orbpopupmenu.h"

namespace {

// The model column the language box is given along with the translator model.
constexpr int kLanguageColumn = 2;

} // namespace

class SettingsMainPage::Private
{
public:
    explicit Private(SettingsMainPage *page);

    void buildLayout();
    void setUpLanguages();
    void setUpFolder();
    void chooseFolder();
    void setUpThemes();

    SettingsMainPage *q;
    SettingsProvider *settings;
    OrbLabel *languageCaption;
    OrbComboBox *languageBox;
    OrbLabel *folderCaption;
    OrbButton *folderButton;
    OrbLabel *hotkeysCaption;
    OrbButton *editButton;
    OrbLabel *themeCaption;
    OrbExclusiveButtonGroup *themeGroup;
    // Created without a parent. buildLayout puts it into the grid, and setUpThemes fills it later.
    QHBoxLayout *themeRow;
    OrbButton *updateCheckBox;
    OrbButton *usageStatsBox;
};

SettingsMainPage::Private::Private(SettingsMainPage *page)
    : q(page)
    , settings(SettingsProvider::instance())
    , languageCaption(new OrbLabel(Style::WT_Label_Caption, page))
    , languageBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                  OrbComboBox::PopupAtLeastButton, page))
    , folderCaption(new OrbLabel(Style::WT_Label_Caption, page))
    , folderButton(new OrbButton(Style::WT_Button_FolderSelector, page))
    , hotkeysCaption(new OrbLabel(Style::WT_Label_Caption, page))
    , editButton(new OrbButton(Style::WT_Button_Push_Gray_Filled, page))
    , themeCaption(new OrbLabel(Style::WT_Label_Caption, page))
    , themeGroup(new OrbExclusiveButtonGroup(Style::WT_Button_Push_Gray_Filled, page))
    , themeRow(new QHBoxLayout)
    , updateCheckBox(new OrbButton(Style::WT_Button_Toggle, page))
    , usageStatsBox(new OrbButton(Style::WT_Button_Toggle, page))
{}

void SettingsMainPage::Private::buildLayout()
{
    auto *grid = new QGridLayout(q);
    grid->setContentsMargins(0, 0, 0, 10);
    grid->setSpacing(16);
    // Columns 0 and 3 hold only 16-pixel spacers and don't stretch. Captions in column 1 and
    // controls in column 2 share the extra width 1 to 3.
    const int stretches[] = {0, 1, 3, 0};
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, stretches[column]);
    auto separator = [this] {
        return new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, q);
    };
    grid->addWidget(separator(), 0, 0, 1, 4);
    grid->addItem(new QSpacerItem(16, 8, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
    grid->addItem(new QSpacerItem(16, 8, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 3);

    auto *editRow = new QHBoxLayout;
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(editButton);
    editRow->addStretch();
    themeRow->setContentsMargins(0, 0, 0, 0);
    themeRow->setSpacing(8);
    const QList<QPair<OrbLabel *, QLayoutItem *>> rows = {
            {languageCaption, new QWidgetItem(languageBox)},
            {folderCaption, new QWidgetItem(folderButton)},
            {hotkeysCaption, editRow},
            {themeCaption, themeRow},
    };
    // Each caption and control takes one row and a separator takes the next. The four pairs use
    // rows 2 to 9, so the toggles land in row 10.
    int row = 2;
    for (const auto &pair : rows) {
        grid->addWidget(pair.first, row, 1);
        grid->addItem(pair.second, row, 2);
        grid->addWidget(separator(), row + 1, 1, 1, 2);
        row += 2;
    }
    auto *checks = new QVBoxLayout;
    checks->setContentsMargins(0, 8, 0, 8);
    checks->setSpacing(24);
    checks->addWidget(updateCheckBox);
    checks->addWidget(usageStatsBox);
    grid->addLayout(checks, row, 1, 1, 2);

    updateCheckBox->setCheckable(true);
    usageStatsBox->setCheckable(true);
    // Without a provider the update toggle starts checked. The usage toggle reads MetricSender,
    // not the provider.
    updateCheckBox->setCheckedSilently(settings ? settings->isUpdateCheckerEnabled() : true);
    usageStatsBox->setCheckedSilently(MetricSender::isEnabled());
    connect(editButton, &OrbButton::clicked, q, &SettingsMainPage::hotEditClicked);
}

void SettingsMainPage::Private::setUpLanguages()
{
    const OrbApplication *application = OrbApplication::instance();
    OrbTranslator *translator = application ? application->translator() : nullptr;
    // Scrolling is set up even when the box then stays empty because there is no translator or
    // provider.
    languageBox->popupMenu()->enableScrolling(Qt::Vertical, OrbStyle::WT_ScrollArea_Default);
    if (!translator || !settings)
        return;
    languageBox->setModel(translator, kLanguageColumn);
    languageBox->setCurrentModelIndex(translator->indexOfLocale(settings->localeName()));
    // A click writes the language to the provider at once. An item with no code in its user data
    // is ignored.
    connect(languageBox, &OrbComboBox::itemClicked, q, [this] {
        const QString code = languageBox->currentModelIndex().data(Qt::UserRole).toString();
        if (!code.isEmpty())
            settings->setLocaleName(code);
    });
    // Keeps the box in step when the locale changes elsewhere, such as by the dialog's revert. The
    // index check skips an unknown code and the one already shown.
    connect(settings, &OrbSettings::localeNameChanged, q, [this, translator](const QString &code) {
        const QModelIndex index = translator->indexOfLocale(code);
        if (index.isValid() && index != languageBox->currentModelIndex())
            languageBox->setCurrentModelIndex(index);
    });
}

void SettingsMainPage::Private::setUpFolder()
{
    folderButton->setFixedWidth(300);
    const QString path = settings ? settings->homePath() : defaultPicturesFolder();
    folderButton->setText(QDir::toNativeSeparators(path));
    // A missing folder is created. If that fails, the path is only logged and is still shown.
    if (!QFileInfo::exists(path)) {
        qInfo() << "create dir" << path;
        if (!QDir().mkpath(path))
            qWarning().noquote() << "Error creat dir:" << '\t' + QFileInfo(path).absoluteFilePath();
    }
    connect(folderButton, &OrbButton::clicked, q, [this] { chooseFolder(); });
}

void SettingsMainPage::Private::chooseFolder()
{
    // Over the settings: the chooser belongs to them, and they come back when it closes.
    const QString chosen = QFileDialog::getExistingDirectory(
            q->window(), QCoreApplication::translate("Dialog_Settings", "Open Directory"),
            folderButton->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled chooser returns an empty string, which leaves both the button and the setting
    // unchanged.
    if (chosen.isEmpty())
        return;
    // Stored with forward slashes, so the path stays usable as it is; native only on screen.
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    folderButton->setText(QDir::toNativeSeparators(path));
    // Written at once, not on Save, so the dialog's Cancel doesn't put the old folder back.
    if (settings)
        settings->setHomePath(path);
}

void SettingsMainPage::Private::setUpThemes()
{
    OrbStyleManager *manager = styleManager();
    if (!manager)
        return;
    const OrbStyle *current = manager->currentStyle();
    // One button per style, keyed by the style id so that translateUi and the toggled handler can
    // find it. Only the current style's button starts checked.
    for (OrbStyle *style : manager->styles()) {
        auto *button =
                new OrbButton(Style::WT_Button_Push_Gray_Filled, style->previewIconPath(), q);
        themeGroup->addButton(button, QVariant(style->id()));
        themeRow->addWidget(button);
        if (style == current)
            button->setCheckedSilently(true);
    }
    themeRow->addStretch();
    // The theme applies the moment its button is toggled. The dialog's revert undoes it on cancel.
    connect(themeGroup, &OrbExclusiveButtonGroup::toggled, q, [](OrbButton *, const QVariant &id) {
        if (OrbStyleManager *styles = styleManager())
            styles->setCurrentStyle(id.toString());
    });
}

SettingsMainPage::SettingsMainPage(QWidget *parent)
    : OrbFrame(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("SettingsMainPage"));
    d->buildLayout();
    d->setUpLanguages();
    d->setUpFolder();
    d->setUpThemes();
    translateUi();
}

SettingsMainPage::~SettingsMainPage() = default;

QPair<QString, QString> SettingsMainPage::selectedValues() const
{
    // Without a provider the language is an empty string, and without a current style the theme id
    // is empty.
    const QString language = d->settings ? d->settings->localeName() : QString();
    // Picks apply at once, so the live language and theme are the selection.
    const OrbStyle *style = currentStyle();
    return {language, style ? style->id() : QString()};
}

void SettingsMainPage::translateUi()
{
    d->languageCaption->setText(QCoreApplication::translate("Dialog_Settings", "Language:"));
    d->folderCaption->setText(
            QCoreApplication::translate("Dialog_Settings", "Save new images to:"));
    d->hotkeysCaption->setText(QCoreApplication::translate("Dialog_Settings", "Hotkeys:"));
    d->themeCaption->setText(QCoreApplication::translate("Dialog_Settings", "Theme:"));
    d->editButton->setText(QCoreApplication::translate("Dialog_Settings", "Edit"));
    // Theme buttons show the style's own name, found through the id given in setUpThemes.
    if (const OrbStyleManager *manager = styleManager()) {
        for (const OrbStyle *style : manager->styles()) {
            if (OrbButton *button = d->themeGroup->buttonByUserData(style->id()))
                button->setText(style->name());
        }
    }
    d->updateCheckBox->setText(
            QCoreApplication::translate("Dialog_Settings", "Automatic check for updates"));
    d->usageStatsBox->setText(
            QCoreApplication::translate("Dialog_Settings", "Send anonymous usage stats"));
}

void SettingsMainPage::onSave()
{
    // The toggles are read only here, so changes to them take effect on Save alone.
    const bool sendData = d->usageStatsBox->isChecked();
    if (d->settings)
        d->settings->setUpdateCheckerEnabled(d->updateCheckBox->isChecked());
    const OrbApplication *application = OrbApplication::instance();
    // The usage choice goes to the native settings store under the organization name and the
    // application's display name. When there is no OrbApplication, the application name is used
    // instead. The value is stored as 1 or 0.
    QSettings native(QCoreApplication::organizationName(),
                     application ? application->displayName()
                                 : QCoreApplication::applicationName());
    native.setValue(MetricSender::sendDataKey(), sendData ? 1 : 0);
    MetricSender::setEnabled(sendData);
}

// Nothing to undo here: the toggles are written only by onSave, and the dialog reverts theme and
// language itself.
void SettingsMainPage::onCancel() {}

/*
 * Stacks the main settings page and the hotkey page above a delimiter and two footer buttons,
 * Cancel and Save. Private records the language and theme that are live when the dialog is built.
 * The main page applies picks at once, so revert puts those values back where they differ. Save
 * makes the live values the new start values, writes hotkeys only when one changed, and has the
 * provider save. done() saves for the Save result; for any other result it reverts and tells both
 * pages to cancel, and a Close event reverts as well. The title bar is hidden while the hotkey
 * page is shown.
 */
#include "dialogs/settingsdialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "dialogs/hotkeyeditpage.h"
#include "dialogs/settingsmainpage.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "utils/orblayoututils.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbstackedwidget.h"
#include "windows/orbtitlebar.h"

namespace {

// Footer button ids. done() treats a result equal to kSaveButton as Save and every other result as
// Cancel.
constexpr int kCancelButton = 0;
constexpr int kSaveButton = 1;

// Whether an edited command's sequence differs from the stored one. The page leaves some
// commands out, so only the listed ones count.
bool hotkeysEdited(const Hotkeys &edited, const Hotkeys &stored)
{
    // Stored sequences are indexed by id, and an id missing from stored reads as an empty string.
    // Example: with stored {1: Ctrl+S}, edited {1: Ctrl+S} gives false, edited {3: F5} gives true,
    // and edited {3: empty} gives false.
    QHash<int, QString> storedSequences;
    for (const HotKey &hotkey : stored)
        storedSequences.insert(hotkey.id, hotkey.keySequence);
    return std::any_of(edited.cbegin(), edited.cend(), [&storedSequences](const HotKey &hotkey) {
        return storedSequences.value(hotkey.id) != hotkey.keySequence;
    });
}

} // namespace

class SettingsDialog::Private
{
public:
    explicit Private(SettingsDialog *dialog);

    void revert();
    void save();
    OrbButton *footerButton(int index) const;

    SettingsDialog *q;
    SettingsProvider *settings;
    OrbStackedWidget *stack;
    SettingsMainPage *mainPage;
    HotKeyEditPage *hotkeyPage;
    QString startLanguage;
    QString startTheme;
};

SettingsDialog::Private::Private(SettingsDialog *dialog)
    : q(dialog)
    , settings(SettingsProvider::instance())
    , stack(new OrbStackedWidget(dialog->contentWidget()))
    , mainPage(new SettingsMainPage(stack))
    , hotkeyPage(new HotKeyEditPage(stack))
{
    // Taken once, before any pick is made. Revert returns to these values and save moves them
    // forward.
    const QPair<QString, QString> start = mainPage->selectedValues();
    startLanguage = start.first;
    startTheme = start.second;
}

OrbButton *SettingsDialog::Private::footerButton(int index) const
{
    // Both footer buttons are added as OrbButton in the constructor, and this cast relies on that.
    return static_cast<OrbButton *>(q->button(index));
}

void SettingsDialog::Private::revert()
{
    const QPair<QString, QString> selected = mainPage->selectedValues();
    // Only values that differ are reapplied. Without a provider the language is left as it is.
    if (selected.second != startTheme)
        styleManager()->setCurrentStyle(startTheme);
    if (selected.first != startLanguage && settings)
        settings->setLocaleName(startLanguage);
}

void SettingsDialog::Private::save()
{
    const QPair<QString, QString> selected = mainPage->selectedValues();
    // Updating the start values means a later revert, such as the one a Close event runs, finds
    // nothing to undo.
    if (selected.second != startTheme) {
        startTheme = selected.second;
        styleManager()->setCurrentStyle(startTheme);
    }
    if (selected.first != startLanguage) {
        startLanguage = selected.first;
        if (settings)
            settings->setLocaleName(startLanguage);
    }
    if (settings) {
        const Hotkeys edited = hotkeyPage->hotkeys();
        // Stored lists held in variants never compare equal, so the comparison is made here.
        if (hotkeysEdited(edited, settings->hotkeys()))
            settings->setHotkeys(edited);
        settings->save();
    }
    // The pages' own save steps run even when there is no provider.
    mainPage->onSave();
    hotkeyPage->onSave();
}

SettingsDialog::SettingsDialog(QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Dialog, WindowParams(), parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(contentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d->stack->addWidget(d->mainPage);
    d->stack->addWidget(d->hotkeyPage);
    layout->addWidget(d->stack);
    layout->addWidget(
            new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, contentWidget()));
    addButton(kCancelButton, new OrbButton(Style::WT_Button_Push_Gray_Outline, this));
    addButton(kSaveButton, new OrbButton(OrbStyle::WT_Button_Push, this));

    connect(d->mainPage, &SettingsMainPage::hotEditClicked, this, [this] {
        d->stack->setCurrentWidget(d->hotkeyPage);
        titleBar()->hide();
    });
    connect(d->hotkeyPage, &HotKeyEditPage::backClicked, this, [this] {
        d->stack->setCurrentWidget(d->mainPage);
        titleBar()->show();
    });
    // Save stays disabled while the hotkey page reports a bad sequence.
    connect(d->hotkeyPage, &HotKeyEditPage::keysSequenceChanges, this,
            [this](bool error) { button(kSaveButton)->setEnabled(!error); });
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::done(int result)
{
    if (result == kSaveButton) {
        d->save();
    } else {
        d->revert();
        d->mainPage->onCancel();
        d->hotkeyPage->onCancel();
    }
    OrbDialog::done(result);
}

bool SettingsDialog::event(QEvent *event)
{
    // A Close event reverts too, so closing without going through done() still restores the
    // opening theme and language.
    if (event->type() == QEvent::Close)
        d->revert();
    return OrbDialog::event(event);
}

void SettingsDialog::translateUi()
{
    OrbDialog::translateUi();
    setTitle(QCoreApplication::translate("Dialog_Settings", "Settings"));
    d->mainPage->translateUi();
    d->hotkeyPage->translateUi();
    d->footerButton(kCancelButton)
            ->setText(QCoreApplication::translate("Dialog_Settings", "Cancel"));
    d->footerButton(kSaveButton)->setText(QCoreApplication::translate("Dialog_Settings", "Save"));
    // When the dialog is visible, the relaid widgets may need a new size. The dialog animates to
    // its size hint around the same centre, so longer translated texts grow it in place.
    if (!isVisible())
        return;
    OrbUtils::updateGeometryRecursive(this);
    QRect target(QPoint(), sizeHint());
    target.moveCenter(geometry().center());
    setGeometryAnimated(target, true);
}

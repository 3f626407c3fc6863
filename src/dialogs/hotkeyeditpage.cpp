/*
 * Lets the user edit the key sequences of the stored commands, with one row per command, each a
 * name label and a HotkeyInputWidget, grouped into captioned sections in the order each group
 * first appears. Private keeps the edited list in hotkeys, in portable text, and the widgets in
 * maps keyed by command id. Each field's keySequenceChanges updates that list, recomputes the
 * conflict marks and reports through keysSequenceChanges whether any conflict remains. Reset
 * reloads the stored list; Back first returns every marked field to its stored sequence and then
 * emits backClicked.
 */
#include "dialogs/hotkeyeditpage.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeySequence>
#include <QMap>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "dialogs/hotkeyinputwidget.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

namespace {

// Commands whose tools have no panel of their own in this edition: neither shown nor stored, so
// they keep their built-in sequences.
bool hotkeyIsHidden(int id)
{
    return id == HotKey::KI_Smart_Eraser || id == HotKey::KI_Background_Change ||
           id == HotKey::KI_Retouching;
}

// Without a settings provider the built-in defaults are used; hidden commands are dropped in both
// cases, so they get no row and never appear in hotkeys().
Hotkeys storedHotkeys()
{
    const SettingsProvider *settings = SettingsProvider::instance();
    Hotkeys list = settings ? settings->hotkeys() : defaultHotkeys();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const HotKey &hotkey) { return hotkeyIsHidden(hotkey.id); }),
               list.end());
    return list;
}

// Sequences are stored as portable text, but fields take native text, whose key names follow the
// platform and the interface language.
QString nativeSequenceText(const QString &portable)
{
    return QKeySequence(portable, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

} // namespace

class HotKeyEditPage::Private
{
public:
    explicit Private(HotKeyEditPage *page);

    void buildLayout();
    void loadHotkeys();
    void buildRows();
    QGridLayout *addGroupSection(int group);
    void onKeySequenceChanged(int id, const QKeySequence &sequence);
    // Marks every pair of entries that share a sequence; true when there is one.
    bool markConflicts();
    void clearMarks();
    void resetToStored();
    void revertConflicts();
    HotKey *entry(int id);

    HotKeyEditPage *q;
    OrbButton *backButton;
    OrbButton *resetButton;
    QVBoxLayout *contentLayout = nullptr;
    QMap<int, OrbLabel *> groupLabels;
    QMap<int, OrbIconLabel *> nameLabels;
    QMap<int, HotkeyInputWidget *> fields;
    // The edited list, in stored order; loadHotkeys replaces it, and the field handler and
    // revertConflicts change single entries.
    Hotkeys hotkeys;
};

HotKeyEditPage::Private::Private(HotKeyEditPage *page)
    : q(page)
    , backButton(
              new OrbButton(Style::WT_Button_Flat_HotKey, QStringLiteral(":/svg/back.svg"), page))
    , resetButton(
              new OrbButton(Style::WT_Button_Flat_HotKey, QStringLiteral(":/svg/undo.svg"), page))
{}

// Stacks the back and reset bar, a delimiter and a scroll area; contentLayout, inside the scroll
// area, is where addGroupSection puts each group.
void HotKeyEditPage::Private::buildLayout()
{
    auto *layout = new QVBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(12);
    bar->addWidget(backButton);
    bar->addStretch();
    bar->addWidget(resetButton);
    layout->addLayout(bar);
    layout->addWidget(new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, q));
    auto *scrollArea = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, q);
    auto *content = new QWidget(scrollArea);
    contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(32, 16, 32, 16);
    contentLayout->setSpacing(32);
    scrollArea->setWidget(content);
    layout->addWidget(scrollArea);
}

void HotKeyEditPage::Private::loadHotkeys()
{
    hotkeys = storedHotkeys();
}

QGridLayout *HotKeyEditPage::Private::addGroupSection(int group)
{
    auto *section = new QVBoxLayout;
    section->setSpacing(8);
    // groupLabels is empty only before the first section, so every section but the first is
    // preceded by a delimiter.
    if (!groupLabels.isEmpty())
        section->addWidget(new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, q));
    auto *caption = new OrbLabel(Style::WT_Label_First, q);
    groupLabels.insert(group, caption);
    section->addWidget(caption);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    section->addLayout(grid);
    contentLayout->addLayout(section);
    return grid;
}

void HotKeyEditPage::Private::buildRows()
{
    QMap<int, QGridLayout *> grids;
    for (const HotKey &hotkey : qAsConst(hotkeys)) {
        // Grids are found by group, so a group's later entries join its section even when entries
        // of other groups come between them.
        QGridLayout *grid = grids.value(hotkey.group);
        if (!grid) {
            grid = addGroupSection(hotkey.group);
            grids.insert(hotkey.group, grid);
        }
        // An empty QGridLayout still reports one row, so cell (0, 0) is checked: an empty grid
        // gives row 0, after which rowCount is 1 and the next row goes to 1.
        const int row = grid->rowCount() == 1 && !grid->itemAtPosition(0, 0) ? 0 : grid->rowCount();
        auto *name =
                hotkey.iconPath.isEmpty()
                        ? new OrbIconLabel(Style::WT_IconLabel_SideNote_Left, q)
                        : new OrbIconLabel(Style::WT_IconLabel_SideNote_Left, hotkey.iconPath, q);
        auto *field = new HotkeyInputWidget(q);
        field->setKeySequenceText(nativeSequenceText(hotkey.keySequence));
        if (!hotkey.editable)
            field->setMode(HotkeyInputWidget::ReadOnly);
        grid->addWidget(name, row, 0);
        grid->addWidget(field, row, 1);
        // Only the first row of an id is kept in the maps and connected; a later row with the same
        // id is laid out, but translateUi gives its label no text and its edits reach no handler.
        if (fields.contains(hotkey.id))
            continue;
        nameLabels.insert(hotkey.id, name);
        fields.insert(hotkey.id, field);
        const int id = hotkey.id;
        // The id is captured by value; q as context ends the connection together with the page,
        // which owns the Private the lambda uses.
        connect(field, &HotkeyInputWidget::keySequenceChanges, q,
                [this, id](const QKeySequence &sequence) { onKeySequenceChanged(id, sequence); });
    }
    contentLayout->addStretch();
}

HotKey *HotKeyEditPage::Private::entry(int id)
{
    // Linear search; returns the first entry with the id, or null when there is none.
    for (HotKey &hotkey : hotkeys) {
        if (hotkey.id == id)
            return &hotkey;
    }
    return nullptr;
}

void HotKeyEditPage::Private::clearMarks()
{
    for (HotkeyInputWidget *field : qAsConst(fields))
        field->setError(false);
}

// Compares every pair by portable text, so n entries take n(n-1)/2 comparisons; entries with the
// same id are never counted against each other, and two empty sequences compare equal like any
// others. Marks are set silently, so no tip appears, and none are cleared here, which is why
// callers clear them first.
bool HotKeyEditPage::Private::markConflicts()
{
    bool conflict = false;
    for (int first = 0; first < hotkeys.size(); ++first) {
        for (int second = first + 1; second < hotkeys.size(); ++second) {
            if (hotkeys.at(first).id == hotkeys.at(second).id ||
                hotkeys.at(first).keySequence != hotkeys.at(second).keySequence)
                continue;
            conflict = true;
            for (int id : {int(hotkeys.at(first).id), int(hotkeys.at(second).id)}) {
                if (HotkeyInputWidget *field = fields.value(id))
                    field->setErrorSilently(true);
            }
        }
    }
    return conflict;
}

void HotKeyEditPage::Private::onKeySequenceChanged(int id, const QKeySequence &sequence)
{
    // Stored in portable text, the form markConflicts compares and storedHotkeys returns.
    if (HotKey *hotkey = entry(id))
        hotkey->keySequence = sequence.toString(QKeySequence::PortableText);
    clearMarks();
    const bool conflict = markConflicts();
    HotkeyInputWidget *field = fields.value(id);
    // Of the conflicting fields only the one just edited goes through setError, which shows the
    // tip under it; the others keep their silent marks.
    if (field && field->hasError()) {
        field->setErrorSilently(false);
        field->setError(true);
    }
    emit q->keysSequenceChanges(conflict);
}

void HotKeyEditPage::Private::resetToStored()
{
    loadHotkeys();
    // Fields are rewritten only where their portable text differs from the reloaded one; the marks
    // are then recomputed from scratch.
    for (const HotKey &hotkey : qAsConst(hotkeys)) {
        HotkeyInputWidget *field = fields.value(hotkey.id);
        if (field && field->keySequenceText() != hotkey.keySequence)
            field->setKeySequenceText(nativeSequenceText(hotkey.keySequence));
    }
    clearMarks();
    emit q->keysSequenceChanges(markConflicts());
}

void HotKeyEditPage::Private::revertConflicts()
{
    const Hotkeys stored = storedHotkeys();
    // Only marked fields are reverted, each to its stored sequence, and then unmarked; an id
    // missing from the stored list keeps its current sequence.
    for (HotKey &hotkey : hotkeys) {
        HotkeyInputWidget *field = fields.value(hotkey.id);
        if (!field || !field->hasError())
            continue;
        for (const HotKey &original : stored) {
            if (original.id == hotkey.id) {
                hotkey.keySequence = original.keySequence;
                break;
            }
        }
        field->setKeySequenceText(nativeSequenceText(hotkey.keySequence));
        field->setError(false);
    }
    // Marks are counted again after the revert, so the signal reports whatever conflicts the
    // stored sequences still leave.
    emit q->keysSequenceChanges(markConflicts());
}

HotKeyEditPage::HotKeyEditPage(QWidget *parent)
    : OrbFrame(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("HotKeyEditPage"));
    d->buildLayout();
    d->loadHotkeys();
    d->buildRows();
    connect(d->resetButton, &OrbButton::clicked, this, [this] { d->resetToStored(); });
    connect(d->backButton, &OrbButton::clicked, this, [this] {
        // The revert runs before backClicked, so whoever handles that signal already finds the
        // marked fields back at their stored sequences.
        d->revertConflicts();
        emit backClicked();
    });
    // Run last, since the name and group labels it fills are created by buildRows.
    translateUi();
}

HotKeyEditPage::~HotKeyEditPage() = default;

Hotkeys HotKeyEditPage::hotkeys() const
{
    return d->hotkeys;
}

void HotKeyEditPage::translateUi()
{
    d->backButton->setText(QCoreApplication::translate("Dialog_Settings", "Hotkeys"));
    d->resetButton->setText(QCoreApplication::translate("Dialog_Settings", "Reset"));
    // Captions take their texts from the ids they were stored under, so a language change needs no
    // rebuild.
    for (auto it = d->nameLabels.cbegin(); it != d->nameLabels.cend(); ++it)
        it.value()->setText(hotkeyName(it.key()));
    for (auto it = d->groupLabels.cbegin(); it != d->groupLabels.cend(); ++it)
        it.value()->setText(hotkeyGroupName(it.key()));
    for (HotkeyInputWidget *field : qAsConst(d->fields))
        field->translateUi();
}

void HotKeyEditPage::onSave() {}

void HotKeyEditPage::onCancel() {}

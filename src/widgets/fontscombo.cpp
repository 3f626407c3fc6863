/*
 * Keeps one popup for every font combo: it lists the families read from the font database as
 * buttons of one exclusive group, keyed by family name, under a search field that filters them
 * after a short pause in typing. FontsCombo::initSharedMenu builds it and must run before any
 * combo is toggled or setPlaceholderText is called; until then those calls only log, and family
 * lookups fall back to a default-constructed FamilyInfo. Checking a combo calls showFor, which
 * ties the popup to that combo. A pick or a hide hands the chosen family back through
 * selectFamily, and hiding also unchecks the combo and gives back the earlier focus.
 */
#include "widgets/fontscombo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>

#include "core/services.h"
#include "tracelogger.h"
#include "utils/orbexclusivebuttongroup.h"
#include "utils/orbgeometryutils.h"
#include "widgets/familyinfo.h"
#include "widgets/orblineedit.h"
#include "widgets/orbscrollarea.h"
#include "windows/orbpopupmenu.h"

namespace {

// Once filling has taken longer than this, buttons stop being drawn in their own typefaces.
constexpr int fillTimeLimitMs = 2000;
// Pause after the last keystroke before the search text is applied to the list.
constexpr int filterDelayMs = 150;
constexpr int searchMaxLength = 255;
// Length of a sample, counted in user-perceived characters rather than code units.
constexpr int sampleLength = 8;

// At most the first count user-perceived characters of the text.
QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int end = 0;
    // Steps one boundary at a time; toNextBoundary gives -1 when none is left, and the size check
    // stops at the text's end. For "Abc" and a count of 8, end becomes 1, 2, 3 and the whole text
    // is returned; an empty text skips the loop and gives an empty string.
    for (int i = 0; i < count && end != -1 && end < text.size(); ++i)
        end = finder.toNextBoundary();
    return end == -1 ? text : text.left(end);
}

// The popup itself; one instance lives in sharedMenu and serves every combo in turn.
class GlobalFamiliesMenu : public OrbPopupMenu
{
public:
    GlobalFamiliesMenu(QWidget *parent, int popupStyleType, int itemStyleType, int searchStyleType);

    void fillFamilies();
    void showFor(FontsCombo *combo);
    // An unknown name gives a default-constructed FamilyInfo, and the two style checks read its
    // fields.
    FamilyInfo info(const QString &name) const { return m_families.value(name); }
    bool hasBold(const QString &name) const { return info(name).hasBold; }
    bool hasItalic(const QString &name) const { return info(name).hasItalic; }
    OrbLineEdit *searchField() const { return m_searchField; }

private:
    void applyFilter();
    void onShowed();
    void onHided();
    void onFamilyToggled(const QVariant &userData);

    // The combo the popup is open for; the guarded pointer becomes null if that combo is destroyed
    // meanwhile, so onHided and onFamilyToggled skip it.
    QPointer<FontsCombo> m_currentCombo;
    OrbExclusiveButtonGroup *m_familyGroup;
    QMap<QString, FamilyInfo> m_families;
    QStringList m_names;
    // Focus holder from before onShowed activated the popup, given back in onHided.
    QPointer<QWidget> m_previousFocus;
    OrbLineEdit *m_searchField;
    QTimer m_filterTimer;
    // The filter the list shows, and the latest typed text waiting for the timer; applyFilter does
    // nothing while they match.
    QString m_appliedFilter;
    QString m_pendingFilter;
    // Started by showFor and read by onShowed to log how long opening took.
    QElapsedTimer m_openTimer;
};

// Guarded, so the checks in FontsCombo and sharedInfo see null once the menu is destroyed with its
// parent.
QPointer<GlobalFamiliesMenu> sharedMenu;

GlobalFamiliesMenu::GlobalFamiliesMenu(QWidget *parent, int popupStyleType, int itemStyleType,
                                       int searchStyleType)
    : OrbPopupMenu(popupStyleType, Qt::Vertical, parent)
{
    setCloseOnClick(false);
    enableScrolling(Qt::Vertical, OrbStyle::WT_ScrollArea_Default);
    centralWidget()->setMaximumHeight(600);

    m_familyGroup = new OrbExclusiveButtonGroup(itemStyleType, this);
    fillFamilies();

    m_searchField = new OrbLineEdit(searchStyleType, this);
    m_searchField->setMaxLength(searchMaxLength);
    // Put at index 0, the search field sits before the scrolled list; a box layout is created when
    // the central widget has none.
    auto *layout = qobject_cast<QBoxLayout *>(centralWidget()->layout());
    if (!layout) {
        layout = new QVBoxLayout(centralWidget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->insertWidget(0, m_searchField);

    m_filterTimer.setSingleShot(true);
    m_filterTimer.setInterval(filterDelayMs);
    // Debounce: each new text restarts the single-shot timer, so typing "Ar" then "Ari" within 150
    // ms applies only "Ari"; a text equal to the pending one starts nothing.
    QObject::connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text == m_pendingFilter)
            return;
        m_pendingFilter = text;
        m_filterTimer.start();
    });
    QObject::connect(&m_filterTimer, &QTimer::timeout, this, [this] { applyFilter(); });
    QObject::connect(this, &OrbWidget::showed, this, [this] { onShowed(); });
    QObject::connect(this, &OrbWidget::hided, this, [this] { onHided(); });
    QObject::connect(m_familyGroup, &OrbExclusiveButtonGroup::toggled, this,
                     [this](OrbButton *, const QVariant &userData) { onFamilyToggled(userData); });
}

void GlobalFamiliesMenu::fillFamilies()
{
    TraceLogger trace("GlobalFamiliesMenu::fillFamilies", QStringLiteral("Init fonts combo"));
    QElapsedTimer timer;
    timer.start();
    m_families = readFontFamilies();
    m_names = m_families.keys(); // a QMap's keys come sorted
    qInfo() << "Read fonts database:" << timer.elapsed() << "ms. Fonts count:" << m_families.size();

    timer.restart();
    bool stopped = false;
    // Every family font gets the menu font's pixel size, so all entries share the menu's text
    // size.
    const int pixelSize = QFontInfo(font()).pixelSize();
    QList<OrbButton *> created;
    created.reserve(m_names.size());
    for (int i = 0; i < m_names.size(); ++i) {
        // Pumps splash screen events once per family, as the fill can run for seconds.
        if (Services *services = Services::instance())
            services->processSplashEvents();
        const QString &name = m_names.at(i);
        const FamilyInfo info = m_families.value(name);

        // The family name is the button's user data, by which showFor and applyFilter find
        // buttons.
        OrbButton *button = m_familyGroup->addButton(name, QString());
        button->setText(name);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        addWidget(button);
        created.append(button);

        QFont familyFont(name);
        familyFont.setPixelSize(pixelSize);
        // Symbol families and those with a sample text keep the name in the button's own font and
        // show a short sample, or the name itself when no sample text is given, as secondary text
        // in the family's font.
        if (info.symbol || !info.sampleText.isEmpty()) {
            const QString text = info.sampleText.isEmpty() ? name : info.sampleText;
            button->setSecondaryText(firstCharacters(text, sampleLength));
            button->setSecondaryFont(familyFont);
        } else if (!stopped) {
            button->setFont(familyFont);
            button->setMinimumSize(button->sizeHint().expandedTo(button->minimumSize()));
        }

        // Over the limit, every button made so far drops its family font and pinned size, and
        // later ones never get them: with 1000 families and the limit hit at the 400th, no name is
        // drawn in its own typeface. Samples set as secondary text stay.
        if (!stopped && timer.elapsed() > fillTimeLimitMs) {
            qWarning() << "Fonts popup fill is too long. Elapsed time:" << timer.elapsed()
                       << "ms, processed:" << i + 1 << "from" << m_names.size();
            stopped = true;
            QElapsedTimer clearTimer;
            clearTimer.start();
            for (OrbButton *done : qAsConst(created)) {
                done->setMinimumSize(0, 0);
                done->setFont(QFont());
            }
            qInfo() << "Clear already calculated button sizes is done in" << clearTimer.elapsed()
                    << "ms";
        }
    }
    if (!stopped)
        qInfo() << "Fonts popup is filled in" << timer.elapsed()
                << "ms. Fonts count:" << m_names.size();

    QWidget *content = scrollArea()->widget();
    if (auto *layout = qobject_cast<QBoxLayout *>(content->layout()))
        layout->addStretch();
    content->adjustSize();
    qInfo() << "Fonts combo adjust size is done in" << timer.elapsed() << "ms";
}

// Opens the popup for one combo: the combo's family is checked, the popup placed below the combo's
// rectangle without its margins, then scrolled to the checked entry.
void GlobalFamiliesMenu::showFor(FontsCombo *combo)
{
    m_openTimer.start();
    m_currentCombo = combo;
    // Silent, so marking the current family is not taken as a pick that would close the popup at
    // once.
    m_familyGroup->setCurrentUserDataSilently(combo->family());
    const QRect anchor = OrbUtils::globalRect(combo).marginsRemoved(combo->margins());
    showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, true, QPoint(0, 0), 1);
    // Scrolled once shown: a scroll left pending for a popup whose native window is not made
    // yet runs while showNextToRect measures it and crashes in the scroll shadows' update.
    if (OrbButton *checked = m_familyGroup->currentButton())
        ensureWidgetVisible(checked);
    // Registered once shown; onHided removes it again.
    addClickThroughWidget(combo);
}

// Shows the entries whose names contain the filter, ignoring case: "ar" keeps both "Arial" and
// "Garamond", and an empty filter shows all.
void GlobalFamiliesMenu::applyFilter()
{
    if (m_appliedFilter == m_pendingFilter)
        return;
    m_appliedFilter = m_pendingFilter;
    QWidget *content = scrollArea()->widget();
    // One relayout for the whole list instead of one per entry.
    content->hide();
    for (const QString &name : qAsConst(m_names)) {
        // Names without a button are skipped.
        if (OrbButton *button = m_familyGroup->buttonByUserData(name))
            button->setVisible(m_appliedFilter.isEmpty() ||
                               name.contains(m_appliedFilter, Qt::CaseInsensitive));
    }
    content->show();
}

// The previous focus is recorded only when the popup had to be activated to take the keyboard; the
// search field is focused either way.
void GlobalFamiliesMenu::onShowed()
{
    if (!isActiveWindow()) {
        m_previousFocus = QApplication::focusWidget();
        activateWindow();
    }
    m_searchField->setFocus();
    qWarning() << "Fonts popup opened in" << m_openTimer.elapsed();
}

// Undoes onShowed and hands the checked family to the combo, whether the popup closed after a pick
// or was just hidden.
void GlobalFamiliesMenu::onHided()
{
    if (m_previousFocus) {
        m_previousFocus->setFocus();
        m_previousFocus = nullptr;
    }
    // Clearing emits textChanged, which schedules an empty filter, so the next opening shows the
    // full list.
    m_searchField->clear();
    if (FontsCombo *combo = m_currentCombo) {
        removeClickThroughWidget(combo);
        // Silent so onToggled does not run and hide the popup a second time.
        combo->setCheckedSilently(false);
        // selectFamily ignores an unchanged name, so a pick already applied by onFamilyToggled is
        // not reported twice.
        combo->selectFamily(m_familyGroup->currentUserData().toString());
        m_currentCombo = nullptr;
    }
}

// Applies the pick at once, then starts hiding, which ends in onHided.
void GlobalFamiliesMenu::onFamilyToggled(const QVariant &userData)
{
    if (m_currentCombo)
        m_currentCombo->selectFamily(userData.toString());
    hideAnimated();
}

// Style flags for a family, or a default-constructed FamilyInfo while no shared menu exists.
FamilyInfo sharedInfo(const QString &name)
{
    return sharedMenu ? sharedMenu->info(name) : FamilyInfo();
}

} // namespace

FontsCombo::FontsCombo(int styleType, QWidget *parent)
    : OrbButton(styleType, parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(this, &OrbButton::toggled, this, &FontsCombo::onToggled);
}

FontsCombo::~FontsCombo() = default;

void FontsCombo::initSharedMenu(QWidget *parent, int popupStyleType, int itemStyleType,
                                int searchStyleType)
{
    // A second call logs and keeps the existing popup; once that popup is destroyed a new one can
    // be built.
    if (sharedMenu) {
        qCritical() << "WRONG USAGE, shared families popup already exists!";
        return;
    }
    sharedMenu = new GlobalFamiliesMenu(parent, popupStyleType, itemStyleType, searchStyleType);
}

void FontsCombo::setPlaceholderText(const QString &text)
{
    if (!sharedMenu) {
        qCritical() << "WRONG USAGE, call FontsCombo::initSharedMenu(...) before setting "
                       "placeholder text";
        return;
    }
    // One search field serves every combo, so the placeholder is shared too.
    sharedMenu->searchField()->setPlaceholderText(text);
}

QString FontsCombo::family() const
{
    return m_family;
}

bool FontsCombo::hasBold() const
{
    return m_hasBold;
}

bool FontsCombo::hasItalic() const
{
    return m_hasItalic;
}

void FontsCombo::setFamily(const QString &name)
{
    // With null pointers takeFamily reports no flag changes, and nothing is emitted.
    takeFamily(name, nullptr, nullptr);
}

void FontsCombo::selectFamily(const QString &name)
{
    bool boldChanged = false;
    bool italicChanged = false;
    if (!takeFamily(name, &boldChanged, &italicChanged))
        return;
    // familyChanged comes first, then a style signal only for a flag that differs from the
    // previous family's.
    emit familyChanged(m_family);
    if (boldChanged)
        emit hasBoldChanged(m_hasBold);
    if (italicChanged)
        emit hasItalicChanged(m_hasItalic);
}

bool FontsCombo::takeFamily(const QString &name, bool *boldChanged, bool *italicChanged)
{
    if (name.isEmpty() || name == m_family)
        return false;
    m_family = name;
    setText(name);
    // Flags are compared before being overwritten: going from a family with bold to one without
    // gives boldChanged true and m_hasBold false.
    const FamilyInfo info = sharedInfo(name);
    if (boldChanged)
        *boldChanged = info.hasBold != m_hasBold;
    if (italicChanged)
        *italicChanged = info.hasItalic != m_hasItalic;
    m_hasBold = info.hasBold;
    m_hasItalic = info.hasItalic;
    return true;
}

void FontsCombo::onToggled(bool checked)
{
    if (!sharedMenu) {
        qCritical() << "WRONG USAGE, call FontsCombo::initSharedMenu(...)";
        // Nothing opened, so the combo must not stay pressed.
        setCheckedSilently(false);
        return;
    }
    // Unchecking hides the popup; the rest of the closing happens in onHided.
    if (checked)
        sharedMenu->showFor(this);
    else
        sharedMenu->hideAnimated();
}

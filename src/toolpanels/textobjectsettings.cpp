/*
 * Builds the text settings panel from caption-and-control groups. It holds font family and size,
 * five checkable style buttons, line and letter spacing combos, four alignment buttons, text and
 * outline colours, outline size, opacity, shadow and stacking order. Each control change becomes a
 * setValue under a property key, either through explicit connections or through the base class's
 * forwardEdits. Values go the other way through loadValue, which sets controls silently, so
 * showing an object or the remembered values does not come back as edits. The constructor fills
 * the combos, adds their labels, and then restores saved values with defaultValues passed along.
 * The destructor zeroes shadow and outline size before storing.
 */
#include "toolpanels/textobjectsettings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "core/enums.h"
#include "core/settingsprovider.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "orbapplication.h"
#include "orbtranslator.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorselector.h"
#include "widgets/fontscombo.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"
#include "widgets/shadowselector.h"
#include "widgets/zindexselector.h"
#include "windows/orbpopupmenu.h"

using namespace ToolPanelLayout;

namespace {

// QPointer turns null once the shared panel is deleted, so a stale panel is never handed out.
QPointer<TextObjectSettings> textObjectSettingsInstance;

// Each call makes a new, unparented combo with the shared style. It gets its parent when the
// constructor's layouts place it.
OrbComboBox *textCombo()
{
    return new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                           OrbComboBox::PopupAtLeastButton);
}

// Checkable, so each style button reports its state as a bool through toggled, which becomes the
// property value.
OrbButton *textStyleButton(const char *icon)
{
    auto *button = new OrbButton(Style::WT_Button_PanelOption, QLatin1String(icon));
    button->setCheckable(true);
    return button;
}

// Puts the caption above its control, 4 px apart, with no margins.
QVBoxLayout *textGroup(QWidget *caption, QWidget *control)
{
    QVBoxLayout *group = vbox(QMargins(), 4);
    group->addWidget(caption);
    group->addWidget(control);
    return group;
}

} // namespace

class TextObjectSettings::Private
{
public:
    // Every widget is created without a parent. The panel's layouts adopt the widgets; alignGroup
    // is not a widget, so the constructor gives it a parent by hand.
    Private()
        : fontLabel(new OrbLabel(Style::WT_Label_Caption))
        , fontsCombo(new FontsCombo(OrbStyle::WT_Button_ComboBox))
        , sizeLabel(new OrbLabel(Style::WT_Label_Caption))
        , sizeCombo(textCombo())
        , boldButton(textStyleButton(":/svg/texttool/bold.svg"))
        , italicButton(textStyleButton(":/svg/texttool/italic.svg"))
        , underlineButton(textStyleButton(":/svg/texttool/underline.svg"))
        , strikeOutButton(textStyleButton(":/svg/texttool/strikethrough.svg"))
        , upperButton(textStyleButton(":/svg/texttool/uppercase.svg"))
        , lineSpacingLabel(new OrbLabel(1080))
        , lineSpacingCombo(textCombo())
        , letterSpacingLabel(new OrbLabel(1080))
        , letterSpacingCombo(textCombo())
        , alignGroup(new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption))
        , textColorSelector(new ColorSelector(Qt::Vertical))
        , outlineColorSelector(new ColorSelector(Qt::Vertical))
        , outlineSizeSelector(new IntSelector)
        , opacitySelector(new IntSelector)
        , shadowSelector(new ShadowSelector)
        , zIndexSelector(new ZIndexSelector)
    {}

    // The style buttons with their keys, in the order the panel completes its values.
    std::vector<std::pair<QLatin1String, OrbButton *>> styleButtons() const
    {
        // One list serves the style row's layout, the toggled connections, setValues' completion
        // and loadValue's fallback, so a button added here joins all four.
        return {{PropertyKey::TextFontWeight, boldButton},
                {PropertyKey::TextFontItalic, italicButton},
                {PropertyKey::TextUnderline, underlineButton},
                {PropertyKey::TextStrikeOut, strikeOutButton},
                {PropertyKey::TextUpper, upperButton}};
    }

    void retranslate();

    // Font sizes in points. Each entry is an item's data; retranslate sets its text, such as "12
    // pt".
    const QList<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72, 120, 216};
    // These spacing factors double as item data and, formatted with one decimal, as item text.
    const QList<double> lineSpacings{1.0, 1.3, 1.5, 2.0};
    const QList<double> letterSpacings{1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 2.0};
    OrbLabel *fontLabel;
    FontsCombo *fontsCombo;
    OrbLabel *sizeLabel;
    OrbComboBox *sizeCombo;
    OrbButton *boldButton;
    OrbButton *italicButton;
    OrbButton *underlineButton;
    OrbButton *strikeOutButton;
    OrbButton *upperButton;
    OrbLabel *lineSpacingLabel;
    OrbComboBox *lineSpacingCombo;
    OrbLabel *letterSpacingLabel;
    OrbComboBox *letterSpacingCombo;
    OrbExclusiveButtonGroup *alignGroup;
    ColorSelector *textColorSelector;
    ColorSelector *outlineColorSelector;
    IntSelector *outlineSizeSelector;
    IntSelector *opacitySelector;
    ShadowSelector *shadowSelector;
    ZIndexSelector *zIndexSelector;
};

void TextObjectSettings::Private::retranslate()
{
    fontLabel->setText(QCoreApplication::translate("MainWindow_Tool_Text", "Font"));
    sizeLabel->setText(QCoreApplication::translate("MainWindow_Tool_Text", "Size"));
    lineSpacingLabel->setText(QCoreApplication::translate("MainWindow_Tool_Text", "Line spacing"));
    letterSpacingLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_Text", "Letter spacing"));
    textColorSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Text", "Text color"));
    outlineColorSelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Text", "Outline"));
    outlineSizeSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_Text", "Outline size"));
    opacitySelector->setTitle(QCoreApplication::translate("MainWindow_Tool_Text", "Opacity text"));
    zIndexSelector->retranslate();
    shadowSelector->retranslate();

    // Falls back step by step: with no application or no translator, the default QLocale is used.
    const OrbApplication *app = OrbApplication::instance();
    const OrbTranslator *translator = app ? app->translator() : nullptr;
    const QLocale locale = translator ? QLocale(translator->currentLanguage()) : QLocale();
    // setItemText finds each item by its data, so the items must already exist. The constructor
    // adds them before it calls this.
    for (int size : sizes)
        sizeCombo->setItemText(
                QVariant(size),
                QCoreApplication::translate("MainWindow_Tool_Text", "%1 pt").arg(size));
    for (double spacing : lineSpacings)
        lineSpacingCombo->setItemText(QVariant(spacing), locale.toString(spacing, 'f', 1));
    for (double spacing : letterSpacings)
        letterSpacingCombo->setItemText(QVariant(spacing), locale.toString(spacing, 'f', 1));
}

TextObjectSettings::TextObjectSettings(QWidget *parent)
    : AbstractSettings(parent)
    , d(std::make_unique<Private>())
{
    // Registers the enum under this exact type name, so Qt can carry it as a QVariant and across
    // queued connections.
    qRegisterMetaType<TextType>("TextObjectSettings::TextType");
    // The group is no widget: the layout does not adopt it.
    d->alignGroup->setParent(this);
    for (int size : d->sizes)
        d->sizeCombo->addItem(QVariant(size));
    // 12 matches the Size entry in defaultValues.
    d->sizeCombo->setCurrentDataSilently(QVariant(12));
    for (double spacing : d->lineSpacings)
        d->lineSpacingCombo->addItem(QVariant(spacing));
    d->lineSpacingCombo->setCurrentDataSilently(QVariant(1.0));
    for (double spacing : d->letterSpacings)
        d->letterSpacingCombo->addItem(QVariant(spacing));
    d->letterSpacingCombo->setCurrentDataSilently(QVariant(1.0));
    // With 18 sizes, the popup scrolls vertically instead of growing past the screen.
    d->sizeCombo->popupMenu()->enableScrolling(Qt::Vertical, OrbStyle::WT_ScrollArea_Default);
    d->opacitySelector->setType(IntSelector::Percent);
    d->opacitySelector->setValueSilently(100);
    d->shadowSelector->setSizeVisible(true);

    QVBoxLayout *outer = panelLayout(this, 16, 16);
    QVBoxLayout *block = vbox(QMargins(), 16);

    QHBoxLayout *fontRow = hbox(sideMargins(), 8);
    // The stretch factors 9 and 5 give the font combo about two thirds of the row's width.
    fontRow->addLayout(textGroup(d->fontLabel, d->fontsCombo), 9);
    fontRow->addLayout(textGroup(d->sizeLabel, d->sizeCombo), 5);
    block->addLayout(fontRow);
    QHBoxLayout *styleRow = hbox(sideMargins(), 4);
    for (const auto &entry : d->styleButtons())
        styleRow->addWidget(entry.second);
    block->addLayout(styleRow);
    QHBoxLayout *spacingRow = hbox(sideMargins(), 8);
    spacingRow->addLayout(textGroup(d->lineSpacingLabel, d->lineSpacingCombo));
    spacingRow->addLayout(textGroup(d->letterSpacingLabel, d->letterSpacingCombo));
    block->addLayout(spacingRow);
    QHBoxLayout *alignRow = hbox(sideMargins(), 4);
    const std::pair<Enums::TextAlign, const char *> aligns[] = {
            {Enums::TextAlign::Left, ":/svg/texttool/align_left.svg"},
            {Enums::TextAlign::Center, ":/svg/texttool/align_center.svg"},
            {Enums::TextAlign::Right, ":/svg/texttool/align_right.svg"},
            {Enums::TextAlign::Full, ":/svg/texttool/align_full.svg"}};
    // Each alignment button carries its Enums::TextAlign as user data, and the group's toggled
    // signal passes that data to setValue.
    for (const auto &[align, icon] : aligns)
        alignRow->addWidget(
                d->alignGroup->addButton(QVariant::fromValue(align), QLatin1String(icon)));
    block->addLayout(alignRow);

    QVBoxLayout *colours = vbox(sideMargins(), 16);
    colours->addWidget(delimiter());
    QHBoxLayout *colourRow = hbox(QMargins(), 20);
    colourRow->addWidget(d->textColorSelector);
    colourRow->addStretch();
    colourRow->addWidget(d->outlineColorSelector);
    colours->addLayout(colourRow);
    block->addLayout(colours);
    QVBoxLayout *sizes = vbox(QMargins(20, 0, 20, 0), 16);
    sizes->addWidget(d->outlineSizeSelector);
    sizes->addWidget(d->opacitySelector);
    block->addLayout(sizes);
    block->addLayout(delimitedBlock({d->shadowSelector}));
    block->addWidget(d->zIndexSelector);
    outer->addLayout(block);
    outer->addStretch();

    connect(d->fontsCombo, &FontsCombo::familyChanged, this,
            [this](const QString &family) { setValue(PropertyKey::TextFontFamily, family); });
    connect(d->fontsCombo, &FontsCombo::hasBoldChanged, d->boldButton, &QWidget::setEnabled);
    connect(d->fontsCombo, &FontsCombo::hasItalicChanged, d->italicButton, &QWidget::setEnabled);
    // The change signals only report later changes, so bold and italic availability is synced once
    // here for the family the combo already shows.
    d->boldButton->setEnabled(d->fontsCombo->hasBold());
    d->italicButton->setEnabled(d->fontsCombo->hasItalic());
    const std::pair<QLatin1String, OrbComboBox *> combos[] = {
            {PropertyKey::Size, d->sizeCombo},
            {PropertyKey::TextLineSpacing, d->lineSpacingCombo},
            {PropertyKey::TextLetterSpacing, d->letterSpacingCombo}};
    for (const auto &[key, combo] : combos) {
        // Before C++20, a lambda cannot capture a structured binding, so key is copied in with an
        // init-capture.
        connect(combo, &OrbComboBox::currentDataChanged, this,
                [this, key = key](const QVariant &data) { setValue(key, data); });
    }
    for (const auto &[key, button] : d->styleButtons()) {
        connect(button, &OrbButton::toggled, this,
                [this, key = key](bool checked) { setValue(key, checked); });
    }
    connect(d->alignGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                setValue(PropertyKey::TextAlign, userData);
            });
    forwardEdits(PropertyKey::FillColor, d->textColorSelector);
    forwardEdits(PropertyKey::OutlineColor, d->outlineColorSelector);
    forwardEdits(PropertyKey::Opacity, d->opacitySelector);
    forwardEdits(PropertyKey::OutlineSize, d->outlineSizeSelector);
    forwardEdits(d->shadowSelector);
    forwardEdits(d->zIndexSelector);

    // The item texts are set first so the combos have labels before restoreValues runs.
    d->retranslate();
    restoreValues(&SettingsProvider::textObjectSettings, &TextObjectSettings::defaultValues);
    setObjectName(QStringLiteral("TextObjectSettings"));
}

TextObjectSettings::~TextObjectSettings()
{
    // Outline and shadow chosen for new texts last only for the run.
    m_values.insert(PropertyKey::Shadow, 0);
    // Zero is written into m_values itself, so both keys are stored as 0 even if the user never
    // touched them.
    m_values.insert(PropertyKey::OutlineSize, 0);
    storeValues(&SettingsProvider::setTextObjectSettings);
}

TextObjectSettings *TextObjectSettings::instance()
{
    return sharedPanel(textObjectSettingsInstance);
}

TextObjectSettings *TextObjectSettings::takeInstance()
{
    return takeSharedPanel(textObjectSettingsInstance);
}

// The outline colour starts fully transparent and the outline size starts at 0, so a new text has
// no visible outline.
QHash<QLatin1String, QVariant> TextObjectSettings::defaultValues()
{
    return {{PropertyKey::TextFontFamily, defaultTextFamily()},
            {PropertyKey::Size, 12},
            {PropertyKey::TextFontWeight, false},
            {PropertyKey::TextFontItalic, false},
            {PropertyKey::TextUnderline, false},
            {PropertyKey::TextStrikeOut, false},
            {PropertyKey::TextUpper, false},
            {PropertyKey::FillColor, QColor(Qt::black)},
            {PropertyKey::OutlineColor, QColor(0, 0, 0, 0)},
            {PropertyKey::Opacity, 100},
            {PropertyKey::OutlineSize, 0},
            {PropertyKey::TextLetterSpacing, 1.0},
            {PropertyKey::TextLineSpacing, 1.0},
            {PropertyKey::TextAlign, QVariant::fromValue(Enums::TextAlign::Left)}};
}

// Without an object, the remembered values are shown. With one, each of the object's properties
// goes through loadValue: keys the panel does not know are ignored, and controls for keys the
// object lacks keep their last state.
void TextObjectSettings::setObject(GraphicsObject *object)
{
    if (!object) {
        loadValues(m_values);
        return;
    }
    loadValues(object->properties());
}

void TextObjectSettings::retranslate()
{
    d->retranslate();
}

void TextObjectSettings::setValues(const QHash<QLatin1String, QVariant> &values)
{
    // When the caller passes m_values itself, or a hash that shares its data, the assignment is
    // skipped.
    if (!values.isSharedWith(m_values))
        m_values = values;
    // complete checks the caller's hash: a key missing from it is filled into m_values from the
    // control that shows it now. For example, setValues({Size: 20}) keeps 20 and takes the family,
    // styles, colours, spacings and alignment from the controls.
    const auto complete = [this, &values](QLatin1String key, const QVariant &current) {
        if (!values.contains(key))
            m_values.insert(key, current);
    };
    complete(PropertyKey::TextFontFamily, d->fontsCombo->family());
    complete(PropertyKey::Size, d->sizeCombo->currentData());
    // Shadow is not filled in from the controls, so it is kept only if the caller's hash contains
    // it.
    for (const auto &[key, button] : d->styleButtons())
        complete(key, button->isChecked());
    complete(PropertyKey::FillColor, d->textColorSelector->color());
    complete(PropertyKey::OutlineColor, d->outlineColorSelector->color());
    complete(PropertyKey::Opacity, d->opacitySelector->value());
    complete(PropertyKey::OutlineSize, d->outlineSizeSelector->value());
    complete(PropertyKey::TextLetterSpacing, d->letterSpacingCombo->currentData());
    complete(PropertyKey::TextLineSpacing, d->lineSpacingCombo->currentData());
    complete(PropertyKey::TextAlign, d->alignGroup->currentUserData());
    loadValues(m_values);
}

void TextObjectSettings::loadValues(const QHash<QLatin1String, QVariant> &values)
{
    // Hash order is arbitrary, but each key drives its own control, so the order does not change
    // the result.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        loadValue(it.key(), it.value());
}

void TextObjectSettings::loadValue(QLatin1String key, const QVariant &value)
{
    if (key == PropertyKey::TextFontFamily) {
        // Bold and italic availability is refreshed here from the new family rather than left to
        // the combo's change signals.
        d->fontsCombo->setFamily(value.toString());
        d->boldButton->setEnabled(d->fontsCombo->hasBold());
        d->italicButton->setEnabled(d->fontsCombo->hasItalic());
    } else if (key == PropertyKey::Size) {
        d->sizeCombo->setCurrentDataSilently(value, QString());
    } else if (key == PropertyKey::FillColor) {
        d->textColorSelector->setColor(value.value<QColor>());
    } else if (key == PropertyKey::OutlineColor) {
        d->outlineColorSelector->setColor(value.value<QColor>());
    } else if (key == PropertyKey::Opacity) {
        d->opacitySelector->loadValue(value);
    } else if (key == PropertyKey::OutlineSize) {
        d->outlineSizeSelector->loadValue(value);
    } else if (key == PropertyKey::TextLetterSpacing) {
        d->letterSpacingCombo->setCurrentDataSilently(value, QString());
    } else if (key == PropertyKey::TextLineSpacing) {
        d->lineSpacingCombo->setCurrentDataSilently(value, QString());
    } else if (key == PropertyKey::TextAlign) {
        d->alignGroup->setCurrentUserDataSilently(value);
    } else if (key == PropertyKey::Shadow) {
        d->shadowSelector->loadValue(value);
    } else {
        // Any other key is checked against the style keys; a match checks or unchecks that button
        // from the value's bool, and an unknown key changes nothing.
        for (const auto &[styleKey, button] : d->styleButtons()) {
            if (key == styleKey)
                button->setCheckedSilently(value.toBool());
        }
    }
}

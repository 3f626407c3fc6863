/*
 * A popup for choosing a colour from fourteen preset swatches, a saturation/value square, a hue
 * slider and hex and RGB entries. d->color is the one current colour. Every change made in a
 * control goes through Private::choose, which calls setColor to update all controls silently and
 * then emits colorSelected, so controls never feed back into each other. The dialog filters key
 * presses on itself and on its entries for Tab, Escape and Enter. showEvent records the colour
 * that Escape returns to.
 */
#include "widgets/colordialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "theme/style.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorbutton.h"
#include "widgets/colorpickerhsv.h"
#include "widgets/colorslider.h"
#include "widgets/hexspinbox.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orblabel.h"
#include "widgets/orbspinbox.h"

namespace {
// Fourteen presets in seven columns make two rows.
constexpr int colorDialogPresetColumns = 7;
} // namespace

class ColorDialog::Private
{
public:
    explicit Private(ColorDialog *dialog);

    OrbSpinBox *newEntry(ColorDialog *dialog) const;
    // Applies a colour chosen in one of the controls and reports it.
    void choose(const QColor &color);

    ColorDialog *q;
    QList<QColor> presets;
    OrbLabel *customLabel;
    OrbExclusiveButtonGroup *presetGroup;
    ColorPickerHSV *picker;
    ColorSlider *hueSlider;
    OrbLabel *hexLabel;
    HexSpinBox *hexEntry;
    OrbLabel *redLabel;
    OrbLabel *greenLabel;
    OrbLabel *blueLabel;
    OrbSpinBox *redEntry;
    OrbSpinBox *greenEntry;
    OrbSpinBox *blueEntry;
    // Transparent equals preset 0, so that swatch is checked after construction.
    QColor color = Qt::transparent;
    // Replaced by the current colour in every showEvent before it is used.
    QColor colorAtOpening = Qt::red;
};

// A preset's index is its swatch's user data and fixes both its grid place and its Tab order.
ColorDialog::Private::Private(ColorDialog *dialog)
    : q(dialog)
    , presets{Qt::transparent,
              QColor(0xFF, 0x00, 0x00),
              QColor(0xFF, 0x6B, 0x00),
              QColor(0xFF, 0xE5, 0x00),
              QColor(0x00, 0xDC, 0x09),
              QColor(0x00, 0xFF, 0xC2),
              Qt::white,
              QColor(0x1B, 0xC8, 0xFF),
              QColor(0x00, 0x66, 0xFF),
              QColor(0x05, 0x00, 0xFF),
              QColor(0x9E, 0x00, 0xFF),
              QColor(0xFF, 0x00, 0xF5),
              QColor(0xFF, 0x00, 0x6B),
              Qt::black}
    , customLabel(new OrbLabel(Style::WT_Label_Caption, dialog))
    , presetGroup(new OrbExclusiveButtonGroup(Style::WT_Button_ColorDialogSwatch, dialog))
    , picker(new ColorPickerHSV(dialog))
    , hueSlider(new ColorSlider(dialog))
    , hexLabel(new OrbLabel(Style::WT_Label_Caption, dialog))
    , hexEntry(new HexSpinBox(dialog))
    , redLabel(new OrbLabel(Style::WT_Label_Caption, dialog))
    , greenLabel(new OrbLabel(Style::WT_Label_Caption, dialog))
    , blueLabel(new OrbLabel(Style::WT_Label_Caption, dialog))
    , redEntry(newEntry(dialog))
    , greenEntry(newEntry(dialog))
    , blueEntry(newEntry(dialog))
{}

OrbSpinBox *ColorDialog::Private::newEntry(ColorDialog *dialog) const
{
    // One entry per 8-bit channel, hence 0..255.
    auto *entry = new OrbSpinBox(Style::WT_SpinBox_ColorDialog, dialog);
    entry->setRange(0, 255);
    return entry;
}

void ColorDialog::Private::choose(const QColor &chosen)
{
    // setColor runs first, so listeners that read color() during the signal already see the new
    // colour.
    q->setColor(chosen);
    emit q->colorSelected(color);
}

ColorDialog::ColorDialog(QWidget *parent)
    : OrbPopup(Style::WT_Window_ColorDialog, OrbWindow::TitleBar | OrbWindow::Popup, parent,
               OrbWindow::Custom_D2D_Compatible, false)
    , d(std::make_unique<Private>(this))
{
    setAttribute(Qt::WA_TranslucentBackground);

    // Reuses the central widget's vertical layout when there is one; otherwise it builds its own.
    auto *content = qobject_cast<QVBoxLayout *>(centralWidget()->layout());
    if (!content) {
        content = new QVBoxLayout(centralWidget());
        content->setContentsMargins(0, 16, 0, 16);
        content->setSpacing(0);
    }

    // Allowing no checked swatch lets setColor clear the group for a colour that matches no
    // preset.
    d->presetGroup->setUncheckAllowed(true);
    auto *presetGrid = new QGridLayout;
    presetGrid->setContentsMargins(16, 0, 16, 16);
    presetGrid->setSpacing(4);
    for (int i = 0; i < d->presets.size(); ++i) {
        // The button has no parent yet; the layout gives it one when the grid is installed in the
        // content.
        auto *button = new ColorButton(Style::WT_Button_ColorDialogSwatch);
        button->setColor(d->presets.at(i));
        d->presetGroup->addButton(button, QVariant(i));
        // Example: preset 9 goes to row 9/7 = 1, column 9%7 = 2.
        presetGrid->addWidget(button, i / colorDialogPresetColumns, i % colorDialogPresetColumns);
    }
    content->addLayout(presetGrid);
    content->addWidget(new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, this));

    auto *customLayout = new QVBoxLayout;
    customLayout->setContentsMargins(16, 16, 16, 0);
    customLayout->setSpacing(16);
    customLayout->addWidget(d->customLabel);
    content->addLayout(customLayout);

    // The square's drawn edge lines up 16 px from the content edge, like every other row.
    const int m = 9;
    auto *pickerLayout = new QVBoxLayout;
    // With m = 9 the margins are 7 on the left, top and right, and max(0, -1) = 0 at the bottom.
    pickerLayout->setContentsMargins(16 - m, 16 - m, 16 - m, qMax(0, 8 - m));
    pickerLayout->setSpacing(8);
    pickerLayout->addWidget(d->picker);
    content->addLayout(pickerLayout);

    auto *hueLayout = new QVBoxLayout;
    hueLayout->setContentsMargins(16, 0, 16, 0);
    hueLayout->addWidget(d->hueSlider);
    content->addLayout(hueLayout);

    auto *entryRow = new QHBoxLayout;
    entryRow->setContentsMargins(16, 16, 16, 4);
    entryRow->setSpacing(24);
    auto *hexColumn = new QVBoxLayout;
    hexColumn->setContentsMargins(0, 0, 0, 0);
    hexColumn->setSpacing(4);
    hexColumn->addWidget(d->hexEntry);
    hexColumn->addWidget(d->hexLabel);
    entryRow->addLayout(hexColumn);
    auto *rgbGrid = new QGridLayout;
    rgbGrid->setContentsMargins(0, 0, 0, 0);
    rgbGrid->setHorizontalSpacing(12);
    rgbGrid->setVerticalSpacing(4);
    const QList<QPair<OrbSpinBox *, OrbLabel *>> channels{{d->redEntry, d->redLabel},
                                                          {d->greenEntry, d->greenLabel},
                                                          {d->blueEntry, d->blueLabel}};
    for (int column = 0; column < channels.size(); ++column) {
        rgbGrid->addWidget(channels.at(column).first, 0, column);
        rgbGrid->addWidget(channels.at(column).second, 1, column);
    }
    entryRow->addLayout(rgbGrid);
    content->addLayout(entryRow);
    content->addStretch();

    // Focused entries receive key presses first, so each entry is filtered too, not only the
    // dialog.
    installEventFilter(this);
    for (QWidget *entry :
         {static_cast<QWidget *>(d->hexEntry), static_cast<QWidget *>(d->redEntry),
          static_cast<QWidget *>(d->greenEntry), static_cast<QWidget *>(d->blueEntry)})
        entry->installEventFilter(this);

    setColor(d->color);
    emit colorSelected(d->color);

    connect(d->presetGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &userData) {
                // An invalid user data value (no swatch checked) is ignored, so unchecking changes
                // nothing.
                if (userData.isValid())
                    d->choose(d->presets.value(userData.toInt()));
            });
    connect(d->picker, &ColorPickerHSV::colorSelected, this,
            [this](const QColor &c) { d->choose(c); });
    // Keeps the current saturation and value and forces full alpha. Example: current (255,0,0) and
    // slider 120 give (0,255,0).
    connect(d->hueSlider, &ColorSlider::valueChanged, this, [this](int h) {
        int hue = 0;
        int s = 0;
        int v = 0;
        d->color.getHsv(&hue, &s, &v);
        d->choose(QColor::fromHsv(h, s, v, 255));
    });
    connect(d->hexEntry, &HexSpinBox::intValueChanged, this,
            [this](int v) { d->choose(QColor(QRgb(v))); });
    connect(d->redEntry, &OrbSpinBox::intValueChanged, this, [this](int v) {
        // Starts from the current colour, so the other channels and alpha stay as they are.
        QColor c = d->color;
        c.setRed(v);
        d->choose(c);
    });
    connect(d->greenEntry, &OrbSpinBox::intValueChanged, this, [this](int v) {
        QColor c = d->color;
        c.setGreen(v);
        d->choose(c);
    });
    connect(d->blueEntry, &OrbSpinBox::intValueChanged, this, [this](int v) {
        QColor c = d->color;
        c.setBlue(v);
        d->choose(c);
    });

    d->hexLabel->setText(QStringLiteral(" Hex"));
    d->redLabel->setText(QStringLiteral(" R"));
    d->greenLabel->setText(QStringLiteral(" G"));
    d->blueLabel->setText(QStringLiteral(" B"));
    translateUi();
}

ColorDialog::~ColorDialog() = default;

QColor ColorDialog::color() const
{
    return d->color;
}

void ColorDialog::setColor(const QColor &color)
{
    // A colour equal to a preset checks that swatch silently; any other colour leaves none
    // checked.
    const int preset = d->presets.indexOf(color);
    if (preset >= 0)
        d->presetGroup->setCurrentUserDataSilently(QVariant(preset));
    else
        d->presetGroup->clearCurrentSilently();
    d->color = color;
    // name() gives "#rrggbb", and its last six digits are parsed as hex. Example: (0x1B,0xC8,0xFF)
    // gives 1bc8ff = 1820927; alpha is not part of it.
    d->hexEntry->setValueSilently(color.name().right(6).toInt(nullptr, 16));
    d->redEntry->setValueSilently(color.red());
    d->greenEntry->setValueSilently(color.green());
    d->blueEntry->setValueSilently(color.blue());
    d->hueSlider->setValueSilently(color.hue());
    int h = 0;
    int s = 0;
    int v = 0;
    color.getHsv(&h, &s, &v);
    d->picker->setHsv(h, s, v);
}

void ColorDialog::translateUi()
{
    setTitle(QCoreApplication::translate("Dialog_Color", "Other color"));
    d->customLabel->setText(QCoreApplication::translate("Dialog_Color", "Custom color"));
}

bool ColorDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Everything but key presses goes to the base filter unchanged.
    if (event->type() != QEvent::KeyPress)
        return OrbPopup::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Alt and Meta combinations are the desktop's (Alt+Tab); an entry would type Alt+letter as
    // the letter.
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return true;
    // Only the keypad flag is allowed, so keypad Enter counts as alone and Ctrl+Tab does not.
    const bool alone = !(key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
    switch (key->key()) {
    case Qt::Key_Tab:
        if (alone) {
            const QVariant current = d->presetGroup->currentUserData();
            // Example: from black (preset 13) Tab wraps to (13+1)%14 = 0, transparent; with no
            // swatch checked it starts at 0.
            const int next = current.isValid() ? (current.toInt() + 1) % d->presets.size() : 0;
            d->choose(d->presets.at(next));
        }
        // Tab is always consumed, so it never moves focus between the entries.
        return true;
    case Qt::Key_Escape:
        if (alone) {
            // Only what was tried since the dialog opened is taken back.
            if (d->color != d->colorAtOpening)
                d->choose(d->colorAtOpening);
            close();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (alone)
            close();
        return true;
    default:
        // Other keys reach the entries through the base filter.
        return OrbPopup::eventFilter(watched, event);
    }
}

void ColorDialog::showEvent(QShowEvent *event)
{
    // Focus on the dialog lets key presses reach this filter even when no entry has focus.
    setFocus();
    // Snapshot taken on every show, so Escape undoes only this opening's changes.
    d->colorAtOpening = d->color;
    OrbPopup::showEvent(event);
}

/*
 * Shows a key sequence as a row of key chips and, when editable, captures a new one. A click or
 * the clear button empties the row and shows the placeholder; each key event is mapped to a Qt key
 * from its physical virtual key, held modifiers are shown while waiting, and the press of a
 * non-modifier key commits the sequence, drops focus and emits keySequenceChanges with the new and
 * the previous sequence. Escape or losing focus restores the committed one. The error flag changes
 * only the painting; setError also shows or hides the ErrorTip that fields share through
 * ErrorTip::currentTip.
 */
#include "dialogs/hotkeyinputwidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "animators/orbwidgetstateanimator.h"
#include "core/virtualkeys.h"
#include "dialogs/errortip.h"
#include "painting/orbcolors.h"
#include "painting/orbpaintcontext.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"

namespace {

constexpr int kPlaceholderLabelStyle = 1081;

// AltGr counts as a modifier key here, but hotkeyModifierOf gives it no bit, so holding it alone
// shows nothing new.
bool hotkeyIsModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Qt leaves a modifier key's own bit out of its press event.
Qt::KeyboardModifiers hotkeyModifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

class HotkeyInputWidget::Private
{
public:
    explicit Private(HotkeyInputWidget *widget);

    void clearChips();
    void showSequence(const QKeySequence &sequence);
    void showText(QString text);
    void beginCapture();
    bool captureKey(QKeyEvent *event);
    void showErrorTip();

    HotkeyInputWidget *q;
    OrbLabel *placeholder;
    OrbButton *clearButton;
    QHBoxLayout *chipRow;
    // current is the committed sequence, shown whenever no capture runs; previous is the one it
    // replaced, sent along with each change.
    QKeySequence previous;
    QKeySequence current;
    bool error = false;
    int mode = Editable;
};

HotkeyInputWidget::Private::Private(HotkeyInputWidget *widget)
    : q(widget)
    , placeholder(new OrbLabel(kPlaceholderLabelStyle, widget))
    , clearButton(new OrbButton(OrbStyle::WT_Button_LineEdit, QStringLiteral(":/svg/cancel.svg"),
                                widget))
    , chipRow(new QHBoxLayout)
{}

void HotkeyInputWidget::Private::clearChips()
{
    // Takes every item, separators included, and deletes its widget with it; takeAt(0) returns
    // null once the row is empty.
    while (QLayoutItem *item = chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void HotkeyInputWidget::Private::showSequence(const QKeySequence &sequence)
{
    showText(sequence.toString(QKeySequence::NativeText));
}

void HotkeyInputWidget::Private::showText(QString text)
{
    clearChips();
    if (!text.isEmpty()) {
        // Native text joins keys with '+', so the Plus key appears as an extra '+'. Folding "++"
        // into one '+' makes the split leave an empty part for it, which the loop shows as "+".
        // Example: "Ctrl++" becomes "Ctrl+", split into "Ctrl" and "", giving the chips Ctrl and
        // +.
        text.replace(QLatin1String("++"), QLatin1String("+"));
        const QStringList parts = text.split(QLatin1Char('+'));
        // While a capture runs the field has focus and the chips take the pressed accent color; a
        // sequence shown without focus keeps the badge style's own colors.
        const QColor focusColor = q->hasFocus() && currentStyle()
                                          ? currentStyle()->color(Style::CL_Accent_Pressed)
                                          : QColor();
        for (const QString &part : parts) {
            // The row holds only chips and separators, so a separator goes before every chip but
            // the first.
            if (chipRow->count() > 0) {
                auto *separator = new OrbLabel(Style::WT_Label_Caption, q);
                separator->setText(QStringLiteral(" + "));
                chipRow->addWidget(separator);
            }
            auto *chip = new OrbIconLabel(Style::WT_IconLabel_KeyBadge, q);
            chip->setText(part.isEmpty() ? QStringLiteral("+") : part);
            if (focusColor.isValid())
                chip->setBackgroundColors(OrbStateColors(focusColor));
            chipRow->addWidget(chip);
        }
    }
    // The placeholder shows only while there are no chips, so an empty committed sequence shows it
    // too.
    placeholder->setVisible(chipRow->count() == 0);
}

void HotkeyInputWidget::Private::beginCapture()
{
    clearChips();
    placeholder->show();
}

bool HotkeyInputWidget::Private::captureKey(QKeyEvent *event)
{
    // The key comes from the physical key, not from the event's text, so the same key gives the
    // same binding whatever the keyboard layout.
    const int key = qtKeyFromVirtualKey(virtualKeyFromKeyEvent(event));
    if (key == Qt::Key_Escape) {
        // Escape can't be bound: it restores the committed sequence and leaves current unchanged.
        showSequence(current);
        q->clearFocus();
        return true;
    }
    // The dispatcher looks bindings up without these bits, so they are not kept either.
    Qt::KeyboardModifiers modifiers =
            event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Keys without a virtual key come back as Key_unknown: nothing a binding could match.
    if (key == 0 || key == Qt::Key_unknown || hotkeyIsModifier(key)) {
        // A press adds the modifier's own bit and a release removes it, so the row follows what is
        // held. Example: holding Ctrl gives "Ctrl+A", chopped to "Ctrl+" and then to "Ctrl"; a
        // form with no '+' is already complete after the first chop.
        if (event->type() == QEvent::KeyPress)
            modifiers |= hotkeyModifierOf(key);
        else
            modifiers &= ~hotkeyModifierOf(key);
        // A modifier alone ends nothing: the held modifiers show while waiting for the key. Their
        // names are those of a sequence with a key, less the key.
        QString names = QKeySequence(int(modifiers) | Qt::Key_A).toString(QKeySequence::NativeText);
        names.chop(1);
        if (names.endsWith(QLatin1Char('+')))
            names.chop(1);
        showText(names);
        // Modifier releases are not consumed and go on to OrbFrame.
        return event->type() == QEvent::KeyPress;
    }
    const QKeySequence sequence(key | int(modifiers));
    showSequence(sequence);
    // Releasing a plain key redraws the chips but commits nothing; only the press commits.
    if (event->type() != QEvent::KeyPress)
        return true;
    // A sequence whose portable text isn't valid UTF-16 is shown but not committed.
    if (!sequence.toString(QKeySequence::PortableText).isValidUtf16())
        return true;
    previous = current;
    current = sequence;
    // Losing focus ends the capture, and the FocusOut case then redraws current without the focus
    // color.
    q->clearFocus();
    emit q->keySequenceChanges(current, previous);
    return true;
}

void HotkeyInputWidget::Private::showErrorTip()
{
    ErrorTip *tip = ErrorTip::currentTip();
    // A visible tip is moved to this field; otherwise a new one is made with this field as its
    // parent.
    if (!tip || !tip->isVisible())
        tip = new ErrorTip(Style::WT_Window_ErrorTip, q);
    tip->showForWidget(q);
}

HotkeyInputWidget::HotkeyInputWidget(QWidget *parent)
    : OrbFrame(Style::WT_Frame_HotKeyInput, parent)
{
    // Built in the body: the parts' construction already sends events here, which look at d.
    d = std::make_unique<Private>(this);
    setObjectName(QStringLiteral("HotkeyInputWidget"));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    d->chipRow->setContentsMargins(0, 0, 0, 0);
    d->chipRow->setSpacing(0);
    layout->addLayout(d->chipRow);
    layout->addWidget(d->placeholder);
    layout->addStretch();
    layout->addWidget(d->clearButton);
    d->placeholder->hide();
    connect(d->clearButton, &OrbButton::clicked, this, [this] {
        d->beginCapture();
        setFocus(Qt::MouseFocusReason);
    });
    translateUi();
}

HotkeyInputWidget::~HotkeyInputWidget() = default;

void HotkeyInputWidget::setKeySequenceText(const QString &text)
{
    d->current = QKeySequence(text, QKeySequence::NativeText);
    d->showSequence(d->current);
}

QString HotkeyInputWidget::keySequenceText() const
{
    return d->current.toString(QKeySequence::PortableText);
}

void HotkeyInputWidget::setMode(int mode)
{
    d->mode = mode;
    // Read-only hides the clear button and takes no focus, and event() ignores its clicks and
    // keys, so no capture can start.
    d->clearButton->setVisible(mode == Editable);
    setFocusPolicy(mode == Editable ? Qt::ClickFocus : Qt::NoFocus);
    update();
}

int HotkeyInputWidget::mode() const
{
    return d->mode;
}

void HotkeyInputWidget::setError(bool error)
{
    // The flag is set before the tip appears, so the tip is shown for a field that is already
    // marked.
    setErrorSilently(error);
    if (error) {
        d->showErrorTip();
    } else if (ErrorTip *tip = ErrorTip::currentTip(); tip && tip->widget() == this) {
        tip->hide();
    }
}

void HotkeyInputWidget::setErrorSilently(bool error)
{
    if (d->error == error)
        return;
    d->error = error;
    update();
}

bool HotkeyInputWidget::hasError() const
{
    return d->error;
}

void HotkeyInputWidget::translateUi()
{
    d->placeholder->setText(
            QCoreApplication::translate("Dialog_Settings", "Press hotkey combination..."));
    // Key names are the language's too ("Strg"); a field taking keys keeps what it shows.
    if (!hasFocus() && d->chipRow->count() > 0)
        d->showSequence(d->current);
}

bool HotkeyInputWidget::event(QEvent *event)
{
    // The frame's constructor already receives events.
    if (!d)
        return OrbFrame::event(event);
    // Read-only fields pass every click and key on to OrbFrame.
    const bool editable = d->mode == Editable;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (editable && isEnabled()) {
            d->beginCapture();
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (editable && d->captureKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Any unfinished capture, modifiers only or just the placeholder, gives way to the
        // committed sequence.
        d->showSequence(d->current);
        break;
    case QEvent::ShortcutOverride:
        // Every key goes to the capture, none to the window's shortcuts.
        if (editable && hasFocus()) {
            event->accept();
            return true;
        }
        break;
    case QEvent::ToolTip:
        // The tooltip request is consumed and shows the error tip under this field in place of a
        // plain tooltip.
        d->showErrorTip();
        return true;
    case QEvent::Enter:
        // Entering a field while the tip is visible moves the tip to it.
        if (ErrorTip *tip = ErrorTip::currentTip(); tip && tip->isVisible())
            tip->showForWidget(this);
        break;
    case QEvent::Hide:
        if (ErrorTip *tip = ErrorTip::currentTip(); tip && tip->widget() == this)
            tip->hide();
        break;
    default:
        break;
    }
    return OrbFrame::event(event);
}

void HotkeyInputWidget::paintEvent(QPaintEvent *event)
{
    const OrbStyle *style = currentStyle();
    // Editable fields without an error keep the frame's own painting, as does any paint before d
    // exists or without a style.
    if (!d || !style || (!d->error && d->mode == Editable)) {
        OrbFrame::paintEvent(event);
        return;
    }
    OrbPaintContext context(this);
    // Read-only fields use the item base color for both colors; a marked field uses the error base
    // color first and its state-animated background second.
    if (d->mode == ReadOnly) {
        const QColor color = style->color(Style::CL_Item_Base);
        drawFrame(context, color, color);
    } else {
        drawFrame(context, style->color(Style::CL_Error_Base),
                  colorForState(backgroundColors(), *stateAnimator()));
    }
}

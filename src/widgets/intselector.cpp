/*
 * Lays out a caption above a slider and a spin box and keeps the two controls in step: a change in
 * either sets the other silently and emits valueChanged once. For undo, a slider drag takes its
 * previous value when pressed, while a spin box change takes the slider's value before it is
 * overwritten. The slider always swallows wheel events, and the spin box does so unless it has
 * focus.
 */
#include "widgets/intselector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "canvas/workplaceview.h"
#include "core/utils.h"
#include "theme/style.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"

namespace {
constexpr int intSelectorSliderType = 36;
} // namespace

IntSelector::IntSelector(QWidget *parent)
    : InterfaceSelector(parent)
    , m_caption(new OrbLabel(Style::WT_Label_Caption, this))
    , m_slider(new OrbSlider(intSelectorSliderType, Qt::Horizontal, this))
    , m_spinBox(new OrbSpinBox(Style::WT_SpinBox_Integer, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(4, 0, 0, 0);
    captionRow->setSpacing(0);
    captionRow->addWidget(m_caption);
    layout->addLayout(captionRow);
    auto *controlRow = new QHBoxLayout;
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(10);
    controlRow->addWidget(m_slider);
    controlRow->addWidget(m_spinBox);
    layout->addLayout(controlRow);

    m_spinBox->setFocusPolicy(Qt::StrongFocus);
    m_spinBox->installEventFilter(this);
    m_slider->installEventFilter(this);
    m_spinBox->setValue(m_slider->value());

    // Recording on press spans a whole drag, from where it started to wherever it ends.
    connect(m_slider, &OrbSlider::sliderPressed, this,
            [this] { m_previousValue = m_slider->value(); });
    connect(m_slider, &OrbSlider::valueChanged, this, [this](int v) {
        m_currentValue = v;
        // Silent so the spin box does not report the change back and emit it a second time.
        m_spinBox->setValueSilently(v);
        emit valueChanged(v);
    });
    connect(m_spinBox, &OrbSpinBox::intValueChanged, this, [this](int v) {
        // The slider still holds the old value here: with the slider at 40 and 55 typed, previous
        // is 40 and current 55.
        m_previousValue = m_slider->value();
        m_currentValue = v;
        m_slider->setValueSilently(v);
        emit valueChanged(v);
    });
}

void IntSelector::setType(TypeSlider type)
{
    m_type = type;
    switch (type) {
    case Percent:
        m_spinBox->setSuffix(QStringLiteral("%"));
        m_slider->setRange(0, 100);
        m_spinBox->setRange(0, 100);
        break;
    case Degree:
        m_spinBox->setSuffix(QStringLiteral("\u00B0"));
        m_slider->setRange(-180, 180);
        m_spinBox->setRange(-180, 180);
        break;
    case Default:
        break;
    }
    // The slider's value may just have been clamped to the new range, for example from 150 to 100
    // for Percent; the spin box is set to match.
    m_spinBox->setValue(m_slider->value());
}

void IntSelector::setMinimum(int minimum)
{
    m_slider->setMinimum(minimum);
    m_spinBox->setMinimum(minimum);
}

void IntSelector::setMaximum(int maximum)
{
    m_slider->setMaximum(maximum);
    m_spinBox->setMaximum(maximum);
}

void IntSelector::setCenteredMode(int mode)
{
    // The mode is handed to the slider as its tick mode.
    m_slider->setTickMode(mode);
    m_slider->setTickSize(QSize(2, 24), 0);
    m_slider->setRange(-10, 10);
    m_spinBox->setRange(-10, 10);
}

void IntSelector::setValue(int value)
{
    // Goes through the spin box, whose change moves the slider and emits through the connection
    // above.
    m_spinBox->setValue(value);
}

void IntSelector::setValueSilently(int value)
{
    // Taken before the slider is overwritten, so previous holds the value shown until now.
    m_previousValue = m_slider->value();
    m_currentValue = value;
    m_spinBox->setValueSilently(value);
    m_slider->setValueSilently(value);
}

int IntSelector::value() const
{
    return m_slider->value();
}

// Fills both controls without touching the recorded previous and current values.
void IntSelector::loadValue(QVariant value)
{
    int number = 0;
    if (!variantToInt(value, &number))
        return;
    m_spinBox->setValueSilently(number);
    m_slider->setValueSilently(number);
}

void IntSelector::setTitle(const QString &text)
{
    if (text.isEmpty()) {
        m_caption->hide();
        return;
    }
    m_caption->setText(text);
    m_caption->show();
}

bool IntSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_spinBox) {
        // Scrolling a panel over an unfocused field must not change values.
        if (event->type() == QEvent::Wheel && !m_spinBox->hasFocus())
            return true;
        // Escape moves focus to the workplace view; the event is still passed on, not consumed.
        if (event->type() == QEvent::KeyRelease && m_spinBox->hasFocus() &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            WorkplaceView::instance()->setFocus();
    } else if (watched == m_slider && event->type() == QEvent::Wheel) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Keeps one error tip at a time: each new tip deletes the one before it and takes its place in a
 * file-level pointer, which currentTip returns and the destructor clears. showForWidget hides the
 * tip, then shows it again only under a HotkeyInputWidget that reports an error. The tip is given
 * the field's width and placed at the field's bottom-left corner. hideEvent forgets the field, so
 * the next call for any field starts fresh.
 */
#include "dialogs/errortip.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "dialogs/hotkeyinputwidget.h"
#include "widgets/orblabel.h"

namespace {

constexpr int kErrorTipLabelStyle = 1084;

ErrorTip *s_errorTip = nullptr;

} // namespace

ErrorTip::ErrorTip(int windowStyleType, QWidget *parent, bool noStyle, const QString &objectName)
    : OrbWindow(windowStyleType, WindowParams(), parent, Custom_D2D_Compatible, noStyle, objectName)
    , m_label(new OrbLabel(kErrorTipLabelStyle, this))
{
    // A tooltip for the window system, typed before the native window exists: the field's keys
    // stay with the settings while it shows.
    overrideWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::ToolTip |
                        Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The old tip's destructor finds the pointer still set to itself and clears it, and the new
    // tip is stored right after.
    delete s_errorTip;
    s_errorTip = this;

    // A horizontal layout the central widget already has is reused. Otherwise a new one is made
    // with zero margins.
    auto *layout = qobject_cast<QHBoxLayout *>(centralWidget()->layout());
    if (!layout) {
        layout = new QHBoxLayout(centralWidget());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->setSpacing(8);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    translateUi();
    setObjectName(objectName);
}

ErrorTip::~ErrorTip()
{
    if (s_errorTip == this)
        s_errorTip = nullptr;
}

ErrorTip *ErrorTip::currentTip()
{
    return s_errorTip;
}

void ErrorTip::showForWidget(QWidget *widget)
{
    // A repeated call for the field already shown leaves the tip as it is.
    if (!widget || widget == m_widget)
        return;
    // Hiding first means that a field without an error, or a widget that is not a hotkey field,
    // ends with no tip showing.
    hide();
    const auto *field = qobject_cast<HotkeyInputWidget *>(widget);
    if (!field || !field->hasError())
        return;
    m_widget = widget;
    show();
    // The width follows the field and the height comes from the tip's size hint.
    setFixedSize(widget->width(), sizeHint().height());
    move(widget->mapToGlobal(QPoint(0, widget->height())));
}

QWidget *ErrorTip::widget() const
{
    return m_widget;
}

void ErrorTip::translateUi()
{
    OrbWindow::translateUi();
    // Translated in the settings dialog's context.
    m_label->setText(QCoreApplication::translate(
            "Dialog_Settings", "The key combination you have entered already in use"));
}

void ErrorTip::hideEvent(QHideEvent *event)
{
    // A hidden tip serves nobody, so showing it again for the same field works.
    m_widget = nullptr;
    OrbWindow::hideEvent(event);
}

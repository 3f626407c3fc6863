// The framework look and a small keyboard and mouse protocol over a Qt spin box class: Enter,
// Escape, moving past either end of the text, pressing and releasing an arrow button, gaining and
// losing focus each call a hook, which the instantiating class implements.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QVector>

#include "animators/orbwidgetstateanimator.h"
#include "eventfilters/orbcanclearfocusonclickoutside.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "painting/orbspinboxpainter.h"
#include "styles/orbqmenustyler.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"

// SpinBox must derive from QAbstractSpinBox, whose handlers are called directly below; the widget
// itself is passed to the painter and the focus helper.
template <class SpinBox>
class OrbAbstractSpinBox : public SpinBox,
                           public OrbSpinBoxPainter,
                           public OrbStyleable,
                           public OrbCanClearFocusOnClickOutside
{
public:
    OrbAbstractSpinBox(int styleType, QWidget *parent)
        : SpinBox(parent)
        , OrbSpinBoxPainter(this)
        , OrbStyleable(styleType)
        , OrbCanClearFocusOnClickOutside(this)
    {
        // The styler gets the line edit and is not kept; nothing in this class refers to it again.
        new OrbQMenuStyler(this->lineEdit(), OrbStyle::WT_Menu_Default);
        // paintEvent hands this animator to paintFrame; the accessor lets subclasses drive its
        // states.
        m_stateAnimator = new OrbWidgetStateAnimator(2, this);
        m_stateAnimator->setWidget(this);
        this->lineEdit()->setTextMargins(-2, -2, -2, -1);
    }

    OrbWidgetStateAnimator *stateAnimator() const { return m_stateAnimator; }

    // Keys that ask for the neighbouring field when the text cursor is at that end.
    void setPrevWidgetKeys(const QVector<int> &keys) { m_prevWidgetKeys = keys; }
    void setNextWidgetKeys(const QVector<int> &keys) { m_nextWidgetKeys = keys; }

    // Both bases name these; the widget's are meant.
    using QWidget::update;
    using SpinBox::minimumSizeHint;
    using SpinBox::sizeHint;

protected:
    // Enter and Return are accepted here and never reach QAbstractSpinBox, so the base's own Enter
    // handling does not run.
    virtual void enterPressed() = 0;
    virtual void escPressed() = 0;
    virtual void prevWidgetRequested() = 0;
    virtual void nextWidgetRequested() = 0;
    virtual void buttonPressed() = 0;
    virtual void buttonReleased() = 0;
    virtual void focused(Qt::FocusReason reason) = 0;
    virtual void focusLost() = 0;

    bool event(QEvent *event) override
    {
        // The base runs first, so the focus hooks see the state after the focus change; its result
        // is returned unchanged.
        const bool result = SpinBox::event(event);
        if (event->type() == QEvent::FocusIn)
            focused(static_cast<QFocusEvent *>(event)->reason());
        else if (event->type() == QEvent::FocusOut)
            focusLost();
        return result;
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const auto steps = this->stepEnabled();
        // No hook when no step direction is enabled, such as on a read-only box.
        if (event->button() == Qt::LeftButton &&
            this->buttonSymbols() != QAbstractSpinBox::NoButtons && steps != 0) {
            QStyleOptionSpinBox option;
            this->initStyleOption(&option);
            // Hit-tests the style's sub-control rects, the same rects the debug marks below
            // outline.
            const auto buttonAt = [&](QStyle::SubControl control) {
                return this->style()
                        ->subControlRect(QStyle::CC_SpinBox, &option, control, this)
                        .contains(event->pos());
            };
            // A press on the button of a disabled direction doesn't count: at the maximum, a press
            // on the up button calls no buttonPressed.
            if ((steps.testFlag(QAbstractSpinBox::StepUpEnabled) &&
                 buttonAt(QStyle::SC_SpinBoxUp)) ||
                (steps.testFlag(QAbstractSpinBox::StepDownEnabled) &&
                 buttonAt(QStyle::SC_SpinBoxDown))) {
                m_buttonPressed = true;
                buttonPressed();
            }
        }
        // Every press still reaches the base, so stepping stays Qt's; the hook runs before it.
        QAbstractSpinBox::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The flag pairs each buttonReleased with one buttonPressed; releases after an uncounted
        // press stay silent.
        QAbstractSpinBox::mouseReleaseEvent(event);
        if (m_buttonPressed) {
            m_buttonPressed = false;
            buttonReleased();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Order sets precedence: Enter and Escape win over the neighbour keys. With text "42",
        // Right at cursor 2 asks for the next field; at cursor 1 it goes to the base and moves the
        // cursor.
        const int key = event->key();
        QLineEdit *edit = this->lineEdit();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
        } else if (event->matches(QKeySequence::Cancel)) {
            escPressed();
        } else if (m_prevWidgetKeys.contains(key) && edit && edit->cursorPosition() == 0) {
            prevWidgetRequested();
        } else if (m_nextWidgetKeys.contains(key) && edit &&
                   edit->cursorPosition() == edit->text().length()) {
            nextWidgetRequested();
        } else {
            // Other keys keep the base's accept state; the return skips the accept below.
            QAbstractSpinBox::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    void paintEvent(QPaintEvent *) override
    {
        OrbPaintContext context(this);
        paintFrame(context, *m_stateAnimator);
        QStyleOptionSpinBox option;
        this->initStyleOption(&option);
        drawSpinBox(context, &option);
        // Debug overlay: the whole widget in magenta, the edit field cyan, up red, down green,
        // each rect passed through snapRect.
        if (OrbPainting::dbgPaintCustom()) {
            context.dbgMarkRect(this->rect(), Qt::magenta, true, false);
            const auto mark = [&](QStyle::SubControl control, const QColor &color) {
                const QRect rect =
                        this->style()->subControlRect(QStyle::CC_SpinBox, &option, control, this);
                context.dbgMarkRect(context.snapRect(rect), color, true, false);
            };
            mark(QStyle::SC_SpinBoxEditField, Qt::cyan);
            mark(QStyle::SC_SpinBoxUp, Qt::red);
            mark(QStyle::SC_SpinBoxDown, Qt::green);
        }
    }

    void resizeEvent(QResizeEvent *event) override
    {
        // The painter gets the new size before the base handles the resize.
        setSize(this->size());
        QAbstractSpinBox::resizeEvent(event);
    }

    void geometryChanged() override
    {
        // Keeps the line edit's contents margins in step with the painter's padding, border widths
        // and margins whenever they change, then asks the layout for a new size.
        QWidget::update();
        if (QLineEdit *edit = this->lineEdit())
            edit->setContentsMargins(padding() + borderWidths() + margins());
        this->updateGeometry();
    }

private:
    OrbWidgetStateAnimator *m_stateAnimator = nullptr;
    // Defaults are the arrow keys; an empty list turns the request off.
    QVector<int> m_prevWidgetKeys = {Qt::Key_Left};
    QVector<int> m_nextWidgetKeys = {Qt::Key_Right};
    // Set only by a left press that hit the button of an enabled direction.
    bool m_buttonPressed = false;
};

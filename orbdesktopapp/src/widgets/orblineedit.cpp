/*
 * Extends QLineEdit with a themed frame, a left icon, widgets docked in its right end and a
 * password echo driven by focus. Private::updateTextMargins is the single recompute that every
 * setter affecting space calls: it sets QLineEdit's text margins from frame, padding, icon and
 * visible right widgets, re-lays the right widgets and asks for new geometry. Right widgets are
 * kept in guarded pointers, re-parented into the edit and dropped from the list when destroyed.
 * The clear button is one of them, shown only while there is text, and it clears through
 * Private::clear so owners also see an edited empty text.
 */
#include "widgets/orblineedit.h"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbcolors.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbqmenustyler.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbgeometryutils.h"
#include "widgets/orbbutton.h"

class OrbLineEdit::Private
{
public:
    explicit Private(OrbLineEdit *owner)
        : owner(owner)
    {}

    int iconWidth() const
    {
        // Icon width at 1x plus its horizontal margins; 0 without an icon.
        return icon ? icon->size1x().width() + iconMargins.left() + iconMargins.right() : 0;
    }

    // The frame: outer margins plus border widths.
    QMargins frameMargins() const { return owner->margins() + owner->borderWidths(); }

    int rightWidgetsWidth() const
    {
        int width = 0;
        for (const QPointer<QWidget> &widget : rightWidgets) {
            if (widget && widget->isVisibleTo(owner))
                width += widget->width();
        }
        // Spacing is added once, between the text and the whole group, and only if some widget
        // shows: widths 20 and 16 with spacing 4 give 40.
        return width > 0 ? width + spacing : width;
    }

    void updateTextMargins()
    {
        const QMargins frame = frameMargins() + owner->padding();
        // Text margins are horizontal only. Example: frame 3, left padding 4, a 16-pixel icon with
        // margins 2 and 2 give 3 + 4 + 20 - 2 = 25 on the left.
        owner->setTextMargins(frame.left() + iconWidth() - 2, 0,
                              frame.right() + rightWidgetsWidth() - 2, 0);
        // A right widget that changed its width moves as well.
        layoutRightWidgets();
        owner->updateGeometry();
        owner->QWidget::update();
    }

    void layoutRightWidgets()
    {
        const QMargins frame = frameMargins();
        // Every right widget gets the height inside the frame, never less than 0.
        const int height = qMax(0, owner->height() - frame.top() - frame.bottom());
        // Stacks from the inner right edge leftwards in the order added, so the first widget added
        // sits rightmost.
        int x = owner->width() - frame.right();
        for (const QPointer<QWidget> &widget : rightWidgets) {
            // Entries of deleted widgets are skipped until the destroyed handler removes them.
            if (!widget)
                continue;
            widget->setFixedHeight(height);
            x -= widget->width();
            widget->move(x, frame.top());
        }
    }

    void onTextChanged(const QString &text)
    {
        // Acts only on a mismatch, when the button is visible with empty text or hidden with text;
        // its room is then given to or taken from the text.
        if (clearButton && clearButton->isVisibleTo(owner) == text.isEmpty()) {
            clearButton->setVisible(!text.isEmpty());
            updateTextMargins();
        }
        const QSizePolicy::Policy policy = owner->sizePolicy().horizontalPolicy();
        // A policy with the shrink flag, or Fixed, is asked to re-read the hint, which follows the
        // text when the style width hint is off; Minimum and MinimumExpanding are not.
        if ((policy & QSizePolicy::ShrinkFlag) || policy == QSizePolicy::Fixed)
            owner->updateGeometry();
    }

    void clear()
    {
        owner->clear();
        // QLineEdit::clear emits textChanged but not textEdited, so the edit is reported here as a
        // user one.
        emit owner->textEdited(QString());
        if (clearButton)
            clearButton->hide();
    }

    void applyEchoMode()
    {
        // Only acts in password mode; the echo mode then follows focus.
        if (passwordMode)
            owner->setEchoMode(owner->hasFocus() ? QLineEdit::Normal : QLineEdit::Password);
    }

    QSize sizeHint(bool minimum) const
    {
        const QMargins frame = frameMargins() + owner->padding();
        // Starts from frame, padding and icon; the room for the text is added below.
        QSize size(frame.left() + frame.right() + iconWidth(), frame.top() + frame.bottom());
        const QFontMetrics metrics = owner->fontMetrics();
        const int x = metrics.horizontalAdvance(QLatin1Char('x'));
        if (styleWidthHint) {
            const OrbStyle *style = currentStyle();
            // Metric 26 doubles as the field's width in characters.
            size.rwidth() += x * (style ? style->metric(OrbStyle::MT_Input_AltMinimumHeight) : 0);
        } else if (minimum) {
            // The minimum holds one 'x', however long the text.
            size.rwidth() += x;
        } else {
            // Otherwise the wider of the input mask and the text, or the placeholder while the
            // text is empty.
            const QString text = owner->text().isEmpty() ? owner->placeholderText() : owner->text();
            size.rwidth() += qMax(metrics.horizontalAdvance(text),
                                  metrics.horizontalAdvance(owner->inputMask()));
        }
        size.rheight() += metrics.height();
        size.rwidth() += rightWidgetsWidth() + 3;
        return size;
    }

    OrbLineEdit *owner;
    // Gap between the text and the right widgets; not used between the widgets themselves.
    int spacing = 0;
    bool passwordMode = false;
    // Null unless setIcon found a valid icon of non-empty size.
    OrbIcon *icon = nullptr;
    QMargins iconMargins;
    // Transparent colours for three states and an invalid fourth; paintEvent tints the icon only
    // while the Normal colour is valid.
    OrbStateColors iconColors =
            OrbStateColors(Qt::transparent, Qt::transparent, Qt::transparent, QColor());
    // True by default: hints count theme characters instead of measuring the text.
    bool styleWidthHint = true;
    // Guarded: an owner may delete a right widget while the edit lives.
    QList<QPointer<QWidget>> rightWidgets;
    QPointer<OrbButton> clearButton;
    // Set with the clear button; lets keyPressEvent turn Cancel into cancelPressed.
    bool clearOnCancel = false;
    OrbWidgetStateAnimator *stateAnimator = nullptr;
};

OrbLineEdit::OrbLineEdit(int styleType, QWidget *parent)
    : QLineEdit(parent)
    , OrbFramePainter(this)
    , OrbStyleable(styleType)
    , OrbCanClearFocusOnClickOutside(this)
    , d(new Private(this))
{
    // Stretches across but keeps the hint's height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { d->onTextChanged(text); });
    // Takes focus from tab, click and wheel.
    setFocusPolicy(Qt::WheelFocus);
    // Drives the state colours the frame and icon are painted with.
    d->stateAnimator = new OrbWidgetStateAnimator(2, this);
    d->stateAnimator->setWidget(this);
    new OrbQMenuStyler(this, OrbStyle::WT_Menu_Default);
    if (isStyled())
        OrbLineEdit::applyStyle();
}

OrbLineEdit::~OrbLineEdit()
{
    // The right widgets die with the QWidget part, after d: they must not call back.
    for (const QPointer<QWidget> &widget : qAsConst(d->rightWidgets)) {
        if (widget)
            disconnect(widget, nullptr, this, nullptr);
    }
    delete d;
}

void OrbLineEdit::setClearButtonEnabled(bool clearOnCancel)
{
    // The button and its connections are made once.
    if (d->clearButton)
        return;
    const OrbStyle *style = currentStyle();
    // Created without a parent; addRightWidget puts it inside the edit.
    d->clearButton =
            new OrbButton(OrbStyle::WT_Button_LineEdit,
                          style ? style->iconPath(OrbStyle::IC_LineEdit_Clear) : QString());
    addRightWidget(d->clearButton);
    d->clearButton->setVisible(!text().isEmpty());
    // Margins are computed again now that the button's visibility matches the text.
    d->updateTextMargins();
    connect(d->clearButton, &OrbButton::clicked, this, [this] { d->clear(); });
    d->clearOnCancel = clearOnCancel;
    if (clearOnCancel)
        connect(this, &OrbLineEdit::cancelPressed, this, [this] { d->clear(); });
}

OrbButton *OrbLineEdit::clearButton() const
{
    return d->clearButton;
}

QWidget *OrbLineEdit::addRightWidget(QWidget *widget)
{
    // A null widget is given back with nothing done.
    if (!widget)
        return widget;
    widget->setParent(this);
    // Only OrbWidgets report visibility changes; another widget's show or hide changes the margins
    // only at the next recompute.
    if (auto *orbWidget = qobject_cast<OrbWidget *>(widget)) {
        connect(orbWidget, &OrbWidget::visibilityToParentChanged, this,
                [this] { d->updateTextMargins(); });
    }
    // A deleted widget gives back its room.
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) {
        // Removes the gone entry and any already cleared pointer, whichever state the guarded
        // pointer is in while destroyed is emitted.
        d->rightWidgets.erase(std::remove_if(d->rightWidgets.begin(), d->rightWidgets.end(),
                                             [gone](const QPointer<QWidget> &entry) {
                                                 return entry.isNull() || entry.data() == gone;
                                             }),
                              d->rightWidgets.end());
        d->updateTextMargins();
    });
    d->rightWidgets.append(widget);
    d->updateTextMargins();
    d->layoutRightWidgets();
    return widget;
}

void OrbLineEdit::setRightWidgetsSpacing(int spacing)
{
    d->spacing = spacing;
    d->updateTextMargins();
}

void OrbLineEdit::setPasswordMode(bool on)
{
    d->passwordMode = on;
    d->applyEchoMode();
}

bool OrbLineEdit::passwordMode() const
{
    return d->passwordMode;
}

void OrbLineEdit::setIcon(const QString &name)
{
    OrbIconsProvider *provider = iconsProvider();
    OrbIcon *icon = provider ? provider->icon(name) : nullptr;
    // An invalid or empty icon clears it, so the text margin drops back.
    d->icon = icon && icon->isValid() && !icon->size1x().isEmpty() ? icon : nullptr;
    d->updateTextMargins();
}

bool OrbLineEdit::hasIcon() const
{
    return d->icon;
}

void OrbLineEdit::setIconMargins(const QMargins &margins)
{
    d->iconMargins = margins;
    d->updateTextMargins();
}

void OrbLineEdit::setIconColors(const OrbStateColors &colors)
{
    d->iconColors = colors;
    // Colours change only the paint, not the margins.
    QWidget::update();
}

void OrbLineEdit::setStyleWidthHint(bool on)
{
    d->styleWidthHint = on;
    updateGeometry();
}

void OrbLineEdit::setMargins(const OrbMargins &margins)
{
    // Frame margins and padding feed the text margins, so both setters recompute them.
    OrbFramePainter::setMargins(margins);
    d->updateTextMargins();
}

void OrbLineEdit::setPadding(const OrbMargins &padding)
{
    OrbFramePainter::setPadding(padding);
    d->updateTextMargins();
}

QSize OrbLineEdit::sizeHint() const
{
    return d->sizeHint(false);
}

QSize OrbLineEdit::minimumSizeHint() const
{
    return d->sizeHint(true);
}

void OrbLineEdit::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyLineEditStyle(this, styleType());
}

bool OrbLineEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Shows the text while focused and masks it when focus leaves, before the signals go out.
        if (d->passwordMode)
            setEchoMode(QLineEdit::Normal);
        emit focused();
        break;
    case QEvent::FocusOut:
        if (d->passwordMode)
            setEchoMode(QLineEdit::Password);
        emit focusLost();
        break;
    case QEvent::Move:
        d->layoutRightWidgets();
        break;
    default:
        break;
    }
    // Base handling always runs, so QLineEdit still sees focus changes and moves.
    return QLineEdit::event(event);
}

void OrbLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    // With a button held, selection dragging goes to QLineEdit.
    if (event->buttons() != Qt::NoButton) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // Without buttons the cursor is an I-beam only over the text area, between icon and right
    // widgets; base handling is skipped.
    const QRect area = rect().marginsRemoved(d->frameMargins())
                               .adjusted(d->iconWidth(), 0, -d->rightWidgetsWidth(), 0);
    setCursor(area.contains(event->pos()) ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void OrbLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Cancel is taken only when it clears something; otherwise QLineEdit gets the key.
    if (event->matches(QKeySequence::Cancel) && !text().isEmpty() && d->clearOnCancel &&
        d->clearButton) {
        emit cancelPressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OrbLineEdit::paintEvent(QPaintEvent *event)
{
    {
        OrbPaintContext context(this);
        // The frame is painted under the text, in a context that ends before QLineEdit paints.
        paintFrame(context, *d->stateAnimator);
    }
    QLineEdit::paintEvent(event);
    if (d->icon) {
        // The icon sits at the left, centred vertically, at its 1x size, in the area inside the
        // frame and icon margins.
        const QRect area = rect().marginsRemoved(d->frameMargins()).marginsRemoved(d->iconMargins);
        const QRect iconRect = OrbUtils::alignRect(Qt::AlignLeft | Qt::AlignVCenter, area,
                                                   d->icon->size1x(), true);
        const QColor tint = d->iconColors[OrbStateColors::Normal].isValid()
                                    ? colorForState(d->iconColors, *d->stateAnimator)
                                    : QColor();
        OrbPaintContext context(this);
        d->icon->paint(context.painter(), iconRect, Qt::AlignCenter, QSize(), tint,
                       OrbPainting::Normal);
    }
    if (OrbPainting::dbgPaintOrbFrame()) {
        OrbPaintContext context(this);
        context.dbgPaintFrame(this);
        // Debug view: marks the area the text margins leave to the text.
        context.dbgMarkRect(rect().marginsRemoved(textMargins()), OrbPainting::dbgRectColor, true,
                            false);
    }
}

void OrbLineEdit::resizeEvent(QResizeEvent *event)
{
    // Gives the frame painter the new size before the base resize.
    setSize(size());
    QWidget::resizeEvent(event);
    // Right widgets take the new inner height and right edge.
    d->layoutRightWidgets();
}

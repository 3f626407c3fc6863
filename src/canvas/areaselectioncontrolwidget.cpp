/*
 * Builds the area selection's bar from three buttons (remove, cut, copy) with a soft drop shadow.
 * Each button and a matching window-wide shortcut emit the same signal, so the control handles a
 * click and a key press alike. The constructor sets the tooltips once through retranslate and
 * sizes the bar to its buttons. updatePosition then works out the bar's top-left from the rect,
 * the bar's own size and the view's zoom.
 */
#include "canvas/areaselectioncontrolwidget.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QShortcut>

#include "widgets/orbbutton.h"

namespace {

// The gap in view pixels; updatePosition turns it into scene units together with the bar's size.
constexpr int areaControlGap = 12;

} // namespace

class AreaSelectionControlWidget::Private
{
public:
    OrbButton *removeButton = nullptr;
    OrbButton *cutButton = nullptr;
    OrbButton *copyButton = nullptr;
};

AreaSelectionControlWidget::AreaSelectionControlWidget(QAbstractScrollArea *view)
    : AbstractControlWidget(view)
    , d(std::make_unique<Private>())
{
    // The effect is parented to the bar: 8-pixel blur, shifted 3 pixels down, black at a quarter
    // opacity.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 3);
    QColor shade(Qt::black);
    shade.setAlphaF(0.25);
    shadow->setColor(shade);
    setGraphicsEffect(shadow);

    const QColor confirm = confirmPressedColor();
    const QColor refuse = refusePressedColor();
    QHBoxLayout *row = createRow();
    d->removeButton = addButton(row, QStringLiteral(":/svg/remove.svg"), refuse);
    d->cutButton = addButton(row, QStringLiteral(":/svg/cut.svg"), confirm);
    d->copyButton = addButton(row, QStringLiteral(":/svg/copy.svg"), confirm);
    // Remove comes first and copy last in the row, so these two buttons take the rounded ends.
    roundEnds(d->removeButton, d->copyButton);

    const auto addShortcut = [this](const QKeySequence &keys,
                                    void (AreaSelectionControlWidget::*signal)()) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, signal);
    };
    addShortcut(QKeySequence(Qt::Key_Delete), &AreaSelectionControlWidget::removed);
    addShortcut(QKeySequence(Qt::CTRL + Qt::Key_X), &AreaSelectionControlWidget::cuted);
    addShortcut(QKeySequence(Qt::CTRL + Qt::Key_C), &AreaSelectionControlWidget::copied);
    connect(d->removeButton, &OrbButton::clicked, this, &AreaSelectionControlWidget::removed);
    connect(d->cutButton, &OrbButton::clicked, this, &AreaSelectionControlWidget::cuted);
    connect(d->copyButton, &OrbButton::clicked, this, &AreaSelectionControlWidget::copied);
    setObjectName(QStringLiteral("AreaSelectionControlWidget"));
    retranslate();
    // Gives width() and height() their real values before updatePosition first reads them.
    adjustSize();
}

AreaSelectionControlWidget::~AreaSelectionControlWidget() = default;

void AreaSelectionControlWidget::retranslate()
{
    d->removeButton->setToolTip(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Remove selected area"));
    d->cutButton->setToolTip(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Cut selected area"));
    d->copyButton->setToolTip(
            QCoreApplication::translate("MainWindow_Tool_SelectArea", "Copy selected area"));
}

void AreaSelectionControlWidget::updatePosition()
{
    if (!view())
        return;
    // The bar's size plus the gap, turned from pixels into scene units by the inverse view
    // transform. For example, a 120×40 bar at 200% zoom maps (120, 52) to p = (60, 26).
    const QPointF p =
            view()->transform().inverted().map(QPointF(width(), height() + areaControlGap));
    const QRectF r = rect();
    // Subtracts half the bar's width to centre it and its full height plus the gap to lift it
    // above the rect. For example, with rect x=100, width 80, y=50 and the p above, corner = (110,
    // 24).
    const QPointF corner(r.x() + r.width() / 2 - p.x() / 2, r.y() - p.y());
    // The rounded scene corner goes to viewport coordinates, and the base class then keeps it 8
    // pixels inside the view.
    move(clampedToView(viewportPosition(corner.toPoint())));
}

OrbButton *AreaSelectionControlWidget::removeButton() const
{
    return d->removeButton;
}

OrbButton *AreaSelectionControlWidget::cutButton() const
{
    return d->cutButton;
}

OrbButton *AreaSelectionControlWidget::copyButton() const
{
    return d->copyButton;
}

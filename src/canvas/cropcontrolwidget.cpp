/*
 * Builds the crop bar as one row: a centre button, a delimiter, a horizontal zoom slider, then
 * cancel and apply, with the row's outer ends rounded. Each button click and each slider value
 * change is forwarded as the matching signal. Tooltips come from retranslate, and every show
 * resets the slider to 0 before the base class shows the bar.
 */
#include "canvas/cropcontrolwidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbslider.h"

class CropControlWidget::Private
{
public:
    OrbButton *centerButton = nullptr;
    OrbSlider *zoomSlider = nullptr;
    OrbButton *cancelButton = nullptr;
    OrbButton *applyButton = nullptr;
};

CropControlWidget::CropControlWidget(QAbstractScrollArea *view)
    : AbstractControlWidget(view)
    , d(std::make_unique<Private>())
{
    // The confirm colour marks centre and apply; the refuse colour marks cancel.
    const QColor confirm = confirmPressedColor();
    const QColor refuse = refusePressedColor();
    QHBoxLayout *row = createRow();
    d->centerButton = addButton(row, QStringLiteral(":/svg/center.svg"), confirm);
    addDelimiter(row);
    d->zoomSlider = new OrbSlider(Style::WT_Slider_CanvasControl, Qt::Horizontal, this);
    row->addWidget(d->zoomSlider);
    d->cancelButton = addButton(row, QStringLiteral(":/svg/cancel.svg"), refuse);
    d->applyButton = addButton(row, QStringLiteral(":/svg/apply.svg"), confirm);
    // The first and last buttons of the row get the rounded ends.
    roundEnds(d->centerButton, d->applyButton);
    setObjectName(QStringLiteral("CropControlWidget"));
    // Events of the slider's handle pass through this widget's eventFilter first.
    d->zoomSlider->positionHandle()->installEventFilter(this);

    connect(d->centerButton, &OrbButton::clicked, this, &CropControlWidget::center);
    // Every value change, whether by drag or click, emits zoom with the new value.
    connect(d->zoomSlider, &QAbstractSlider::valueChanged, this, &CropControlWidget::zoom);
    connect(d->cancelButton, &OrbButton::clicked, this, &CropControlWidget::cancel);
    connect(d->applyButton, &OrbButton::clicked, this, &CropControlWidget::apply);
    // retranslate uses the buttons, so it must run after they exist.
    retranslate();
    // Called after the row is filled, so the size follows the finished layout.
    adjustSize();
}

CropControlWidget::~CropControlWidget() = default;

void CropControlWidget::retranslate()
{
    // All three tooltips share one translation context and one disambiguation note.
    d->centerButton->setToolTip(QCoreApplication::translate(
            "MainWindow_Tool_AddImage", "Move to center", "Small crop toolbar in viewer"));
    d->cancelButton->setToolTip(QCoreApplication::translate(
            "MainWindow_Tool_AddImage", "Cancel crop", "Small crop toolbar in viewer"));
    d->applyButton->setToolTip(QCoreApplication::translate("MainWindow_Tool_AddImage", "Apply crop",
                                                           "Small crop toolbar in viewer"));
}

void CropControlWidget::updatePosition()
{
    // With no view there is nothing to place against; otherwise the bar goes above the rect, held
    // inside the view.
    if (view())
        move(clampedToView(positionAboveRect()));
}

OrbButton *CropControlWidget::centerButton() const
{
    return d->centerButton;
}

OrbButton *CropControlWidget::cancelButton() const
{
    return d->cancelButton;
}

OrbButton *CropControlWidget::applyButton() const
{
    return d->applyButton;
}

OrbSlider *CropControlWidget::zoomSlider() const
{
    return d->zoomSlider;
}

void CropControlWidget::showEvent(QShowEvent *event)
{
    // setValueSilently is used here rather than a plain reset, so showing the bar does not go
    // through the valueChanged connection to zoom.
    d->zoomSlider->setValueSilently(0);
    AbstractControlWidget::showEvent(event);
}

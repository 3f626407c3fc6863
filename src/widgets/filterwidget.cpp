/*
 * Builds a filter tile on a preview widget. An overlay the size of the tile holds the name and
 * favourite star at the top and a bottom bar with the strength slider and apply button. The bar
 * fades with the tile's checked progress, and painting adds dark shades behind the name and under
 * the bar. Moving the slider writes the filter's Percent value. The filter's valueChanged then
 * syncs the slider and renders the preview again, and Apply pushes the filter onto the undo
 * history.
 */
#include "widgets/filterwidget.h"

#include <cmath>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "animators/orbwidgetstateanimator.h"
#include "core/services.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/openglcontext.h"
#include "painting/orbgraphicsopacityeffect.h"
#include "theme/style.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

// Opacity at or below this counts as hidden.
constexpr double kEpsilon = 1e-12;
// Darkest alpha of both shades.
constexpr double kShadeAlpha = 0.66;

// The stored strength is a fraction; damaged values land at the nearest end, and rounding keeps a
// stored 0.29 at 29 instead of drifting down by one on every load.
int sliderValue(const QVariant &percent)
{
    const double value = percent.toDouble();
    if (!(value > 0.0))
        return 0;
    if (value > 1.0)
        return 100;
    return qRound(value * 100.0);
}

} // namespace

// Holds the tile's child widgets behind the d pointer.
class FilterWidget::Private
{
public:
    QWidget *overlay = nullptr;
    QWidget *bottomBar = nullptr;
    OrbLabel *name = nullptr;
    OrbButton *favorite = nullptr;
    OrbSlider *strength = nullptr;
    OrbButton *apply = nullptr;
};

FilterWidget::FilterWidget(GraphicsObject *filter, QWidget *parent)
    : PreviewWidget(Style::WT_Button_PreviewTile, parent)
    , d(std::make_unique<Private>())
    , m_filter(filter)
{
    d->overlay = new QWidget(this);
    auto *overlayLayout = new QVBoxLayout(d->overlay);
    // The overlay's margins match the tile's borders plus padding, so its contents sit over the
    // picture.
    overlayLayout->setContentsMargins(borderWidths() + padding());
    overlayLayout->setSpacing(0);

    auto *topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    auto *nameColumn = new QVBoxLayout;
    nameColumn->setContentsMargins(10, 10, 0, 0);
    d->name = new OrbLabel(Style::WT_Label_Shadowed, d->overlay);
    nameColumn->addWidget(d->name);
    nameColumn->addStretch();
    topRow->addLayout(nameColumn);
    topRow->addStretch();
    auto *favoriteColumn = new QVBoxLayout;
    favoriteColumn->setContentsMargins(8, 8, 8, 8);
    d->favorite = new OrbButton(Style::WT_Button_FilterFavourite,
                                QStringLiteral(":/svg/filter/favorite.svg"), d->overlay);
    d->favorite->setCheckable(true);
    favoriteColumn->addWidget(d->favorite);
    favoriteColumn->addStretch();
    topRow->addLayout(favoriteColumn);
    overlayLayout->addLayout(topRow);
    overlayLayout->addStretch();

    d->bottomBar = new QWidget(d->overlay);
    auto *barLayout = new QHBoxLayout(d->bottomBar);
    barLayout->setContentsMargins(8, 8, 8, 8);
    barLayout->setSpacing(4);
    overlayLayout->addWidget(d->bottomBar);

    // Starts from the filter's Category property, or None without a filter.
    m_category = filter ? filter->value(PropertyKey::Category).toInt() : None;

    d->strength = new OrbSlider(Style::WT_Slider_FilterStrength, Qt::Horizontal, d->bottomBar);
    d->strength->setRange(0, 100);
    barLayout->addWidget(d->strength);
    const QVariant percent = filter ? filter->value(PropertyKey::Percent) : QVariant();
    // Without a Percent value the slider is hidden at 100 and never connected, so it never writes.
    // The stretch keeps the apply button at the right.
    if (!percent.isValid()) {
        d->strength->hide();
        d->strength->setValueSilently(100);
        barLayout->addStretch();
    } else {
        d->strength->setValueSilently(sliderValue(percent));
        connect(d->strength, &OrbSlider::valueChanged, this, &FilterWidget::setStrength);
    }

    d->apply = new OrbButton(Style::WT_Button_FilterApply, QStringLiteral(":/svg/filter/save.svg"),
                             d->bottomBar);
    barLayout->addWidget(d->apply);
    connect(d->apply, &OrbButton::clicked, this, &FilterWidget::apply);
    retranslate();

    setCornerRadii(OrbMargins(4));
    setCheckerboardVisible(false);

    // The bar starts hidden and fully transparent, matching an unchecked tile.
    d->bottomBar->hide();
    m_barOpacity = new OrbGraphicsOpacityEffect(d->bottomBar);
    m_barOpacity->setOpacity(0.0);

    // The checked progress drives the bar's opacity. The bar is hidden below kEpsilon, and the
    // repaint redraws the bottom shade.
    connect(stateAnimator(), &OrbWidgetStateAnimator::checkedProgressChanged, this,
            [this](double progress) {
                m_barOpacity->setOpacity(progress);
                d->bottomBar->setVisible(progress > kEpsilon);
                update();
            });
    connect(d->favorite, &OrbButton::toggled, this, &FilterWidget::setFavorite);
    // Property changes of the filter reach filterValueChanged only when there is a filter.
    if (filter)
        connect(filter, &DocObject::valueChanged, this, &FilterWidget::filterValueChanged);
}

FilterWidget::~FilterWidget() = default;

int FilterWidget::category() const
{
    return m_category;
}

void FilterWidget::retranslate()
{
    d->apply->setText(QCoreApplication::translate("MainWindow_Tool_Filter", "Apply"));
    // The catalogue keeps the English name; the tile shows it in the interface language.
    d->name->setText(m_filter ? QCoreApplication::translate("MainWindow_Tool_Filter",
                                                            m_filter->name().toUtf8().constData())
                              : QString());
}

void FilterWidget::updatePreview()
{
    const Services *services = Services::instance();
    OpenGLContext *engine = services ? services->openGLContext() : nullptr;
    // m_filter is a QPointer, so a deleted filter also reads as null here.
    if (!engine || !services->document() || !m_filter)
        return;
    const QImage preview = engine->filterPreview(m_filter);
    if (preview.isNull()) {
        // Assigning Error replaces every other bit, Favorite included.
        m_category = Error;
        hide();
        return;
    }
    setImage(preview);
}

void FilterWidget::setFavorite(bool on)
{
    d->favorite->setIcon(on ? QStringLiteral(":/svg/filter/favorite_fill.svg")
                            : QStringLiteral(":/svg/filter/favorite.svg"));
    d->favorite->setTextColors(OrbStateColors(on ? Qt::green : Qt::black));
    // Only the Favorite bit changes; the category bits stay.
    if (on)
        m_category |= Favorite;
    else
        m_category &= ~Favorite;
}

void FilterWidget::setStrength(int value)
{
    if (!m_filter)
        return;
    // Slider 29 is stored as 0.29.
    const QVariant percent(value / 100.0);
    // A changed value comes back through valueChanged, which renders; render here only when the
    // stored value already matched, so one move renders once.
    if (m_filter->value(PropertyKey::Percent) == percent)
        updatePreview();
    else
        m_filter->setValue(PropertyKey::Percent, percent);
}

void FilterWidget::filterValueChanged(QLatin1String key, const QVariant &value)
{
    if (key == PropertyKey::Image) {
        updatePreview();
    } else if (key == PropertyKey::Percent) {
        // Set silently so the slider does not call setStrength again.
        d->strength->setValueSilently(sliderValue(value));
        updatePreview();
    }
}

void FilterWidget::apply()
{
    Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    // Only objects of type Filter are pushed.
    if (!document || !m_filter || m_filter->objectType() != GraphicsObject::Filter)
        return;
    document->undoHistory()->pushAddFilter(m_filter);
}

void FilterWidget::paintEvent(QPaintEvent *event)
{
    PreviewWidget::paintEvent(event);

    // Nothing is shaded when there is no picture area.
    const QRect r = pictureRect();
    if (r.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const OrbMargins radii = cornerRadii();
    const double middle = r.width() / 2.0;

    // Keeps the white name readable over light pictures.
    QLinearGradient top(middle, 0, middle, r.height() / 3.0);
    // The top shade runs from full alpha at the top to clear at a third of the picture's height.
    top.setColorAt(0, QColor::fromRgbF(0, 0, 0, kShadeAlpha));
    top.setColorAt(1, Qt::transparent);
    painter.setBrush(top);
    painter.drawRoundedRect(r, radii.bottom(), radii.left(), Qt::AbsoluteSize);

    const double barOpacity = m_barOpacity->opacity();
    // The bottom shade is drawn only while the bar shows, and its alpha follows the bar. For
    // example, opacity 0.5 gives 0.5*0.66 = 0.33.
    if (barOpacity > kEpsilon) {
        QLinearGradient bottom(middle, 2.0 * r.height() / 3.0, middle, r.height());
        bottom.setColorAt(0, Qt::transparent);
        bottom.setColorAt(1, QColor::fromRgbF(0, 0, 0, barOpacity * kShadeAlpha));
        painter.setBrush(bottom);
        painter.drawRoundedRect(r, radii.bottom(), radii.left(), Qt::AbsoluteSize);
    }
}

void FilterWidget::resizeEvent(QResizeEvent *event)
{
    PreviewWidget::resizeEvent(event);
    // The overlay is in no layout, so it is resized by hand to cover the whole tile.
    d->overlay->setFixedSize(size());
}

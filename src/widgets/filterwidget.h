// The tile of one image filter: the current picture with the filter applied, the filter's name, a
// favourite star and, while selected, a strength slider and an apply button.
#pragma once

#include <memory>

#include <QPointer>

#include "document/filtercatalogue.h"
#include "widgets/previewwidget.h"

class GraphicsObject;
class OrbGraphicsOpacityEffect;

class FilterWidget : public PreviewWidget
{
    Q_OBJECT

public:
    // The catalogue's categories, and the tile's own marks.
    enum Flag {
        None = 0,
        Popular = FilterCatalogue::Popular,
        Favorite = 2,
        Color = FilterCatalogue::Color,
        Textures = FilterCatalogue::Textures,
        Creative = FilterCatalogue::Creative,
        Classic = FilterCatalogue::Classic,
        Error = 64
    };
    Q_ENUM(Flag)
    Q_DECLARE_FLAGS(Flags, Flag)

    // The filter object is not owned.
    explicit FilterWidget(GraphicsObject *filter, QWidget *parent = nullptr);
    ~FilterWidget() override;

    // The Flag bits the filter panel groups tiles by.
    int category() const;
    void retranslate();
    // Without an open document nothing happens; a preview that cannot be rendered marks the tile
    // Error and hides it.
    void updatePreview();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setFavorite(bool on);
    void setStrength(int value);
    void filterValueChanged(QLatin1String key, const QVariant &value);
    void apply();

    int m_category = None;
    class Private;
    std::unique_ptr<Private> d;
    QPointer<GraphicsObject> m_filter;
    OrbGraphicsOpacityEffect *m_barOpacity = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FilterWidget::Flags)

// An icon that hands out pixmaps for a size, a device pixel ratio, an optional tint and a widget
// state. Icons are obtained by name from the application's OrbIconsProvider, which owns them, so
// callers keep plain pointers. An invalid size argument means the icon's natural size, an invalid
// colour no tint.
#pragma once

#include <functional>

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include "painting/orbpainting.h"

class QPainter;
class OrbWidgetStateAnimator;

class OrbIcon
{
public:
    OrbIcon();
    virtual ~OrbIcon();

    OrbIcon(const OrbIcon &) = delete;
    OrbIcon &operator=(const OrbIcon &) = delete;

    virtual bool isValid() const = 0;
    // The base only warns and hands out an empty canvas; file icons render their state variant.
    virtual QPixmap pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           OrbPainting::WidgetState state) const;
    // The state variants blended by the animator's progresses; with a tint, the tinted base state
    // alone.
    virtual QPixmap animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                                   const OrbWidgetStateAnimator *animator) const;

    // The natural size in device-independent pixels; invalid until a subclass sets it.
    QSize size1x() const;
    QString name() const;

    // A transparent pixmap of the size (or size1x) at the ratio, each side rounded up; null, with
    // a warning, for a size that is empty or too large.
    QPixmap createPixmap(double devicePixelRatio, const QSize &size) const;
    // Draws the pixmap of the state aligned in rect, on whole device pixels.
    void paint(QPainter *painter, const QRect &rect, Qt::Alignment alignment, const QSize &size,
               const QColor &color, OrbPainting::WidgetState state) const;
    void paintAnimated(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                       const QSize &size, const QColor &color,
                       const OrbWidgetStateAnimator *animator) const;

    // Icons are small: a device size above this many pixels is refused rather than allocated.
    static constexpr qint64 maxDevicePixels = 4096 * 4096;

protected:
    void setSize1x(const QSize &size);
    void setName(const QString &name);
    // The requested size, or size1x for an invalid one.
    QSize logicalSize(const QSize &size) const;
    // qRound of the logical size times the ratio; invalid when empty or too large.
    static QSize deviceSize(const QSize &logical, double devicePixelRatio);
    // "original" for no tint.
    static QString colorKey(const QColor &color);
    // The ratio as the cache keys write it ('g', 6 digits).
    static QString ratioKey(double devicePixelRatio);
    // Draws one state at the logical and device sizes; null when it cannot.
    using Render = std::function<QPixmap(const QSize &logical, const QSize &device)>;
    // The path every file icon shares: the validity and size checks, warning with className; the
    // cache lookup under the name and the arguments (keyExtra, unless empty, after the tint);
    // render on a miss; the ratio set on the result and a non-null result cached.
    QPixmap cachedPixmap(const char *className, double devicePixelRatio, const QSize &size,
                         const QColor &color, OrbPainting::WidgetState state,
                         const QString &keyExtra, const Render &render) const;
    // False while an animation asks for the tints it passes through: each is drawn once and
    // never asked for again, so keeping them would only push useful pictures out of the cache.
    bool cachesRenders() const { return m_cachesRenders; }

private:
    QSize m_size1x = QSize(-1, -1);
    QString m_name;
    mutable bool m_cachesRenders = true;
};

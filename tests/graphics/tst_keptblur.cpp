#include <QPainter>
#include <QtMath>

#include "graphics/keptblur.h"
#include "painting/orbpainting.h"
#include "support/testenvironment.h"

namespace {

// What a shadow is blurred from: an item's alpha, with hard and soft edges and lone pixels, at a
// display's pixel ratio.
QImage shadowSource(const QSize &size, qreal ratio)
{
    QImage source(size, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    QPainter painter(&source);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(size.width() * 0.2, size.height() * 0.3, size.width() * 0.3,
                            size.height() * 0.5),
                     QColor(200, 30, 30));
    painter.setBrush(QColor(20, 40, 220, 120));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(size.width() * 0.4, size.height() * 0.1, size.width() * 0.5,
                               size.height() * 0.6));
    painter.end();
    for (int i = 0; i < 7; ++i)
        source.setPixel(i * 37 % size.width(), i * 23 % size.height(), qRgba(0, 0, 0, 255));
    source.setDevicePixelRatio(ratio);
    return source;
}

// The blurred alpha drawn onto a clear picture of the source's size.
template <typename Blur>
QImage drawn(const QImage &source, const Blur &blur)
{
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(source.devicePixelRatioF());
    out.fill(Qt::transparent);
    QImage used = source.copy();
    QPainter painter(&out);
    blur(&painter, &used);
    return out;
}

} // namespace

class TestKeptBlur : public QObject
{
    Q_OBJECT

private slots:
    void blursAsQtBlursShadows_data();
    void blursAsQtBlursShadows();
};

void TestKeptBlur::blursAsQtBlursShadows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("ratio");
    // Below a radius of 4 the blur runs on the image itself, from 4 on a half-sized copy, whose
    // last row and column an odd side leaves out.
    for (const qreal radius : {0.0, 1.0, 3.5, 4.0, 8.0, 21.5, 64.0}) {
        for (const QSize &size : {QSize(96, 64), QSize(97, 65), QSize(3, 200)}) {
            QTest::addRow("radius %g, %dx%d", radius, size.width(), size.height())
                    << size << radius << 1.0;
        }
    }
    QTest::newRow("radius 8 on a display at twice the scale") << QSize(97, 65) << 8.0 << 2.0;
}

void TestKeptBlur::blursAsQtBlursShadows()
{
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    QFETCH(qreal, ratio);
    const QImage source = shadowSource(size, ratio);
    const QImage expected = drawn(source, [radius](QPainter *painter, QImage *image) {
        OrbPainting::blurImage(painter, *image, radius, false, true);
    });

    // The same in the memory a larger blur left behind, whose pixels must not show through.
    KeptBlur blur;
    const auto keptBlur = [&blur, radius](QPainter *painter, QImage *image) {
        blur.draw(painter, image, radius);
    };
    drawn(shadowSource(size * 2, ratio), keptBlur);
    const QImage kept = drawn(source, keptBlur);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (qAlpha(kept.pixel(x, y)) != qAlpha(expected.pixel(x, y))) {
                QFAIL(qPrintable(QStringLiteral("alpha %1 instead of %2 at %3,%4")
                                         .arg(qAlpha(kept.pixel(x, y)))
                                         .arg(qAlpha(expected.pixel(x, y)))
                                         .arg(x)
                                         .arg(y)));
            }
        }
    }
}

LUMOGRAPH_TEST_MAIN(TestKeptBlur)
#include "tst_keptblur.moc"

/*
 * Formats canvas items as text for the service pages and casts a scene item to its document item.
 * itemDescription picks one of three forms by what the item is; each property of a document object
 * is printed with its type name and a value text from propertyValueText.
 */
#include "service/itemdescription.h"

#include <QImage>
#include <QSizeF>
#include <QVariant>

#include "document/graphicsobject.h"
#include "graphics/graphicsitem.h"

namespace {

// Six significant digits: 12.3456789 gives "12.3457", 1234567 gives "1.23457e+06".
QString descriptionNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// The last rule that fits wins: a size or a picture reads better than its string form.
QString propertyValueText(const QVariant &value)
{
    QString text;
    if (value.canConvert<int>())
        text = QString::number(value.toInt());
    if (value.canConvert<QString>())
        text = value.toString();
    if (value.canConvert<QSizeF>()) {
        // toSize rounds each side, so 10.6 x 3.2 reads "w:11 x h:3".
        const QSize size = value.toSizeF().toSize();
        text = QStringLiteral("w:%0 x h:%1").arg(size.width()).arg(size.height());
    }
    if (value.canConvert<QImage>()) {
        const QImage image = value.value<QImage>();
        text = QStringLiteral("w:%0 x h:%1").arg(image.width()).arg(image.height());
    }
    return text;
}

} // namespace

GraphicsItem *asGraphicsItem(QGraphicsItem *item)
{
    return dynamic_cast<GraphicsItem *>(item);
}

const GraphicsItem *asGraphicsItem(const QGraphicsItem *item)
{
    return dynamic_cast<const GraphicsItem *>(item);
}

QString itemDescription(QGraphicsItem *item)
{
    if (!item)
        return QStringLiteral("item = nullptr");
    const GraphicsItem *graphicsItem = asGraphicsItem(item);
    if (!graphicsItem)
        return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(item), 0, 16);

    const GraphicsObject *object = graphicsItem->object();
    const QRectF rect = graphicsItem->rect();
    QString text = QStringLiteral("Name: ") + (object ? object->name() : QString());
    text += QStringLiteral("\nRect: ") + descriptionNumber(rect.x()) + QLatin1Char(',') +
            descriptionNumber(rect.y()) + QLatin1Char(' ') + descriptionNumber(rect.width()) +
            QLatin1Char('x') + descriptionNumber(rect.height());
    text += QStringLiteral("\nZ-index: ") + descriptionNumber(item->zValue());
    text += QStringLiteral("\nProperties:");
    // Without an object the text ends at the "Properties:" heading.
    if (!object)
        return text;
    const QHash<QLatin1String, QVariant> properties = object->properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        // One tab-indented line per property: name, type name in parentheses, then the value text.
        text += QStringLiteral("\n\t") + QString(it.key()) + QStringLiteral(": ( ") +
                QString::fromLatin1(QMetaType::typeName(it.value().userType())) +
                QStringLiteral(" )\t\t ") + propertyValueText(it.value());
    }
    return text;
}

/*
 * Holds the properties of a picture object in its DocObject values and reads them back with
 * defaults. Construction registers the value types once, then stores the type and a name; when no
 * name is given, the type's enum name is used. The copy constructor takes every property from the
 * source and renames itself from the source's name and a copy counter kept on the source.
 * drawingTypeOf reads the drawing kind of an item's object.
 */
#include "document/graphicsobject.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "core/utils.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "graphics/imagesettings.h"

namespace {

// Registers the value types that travel in properties, under the names readers look up.
void graphicsObjectRegisterTypes()
{
    // The static local runs the lambda on the first construction only; later constructions just
    // read the stored flag.
    static const bool registered = [] {
        qRegisterMetaType<GraphicsObject::ObjectType>("GraphicsObject::ObjectType");
        qRegisterMetaType<Enums::DrawingType>("Enums::DrawingType");
        qRegisterMetaType<Enums::ShapeType>("Enums::ShapeType");
        qRegisterMetaType<Enums::ImageSource>("Enums::ImageSource");
        qRegisterMetaType<Enums::SettingsType>("Enums::SettingsType");
        qRegisterMetaType<ImageSettings>("ImageSettings");
        // Without it QVariant compares the raw bytes, which says nothing about equal values.
        return QMetaType::registerEqualsComparator<ImageSettings>();
    }();
    Q_UNUSED(registered)
}

QString graphicsObjectCopyName(const QString &name, int previousCopies)
{
    // The word follows the interface language; a copy of a copy counts on in that language.
    const QString word = QCoreApplication::translate("MainWindow_Tools_ObjectsList", "copy");
    // Group 1 is the base, group 2 the copy word with its space, and group 3 either nothing or any
    // one character followed by digits. Example in English: "Star copy 2" gives base "Star" and
    // group 3 " 2". "Star" does not match at all, so the whole name is the base.
    const QRegularExpression pattern(
            QStringLiteral("^(.+)( %1)(.\\d+|)").arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch match = pattern.match(name);
    const QString base = match.captured(1).isEmpty() ? name : match.captured(1);

    // 64-bit, so a name ending in the largest int cannot overflow.
    qlonglong n = 1;
    // Counting on: "Star copy 2" gives n = 3, "Star copy" gives 2, and a name without the word
    // gives 1. The number of earlier copies of this source then raises n if it is larger. For
    // example, the third copy of "Star" has 2 earlier copies and is named "Star copy 2".
    if (!match.captured(3).isEmpty())
        n = match.captured(3).trimmed().toInt() + qlonglong(1);
    else if (!match.captured(2).isEmpty())
        n = 2;
    n = qMax(n, qlonglong(previousCopies));

    // n falls below 1 only when group 3 holds a number below zero and the source has no earlier
    // copies; the name then gets no number.
    if (n < 1)
        return base + QLatin1Char(' ') + word;
    return base + QStringLiteral(" %1 %2").arg(word).arg(n);
}

} // namespace

GraphicsObject::GraphicsObject(ObjectType type, const QString &name, DocObject *parent)
    : DocObject(parent)
{
    graphicsObjectRegisterTypes();
    // The type is stored as a plain int; objectType turns it back with qvariant_cast.
    setValue(PropertyKey::ObjectType, int(type));
    const QString typeName =
            enumValueToString(QVariant::fromValue(type), "ObjectType", &staticMetaObject);
    setValue(PropertyKey::Name, name.isEmpty() ? typeName : name);
}

GraphicsObject::GraphicsObject(GraphicsObject &source)
    : DocObject(source)
{
    // The source's counter rises with each copy made from it, while this copy's own counter starts
    // at zero.
    const int previousCopies = source.m_copyCount++;
    setValue(PropertyKey::Name, graphicsObjectCopyName(source.name(), previousCopies));
}

GraphicsObject::ObjectType GraphicsObject::objectType() const
{
    return qvariant_cast<ObjectType>(value(PropertyKey::ObjectType));
}

bool GraphicsObject::isNewObject() const
{
    return value(PropertyKey::NewObjectFlag).toBool();
}

double GraphicsObject::opacity() const
{
    const QVariant opacity = value(PropertyKey::Opacity);
    // Opacity is kept as a percentage: a stored 40 reads as 0.4, and a missing value reads as
    // fully opaque.
    return opacity.isValid() ? opacity.toInt() / 100.0 : 1.0;
}

bool GraphicsObject::hasOpacity() const
{
    return contains(PropertyKey::Opacity);
}

int GraphicsObject::outlineSize() const
{
    return value(PropertyKey::OutlineSize).toInt();
}

bool GraphicsObject::hasOutlineSize() const
{
    return contains(PropertyKey::OutlineSize);
}

QColor GraphicsObject::fillColor() const
{
    return qvariant_cast<QColor>(value(PropertyKey::FillColor));
}

QColor GraphicsObject::outlineColor() const
{
    return qvariant_cast<QColor>(value(PropertyKey::OutlineColor));
}

int GraphicsObject::zIndex() const
{
    return value(PropertyKey::ZIndex).toInt();
}

Enums::DrawingType drawingTypeOf(GraphicsItem *item)
{
    const GraphicsObject *object = item ? item->object() : nullptr;
    // Without an item or an object, the arrow kind is returned.
    if (!object)
        return Enums::DrawingType::ArrowDrawing;
    return qvariant_cast<Enums::DrawingType>(object->value(PropertyKey::DrawingType));
}

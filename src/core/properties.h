// Remembered property values of a tool or an object, keyed by Latin-1 property names.
#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>

class QDataStream;

using Properties = QHash<QLatin1String, QVariant>;

Q_DECLARE_METATYPE(Properties)

// (name, value) pairs without a count; reading runs to the end of the data.
QDataStream &operator<<(QDataStream &stream, const Properties &properties);
QDataStream &operator>>(QDataStream &stream, Properties &properties);

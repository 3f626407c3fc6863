// The first values of new images and stickers, which their settings panels also start from.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QVariant>

namespace NewObjectDefaults {

QHash<QLatin1String, QVariant> image();
QHash<QLatin1String, QVariant> sticker();

} // namespace NewObjectDefaults

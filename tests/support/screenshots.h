// Saves pictures a test renders, for a person to look at: only when LUMOGRAPH_SHOTS_DIR names a
// folder, so ordinary runs write nothing.
#pragma once

#include <QImage>
#include <QString>

// Writes <folder>/<name>@<scale>.png, the scale taken from QT_SCALE_FACTOR (1 when unset).
void saveScreenshot(const QImage &image, const QString &name);

// The settings panel of arrows, rectangles, ellipses, polygons and stars: shows the rows the
// shape carries and remembers the last values for the next new shape, across runs.
#pragma once

#include <QSet>
#include <memory>

#include "core/enums.h"
#include "toolpanels/abstractsettings.h"

// The property keys that belong to a drawing type; its panel shows the editors of these keys.
QSet<QLatin1String> keysForDrawingType(Enums::DrawingType type);

class DrawObjectSettings : public AbstractSettings
{
    Q_OBJECT

public:
    explicit DrawObjectSettings(QWidget *parent = nullptr);
    // Remembers the values for the next run.
    ~DrawObjectSettings() override;

    static DrawObjectSettings *instance();
    // Hands the shared panel over to the caller, which deletes it.
    static DrawObjectSettings *takeInstance();
    static QHash<QLatin1String, QVariant> defaultValues();

    // The shape the next drawing makes: its rows and remembered values; reported as
    // "DrawingType".
    void setDrawingType(int type);
    void setObject(GraphicsObject *object) override;
    void retranslate() override;
    void loadValue(QLatin1String key, const QVariant &value);

private:
    void showRowsOf(Enums::DrawingType type);

    class Private;
    std::unique_ptr<Private> d;
};

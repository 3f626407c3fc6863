// The settings panel of added pictures: opacity, the outline shape with its rows, the drop
// shadow and the stacking order; remembered for the next picture across runs, without the
// shadow.
#pragma once

#include <QSet>
#include <memory>

#include "toolpanels/abstractsettings.h"

class ImageObjectSettings : public AbstractSettings
{
    Q_OBJECT

public:
    explicit ImageObjectSettings(QWidget *parent = nullptr);
    ~ImageObjectSettings() override;

    static ImageObjectSettings *instance();
    // Hands the shared panel over to the caller, which deletes it.
    static ImageObjectSettings *takeInstance();
    static QHash<QLatin1String, QVariant> defaultValues();

    void setObject(GraphicsObject *object) override;
    void retranslate() override;
    // Shows the rows of the outline shape.
    void setShapeType(int type);
    void loadValue(QLatin1String key, const QVariant &value);

private:
    void showRows(QSet<QLatin1String> keys, int shapeType);

    class Private;
    std::unique_ptr<Private> d;
};

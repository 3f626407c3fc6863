// The settings panel of the photo frame: the three kinds of frame (preset tiles, a plain colour,
// the blurred picture) with the rows each needs. It follows the frame layer's object both ways:
// edits leave as changedValue, and the object's changes, undo and redo included, are shown.
#pragma once

#include <QPointer>
#include <memory>

#include "toolpanels/abstractsettings.h"

class OrbExclusiveButtonGroup;
class QVBoxLayout;

class FrameSettings : public AbstractSettings
{
    Q_OBJECT

public:
    explicit FrameSettings(QWidget *parent = nullptr);
    ~FrameSettings() override;

    // The three frame-type buttons, which the photo-frame tool lays out in its own header.
    OrbExclusiveButtonGroup *typeGroup() const;
    // What the frame object of every new picture starts with.
    static QHash<QLatin1String, QVariant> defaultValues();

    void setFrameType(int type);
    // The first object given is followed for the rest of the panel's life.
    void setObject(GraphicsObject *object) override;
    void retranslate() override;

private:
    void moveSizeRow(QVBoxLayout *block);
    void followObject(QLatin1String key, const QVariant &value);

    QPointer<GraphicsObject> m_boundObject;
    class Private;
    std::unique_ptr<Private> d;
};

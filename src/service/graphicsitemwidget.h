// A titled box of the render page that shows the description of one canvas item.
#pragma once

#include "widgets/orbframe.h"

class OrbLabel;

class GraphicsItemWidget : public OrbFrame
{
    Q_OBJECT

public:
    explicit GraphicsItemWidget(const QString &title, QWidget *parent = nullptr);
    ~GraphicsItemWidget() override;

    OrbLabel *descriptionLabel() const;

private:
    OrbLabel *m_description;
};

// The framework's frameless window. Thin placeholder until the window layer lands: only the
// shadow-type enumeration the UI hub already answers with.
#pragma once

#include <QWidget>

class OrbWindow : public QWidget
{
    Q_OBJECT

public:
    enum ShadowType {
        Custom_D2D_Compatible = 0,
        DWM_API = 1,
        Not_Set = 2,
        Default = 3,
    };
    Q_ENUM(ShadowType)

    using QWidget::QWidget;
};

// Placeholder until the filter tile lands: the category flags a filter object carries.
#pragma once

#include <QWidget>

class FilterWidget : public QWidget
{
    Q_OBJECT

public:
    enum Flag {
        None = 0,
        Popular = 1,
        Favorite = 2,
        Color = 4,
        Textures = 8,
        Creative = 16,
        Classic = 32,
        Error = 64
    };
    Q_ENUM(Flag)
    Q_DECLARE_FLAGS(Flags, Flag)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FilterWidget::Flags)

// The icon of names that are neither registered nor an existing file: never valid, draws nothing.
#pragma once

#include "painting/orbicon.h"

class OrbNullIcon : public OrbIcon
{
public:
    OrbNullIcon();
    ~OrbNullIcon() override;

    bool isValid() const override;
};

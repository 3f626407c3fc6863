/*
 * The icon that reports itself invalid in every case; everything else comes from OrbIcon.
 */
#include "painting/orbnullicon.h"

OrbNullIcon::OrbNullIcon() = default;

OrbNullIcon::~OrbNullIcon() = default;

bool OrbNullIcon::isValid() const
{
    return false;
}

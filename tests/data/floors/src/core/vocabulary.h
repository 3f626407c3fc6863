// Vocabulary that reaches up for a widget.
#pragma once

#include "widgets/orbbutton.h"
#include "widgets/picker.h"

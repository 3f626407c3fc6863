// The top floor may include any other.
#pragma once

#include "core/vocabulary.h"

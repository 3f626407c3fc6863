// The framework's button: the core floor may use it.
#pragma once

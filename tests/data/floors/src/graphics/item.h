// An item of the engine.
#pragma once

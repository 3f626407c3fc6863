// Registration of the value types that travel through the settings file and queued signals.
#pragma once

void registerMetaTypes();

// A widget of the application: a floor above core.
#pragma once

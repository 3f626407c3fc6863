// The File commands by hotkey where no File menu takes them, on the home and library pages: New,
// Open and, with the paste key, New from clipboard, each by the user's own binding.
#pragma once

// Runs the command of the hotkey; false, doing nothing, for any other hotkey. The paste key
// creates a picture only while the clipboard holds one, as the home page's button shows.
bool runFileHotkey(int hotkeyId);

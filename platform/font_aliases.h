#pragma once

namespace platform {

// Makes the faces the preferences name by default render as close
// look-alikes when they are not installed: "Comic Sans MS" as Comic Neue,
// "Verdana" as DejaVu Sans. The preference values stay as they are. Call
// once before the first window, so every font lookup sees the aliases;
// when StartLoadingFontAliases() was called, this waits for that loading.
bool LoadFontAliases();

// Starts loading the aliases on a worker thread, so that reading the font
// configuration (a few milliseconds) overlaps the toolkit's own start. Call
// before the toolkit starts; nothing may look up fonts until
// LoadFontAliases() has returned.
void StartLoadingFontAliases();

}  // namespace platform

#pragma once

namespace platform {

// Makes the faces the preferences name by default render as close
// look-alikes when they are not installed: "Comic Sans MS" as Comic Neue,
// "Verdana" as DejaVu Sans. The preference values stay as they are. Call
// once before the first window, so every font lookup sees the aliases.
bool LoadFontAliases();

}  // namespace platform

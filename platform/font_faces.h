#pragma once

#include <string>
#include <vector>

namespace platform {

// The face names the font pickers list: every installed TrueType face, by
// name, from the font configuration. Sorted, one entry per name (see
// ListableFaceNames).
std::vector<std::string> InstalledTrueTypeFaces();

// The names a picker can show, from the raw names of the installed faces:
// a name holding "?" (one the system could not map) or starting with "."
// (a hidden system face) is left out, each name appears once, and the
// names are sorted ascending, byte by byte.
std::vector<std::string> ListableFaceNames(std::vector<std::string> names);

}  // namespace platform

#pragma once

#include <string>

// Tests on names and paths, the same everywhere in the program.
namespace platform {

bool StartsWith(const std::string& text, const std::string& head);
bool EndsWith(const std::string& text, const std::string& tail);

// True when the path ends with the extension (".txt"), in any letter case:
// "NOTES.TXT" is a text file like "notes.txt".
bool HasExtension(const std::string& path, const std::string& extension);

}  // namespace platform

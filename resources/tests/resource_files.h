// Where the tests find the run-time resources, and the picture lists that
// the picture generator writes beside the pictures.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace penwick::test {

// The resources as they lie in the source tree (the build links the same
// folders beside the programs).
inline std::string ResourcesDir() {
    return std::string(PENWICK_SOURCE_DIR) + "/resources";
}

struct PictureEntry {
    int width = 0;
    int height = 0;
    bool alpha = false;
};

// Reads "<folder>/pictures.txt": one "name width height alpha|opaque" a line,
// "#" starts a comment line. An unreadable list gives an empty map.
inline std::map<std::string, PictureEntry> ReadPictureList(const std::string& folder) {
    std::map<std::string, PictureEntry> entries;
    std::ifstream in(folder + "/pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name;
        std::string kind;
        PictureEntry entry;
        if (fields >> name >> entry.width >> entry.height >> kind) {
            entry.alpha = kind == "alpha";
            entries[name] = entry;
        }
    }
    return entries;
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace penwick::test

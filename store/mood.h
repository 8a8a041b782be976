#pragma once

#include <string>

// A named background picture for the desk. A built-in mood's file is a name
// in the "textures" folder; a writer's own mood's file is a full path.
struct Mood {
    std::string name;
    std::string file;
    bool internal = false;
};

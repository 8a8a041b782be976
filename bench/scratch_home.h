#pragma once

#include <string>

// Points HOME and the XDG folders at a fresh folder under the temporary
// folder, so that a benchmark never touches a writer's data. Returns the
// folder; the same one for every call with the same name.
std::string UseScratchHome(const std::string& name);

#pragma once

#include <string>

namespace platform {

// A new time-based identifier in its 36-character lower-case text form
// (8-4-4-4-12 hexadecimal digits); identifiers made one after another sort
// close together.
std::string NewUuid();

}  // namespace platform

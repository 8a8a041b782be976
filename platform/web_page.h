#pragma once

#include <string>

class wxWindow;

namespace platform {

// Hands an address to the desktop's web browser (no shell involved).
// True when a browser could be started.
bool OpenWebPage(const std::string& url, wxWindow* parent);

}  // namespace platform

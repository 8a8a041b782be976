#pragma once

#include <functional>

class wxWindow;

namespace platform {

// Calls on_motion whenever the pointer moves over the window's native
// widget, including parts the toolkit does not report motion for (a native
// scroll bar's own input window). The call stops when the window goes.
void WatchPointerMotion(wxWindow* window, std::function<void()> on_motion);

}  // namespace platform

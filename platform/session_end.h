#pragma once

#include <functional>

namespace platform {

// Calls `on_end` from the event loop when the session ends the program
// (SIGTERM or SIGHUP, as a log-out or shutdown sends), so the program can
// close its windows the ordinary way and save the writer's work.
void WhenSessionEnds(std::function<void()> on_end);

}  // namespace platform

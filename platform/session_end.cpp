#include "platform/session_end.h"

#include <glib-unix.h>
#include <signal.h>

namespace platform {

namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

gboolean OnSignal(gpointer) {
    if (Handler()) {
        Handler()();
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

void WhenSessionEnds(std::function<void()> on_end) {
    Handler() = std::move(on_end);
    // GLib delivers the signal inside the main loop, where windows may be
    // closed safely.
    g_unix_signal_add(SIGTERM, OnSignal, nullptr);
    g_unix_signal_add(SIGHUP, OnSignal, nullptr);
}

}  // namespace platform

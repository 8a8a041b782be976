#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

// Keeps the window alive while the GUI thread waits until `done` returns
// true: the busy cursor is shown, every top-level window is disabled so
// nothing else can be started, and the toolkit's events (painting, timers,
// calls queued for later) are handled as they come, `done` being asked
// every few milliseconds. Returns at once when it is already true.
void WaitWhileBusy(const std::function<bool()>& done);

// Runs `work` on a worker thread and waits for it as WaitWhileBusy does,
// so a long job (a large picture, a big file) never freezes the window.
// Returns what the work returns; an exception it throws comes out here.
// The work must not touch windows.
template <class Work>
auto RunWhileBusy(Work&& work) {
    auto running = std::async(std::launch::async, std::forward<Work>(work));
    WaitWhileBusy([&running] {
        return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    return running.get();
}

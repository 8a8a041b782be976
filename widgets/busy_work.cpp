#include "widgets/busy_work.h"

#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

// How often the wait asks whether it is over: short enough not to add a
// noticeable delay to the job.
constexpr int kCheckMilliseconds = 10;

}  // namespace

void WaitWhileBusy(const std::function<bool()>& done) {
    if (done()) {
        return;
    }
    wxBusyCursor busy;
    wxWindowDisabler disabled;
    // A loop of our own, as a modal dialog runs one: it handles events while
    // they come, and works too when the wait starts inside another wait or
    // while events are being yielded to.
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Only the innermost loop may end: when something opened another
        // one above ours, the next tick tries again.
        if (loop.IsRunning() && done()) {
            loop.Exit();
        }
    });
    check.Start(kCheckMilliseconds);
    loop.Run();
}

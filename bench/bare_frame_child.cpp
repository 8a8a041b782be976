// The bare frame, started once by the start-up benchmark: "bare_frame_child FD".
// A program of its own that links only the toolkit.
#include <wx/frame.h>

#include "bare_frame.h"
#include "gui_events.h"
#include "start_child.h"

int main(int argc, char** argv) {
    wxFrame* frame = nullptr;
    return RunStartChild(
        argc, argv, [&] { frame = ShowBareFrame(); },
        [&] {
            frame->Destroy();
            DrainEvents();
        });
}

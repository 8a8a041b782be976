/*
 * Opens the frame at the same place and size as WindowGeometry's defaults; its only child fills
 * the client area.
 */
#include "bare_frame.h"

#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui_events.h"

wxFrame* ShowBareFrame() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxPoint(50, 100), wxSize(500, 600));
    new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    frame->Show();
    DrainEvents();
    return frame;
}

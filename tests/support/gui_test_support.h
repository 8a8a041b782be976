#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <functional>
#include <string>

class wxWindow;

namespace penwick::test {

// Lets the toolkit handle every pending event, including the ones GTK
// queues for layout and painting.
void Yield(int rounds = 5);

// Lets the toolkit handle events until the condition holds; false when it
// still does not after `seconds` (for work that ends through the event
// loop, such as a child process).
bool WaitUntil(const std::function<bool()>& condition, int seconds = 10);

// The pixels a window shows on the display right now, read back from the X
// server (the toolkit's own screen reading returns stale pixels on GTK 3).
wxImage CaptureWindow(wxWindow* window);

// Hands one mouse event at (x, y) straight to the window's handlers, with
// the button that a press holds down.
void SendMouse(wxWindow* window, wxEventType type, int x, int y);

// Saves a test's picture as a PNG file `name` in the build tree's
// "screenshots" folder, where every test's pictures are looked at; false
// when it could not be written.
bool SaveScreenshot(const wxImage& image, const std::string& name);

}  // namespace penwick::test

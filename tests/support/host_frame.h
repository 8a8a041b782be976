#pragma once

// A main window that records what its covering dialogs ask of it.
// Header-only, for GUI tests of covering dialogs.

#include <wx/frame.h>

#include <vector>

#include "widgets/cover_dialog.h"

namespace penwick::test {

class HostFrame : public wxFrame, public CoverDialog::Host {
  public:
    HostFrame() : wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(800, 600)) {}
    // false: the Projects window was put away; true: brought back.
    void ShowProjectsWindow(bool show) override { projects_shown.push_back(show); }
    std::vector<bool> projects_shown;
};

}  // namespace penwick::test

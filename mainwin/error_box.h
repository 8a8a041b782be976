#pragma once

#include <wx/defs.h>

#include <string>

class wxWindow;

// The one way the main window's commands put an error before the writer: a
// modal message box over `parent` with an OK button. Most say that
// something failed ("Error" with the error icon); the notebook restore's
// boxes and the lock's box keep the look they have always had.
void ShowError(wxWindow* parent, const std::string& message, const std::string& caption = "Error",
               long icon = wxICON_ERROR);

/*
 * Converts the UTF-8 message and caption for wxWidgets and shows them with an OK button.
 */
#include "mainwin/error_box.h"

#include <wx/msgdlg.h>

void ShowError(wxWindow* parent, const std::string& message, const std::string& caption,
               long icon) {
    wxMessageBox(wxString::FromUTF8(message), wxString::FromUTF8(caption), wxOK | icon, parent);
}

/*
 * Shows a font picker panel in a small dialog and closes the dialog when the panel reports that it
 * is done.
 */
#include "tools/float_font_picker.h"

#include <wx/frame.h>

#include "platform/font_faces.h"
#include "tools/font_picker_host.h"
#include "tools/font_picker_panel.h"

FloatFontPicker::FloatFontPicker(wxWindow* parent, std::unique_ptr<IFontPickerHost> host,
                                 const wxString& title, std::vector<std::string> faces)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(300, 300),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN | wxFRAME_TOOL_WINDOW |
                   wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT,
               "dialog"),
      m_host(std::move(host)) {
    // Replaces the 300 x 300 given above, which counts the caption and borders, so that the panel
    // fits exactly.
    SetClientSize(kClientWidth, kClientHeight);
    m_panel = new FontPickerPanel(this, m_host.get(), std::move(faces), wxPoint(0, 0),
                                  wxSize(kClientWidth, kClientHeight));
    m_panel->AddCloseListener(this, 0);
    CentreOnParent();
}

FloatFontPicker::FloatFontPicker(wxWindow* parent, std::unique_ptr<IFontPickerHost> host,
                                 const wxString& title)
    : FloatFontPicker(parent, std::move(host), title, platform::InstalledTrueTypeFaces()) {}

// Defined here because deleting the host needs its full type, which the header only declares.
FloatFontPicker::~FloatFontPicker() = default;

void FloatFontPicker::callback(int) {
    // EndModal is valid only while the dialog runs modally. Neither branch destroys it.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        Hide();
    }
}

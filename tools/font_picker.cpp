/*
 * Fills a covering dialog with one font panel and keeps it stretched over the client area. The
 * dialog owns the host and lends the panel a plain pointer to it; when the panel fires its close
 * listeners, control comes back through callback, which ends the showing.
 */
#include "tools/font_picker.h"

#include "platform/font_faces.h"
#include "tools/font_picker_host.h"
#include "tools/font_picker_panel.h"

FontPicker::FontPicker(wxWindow* main_window, std::unique_ptr<IFontPickerHost> host,
                       const wxRect& area, std::vector<std::string> faces)
    : CoverDialog(main_window, area.GetPosition(), area.GetSize()), m_host(std::move(host)) {
    SetTitle("Choose your font...");
    SetBackgroundColour(*wxBLACK);
    m_panel =
        new FontPickerPanel(this, m_host.get(), std::move(faces), wxPoint(0, 0), GetClientSize());
    m_panel->AddCloseListener(this, 0);
    // The panel follows the dialog as it is laid over the client area.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_panel->SetSize(GetClientSize());
        event.Skip();
    });
}

FontPicker::FontPicker(wxWindow* main_window, std::unique_ptr<IFontPickerHost> host,
                       const wxRect& area)
    : FontPicker(main_window, std::move(host), area, platform::InstalledTrueTypeFaces()) {}

// Defined here, where IFontPickerHost is a complete type, because the unique_ptr needs that to
// delete the host.
FontPicker::~FontPicker() = default;

void FontPicker::callback(int) {
    CloseCovering();
}

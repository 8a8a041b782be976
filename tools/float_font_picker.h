#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "text/event_callback_list.h"

class FontPickerPanel;
class IFontPickerHost;

// The font picker as an ordinary small dialog floating on the main window
// ("Choose Pad Font" or "Choose Notes Font"), for writers who prefer it to
// the covering one: a FontPickerPanel filling a client area of 550 x 400.
// Shown modally and destroyed afterwards; it closes when the panel does.
class FloatFontPicker : public wxDialog, public i_event_callback {
  public:
    static constexpr int kClientWidth = 550;
    static constexpr int kClientHeight = 400;

    FloatFontPicker(wxWindow* parent, std::unique_ptr<IFontPickerHost> host, const wxString& title,
                    std::vector<std::string> faces);
    // Lists the installed TrueType faces.
    FloatFontPicker(wxWindow* parent, std::unique_ptr<IFontPickerHost> host, const wxString& title);
    ~FloatFontPicker() override;

    FontPickerPanel* Panel() const { return m_panel; }

    // i_event_callback: the panel is done.
    void callback(int id) override;

  private:
    std::unique_ptr<IFontPickerHost> m_host;
    FontPickerPanel* m_panel;
};

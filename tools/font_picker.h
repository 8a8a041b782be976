#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/event_callback_list.h"
#include "widgets/cover_dialog.h"

class FontPickerPanel;
class IFontPickerHost;

// The font picker laid over the main window's client area: a covering
// dialog holding a FontPickerPanel over the whole of it. The main window
// keeps one, sets its panel up and shows it with ShowCovering each time;
// it hides itself when the panel closes.
class FontPicker : public CoverDialog, public i_event_callback {
  public:
    // `area` in screen coordinates; `faces` as the list shows them.
    FontPicker(wxWindow* main_window, std::unique_ptr<IFontPickerHost> host, const wxRect& area,
               std::vector<std::string> faces);
    // Lists the installed TrueType faces.
    FontPicker(wxWindow* main_window, std::unique_ptr<IFontPickerHost> host, const wxRect& area);
    ~FontPicker() override;

    FontPickerPanel* Panel() const { return m_panel; }

    // i_event_callback: the panel is done.
    void callback(int id) override;

  private:
    std::unique_ptr<IFontPickerHost> m_host;
    FontPickerPanel* m_panel;
};

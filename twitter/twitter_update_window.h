#pragma once

#include <functional>
#include <string>

#include <wx/window.h>

class wxButton;
class wxCommandEvent;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

namespace twitter {

// The count of a status update as the server counts it: "<" and ">" travel
// as "&lt;" and "&gt;", four characters each. Over the limit the counter
// shows by how much, in red; otherwise how many are left, in black.
struct UpdateCount {
    int length = 0;  // the text's length as sent
    int shown = 0;   // the number the counter shows
    bool over = false;
};
UpdateCount CountUpdate(const wxString& text);

// The box a status update is written in, with its counter and the "update"
// button that sends it.
class TwitterUpdateWindow : public wxWindow {
  public:
    static constexpr int kBoxId = 1;
    static constexpr int kUpdateId = 2;

    // `send` receives the text of the box when "update" is pressed.
    TwitterUpdateWindow(wxWindow* parent, std::function<void(const std::string&)> send);

    // Puts the text into the box (the counter follows).
    void SetText(const std::string& text);
    std::string Text() const;

    wxStaticText* Counter() const { return m_counter; }
    wxTextCtrl* Box() const { return m_box; }
    wxButton* UpdateButton() const { return m_update; }

  private:
    void OnTextChanged(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void UpdateCounter();

    std::function<void(const std::string&)> m_send;
    wxStaticText* m_label = nullptr;
    wxStaticText* m_counter = nullptr;
    wxTextCtrl* m_box = nullptr;
    wxButton* m_update = nullptr;
};

}  // namespace twitter

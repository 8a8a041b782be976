#pragma once

#include <wx/textctrl.h>

class input_box;

// What an in-place editor tells the window that placed it.
class i_input {
  public:
    // The box lost the keyboard focus; it hides itself after this.
    virtual void input_lost_focus(input_box* /*box*/) {}
    // The writer pressed Enter in the box.
    virtual void input_entered(input_box* /*box*/) {}
    virtual ~i_input() = default;
};

// A one-line text field laid over a caption or a list row to edit it in
// place. Enter and the loss of the keyboard focus go to its listener; every
// other key edits the text as usual.
class input_box : public wxTextCtrl {
  public:
    input_box(wxWindow* parent, i_input* listener, long style = 0);

  private:
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);

    i_input* m_listener;
};

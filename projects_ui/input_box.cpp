/*
 * Turns Enter and the loss of focus in a text field into calls on its listener, which must outlive
 * the box.
 */
#include "projects_ui/input_box.h"

input_box::input_box(wxWindow* parent, i_input* listener, long style)
    // Enter must reach the box rather than a default button of the window.
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 style | wxTE_PROCESS_ENTER),
      m_listener(listener) {
    Bind(wxEVT_KILL_FOCUS, &input_box::OnKillFocus, this);
    Bind(wxEVT_CHAR, &input_box::OnChar, this);
}

void input_box::OnKillFocus(wxFocusEvent& event) {
    m_listener->input_lost_focus(this);
    Hide();
    // wxWidgets needs focus events skipped so that the native control can finish its own handling.
    event.Skip();
}

void input_box::OnChar(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        m_listener->input_entered(this);
        // Not skipped, so the control does not process Enter itself.
        return;
    }
    event.Skip();
}

/*
 * Creates the form's controls once, places them by hand on each resize and hands the typed name
 * and password to the function given at construction. The button starts disabled and follows the
 * two text boxes, so a click needs both filled. The outcome of a sign-in comes back from outside
 * through ShowFailure, and the next edit clears it.
 */
#include "twitter/twitter_details_window.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace twitter {

TwitterDetailsWindow::TwitterDetailsWindow(
    wxWindow* parent, std::function<void(const std::string&, const std::string&)> sign_in)
    : wxWindow(parent, wxID_ANY), m_sign_in(std::move(sign_in)) {
    SetBackgroundColour(*wxWHITE);
    m_name_label = new wxStaticText(this, wxID_ANY, "Your Twitter user name or email");
    m_name = new wxTextCtrl(this, kNameId);
    m_password_label = new wxStaticText(this, wxID_ANY, "password");
    m_password = new wxTextCtrl(this, kPasswordId, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD);
    m_login = new wxButton(this, kLoginId, "login");
    m_login->Disable();
    m_failure = new wxStaticText(this, wxID_ANY, wxString());
    m_failure->SetForegroundColour(wxColour(0xB0, 0, 0));

    // Bound after all controls exist, because the handler uses m_login and m_failure. SetValue
    // raises this event too, while ChangeValue does not and would leave the button as it was.
    m_name->Bind(wxEVT_TEXT, &TwitterDetailsWindow::OnTextChanged, this);
    m_password->Bind(wxEVT_TEXT, &TwitterDetailsWindow::OnTextChanged, this);
    m_login->Bind(wxEVT_BUTTON, &TwitterDetailsWindow::OnLogin, this);
    Bind(wxEVT_SIZE, &TwitterDetailsWindow::OnSize, this);
}

wxString TwitterDetailsWindow::FailureText(SignInFailure failure) {
    switch (failure) {
        case SignInFailure::kWrongCredentials:
            return "Wrong user name or password.";
        case SignInFailure::kUnreachable:
            return "The Twitter server could not be reached.";
        case SignInFailure::kNoCurl:
            return "Penwick needs the program curl to reach Twitter; it is not installed.";
        case SignInFailure::kNone:
            break;
    }
    // Reached for kNone: the empty label is what clears the line.
    return wxString();
}

void TwitterDetailsWindow::ShowFailure(SignInFailure failure) {
    m_failure->SetLabel(FailureText(failure));
    // A new label needs wrapping again. A client width of 300 wraps at 290; the floor of 50 covers
    // a tiny window, since a negative width would turn wrapping off.
    m_failure->Wrap(std::max(GetClientSize().x - 10, 50));
}

void TwitterDetailsWindow::OnTextChanged(wxCommandEvent&) {
    // What the form said about the last attempt no longer holds.
    ShowFailure(SignInFailure::kNone);
    m_login->Enable(!m_name->IsEmpty() && !m_password->IsEmpty());
}

void TwitterDetailsWindow::OnLogin(wxCommandEvent&) {
    // An empty function would throw std::bad_function_call here, so the creator must supply one.
    m_sign_in(m_name->GetValue().utf8_string(), m_password->GetValue().utf8_string());
}

void TwitterDetailsWindow::OnSize(wxSizeEvent& event) {
    const int width = GetClientSize().x;
    m_name_label->SetSize(5, 5, width - 10, 20);
    m_name->SetSize(5, 25, width - 10, 20);
    m_password_label->SetSize(5, 50, width - 10, 20);
    m_password->SetSize(5, 75, width - 10, 20);
    // At a width of 300 the button spans 195 to 295, keeping the margin of 5.
    m_login->SetSize(width - 105, 100, 100, 20);
    m_failure->SetSize(5, 125, width - 10, 40);
    event.Skip();
}

}  // namespace twitter

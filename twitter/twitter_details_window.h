#pragma once

#include <functional>
#include <string>

#include <wx/window.h>

#include "twitter/twitter_login.h"

class wxButton;
class wxCommandEvent;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

namespace twitter {

// The sign-in form: user name (or e-mail) and password, the "login" button
// and one line that says why the last sign-in failed.
class TwitterDetailsWindow : public wxWindow {
  public:
    static constexpr int kNameId = 1;
    static constexpr int kPasswordId = 2;
    static constexpr int kLoginId = 3;
    // The form's height: the fields, the button and the failure line.
    static constexpr int kHeight = 170;

    // `sign_in` receives the name and the password when "login" is pressed.
    TwitterDetailsWindow(wxWindow* parent,
                         std::function<void(const std::string&, const std::string&)> sign_in);

    // Says why the sign-in failed; kNone clears the line.
    void ShowFailure(SignInFailure failure);
    static wxString FailureText(SignInFailure failure);

    wxTextCtrl* NameBox() const { return m_name; }
    wxTextCtrl* PasswordBox() const { return m_password; }
    wxButton* LoginButton() const { return m_login; }
    wxStaticText* FailureLine() const { return m_failure; }

  private:
    void OnTextChanged(wxCommandEvent& event);
    void OnLogin(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    std::function<void(const std::string&, const std::string&)> m_sign_in;
    wxStaticText* m_name_label = nullptr;
    wxStaticText* m_password_label = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxButton* m_login = nullptr;
    wxStaticText* m_failure = nullptr;
};

}  // namespace twitter

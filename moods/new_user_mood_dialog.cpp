#include "moods/new_user_mood_dialog.h"

#include <wx/button.h>

#include "projects/mood.h"
#include "widgets/escape_cancels.h"

NewUserMoodDialog::NewUserMoodDialog(Mood& mood)
    : wxDialog(nullptr, wxID_ANY, "Name for User Mood", wxPoint(100, 100), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLIP_CHILDREN, "dialog"),
      m_mood(mood) {
    SetBackgroundColour(*wxWHITE);
    SetClientSize(400, 130);
    m_panel = new UserMoodPanel(this, this, 5, 5, 390, 95, &mood);
    m_ok = new wxButton(this, kOk, "OK", wxPoint(150, 105), wxSize(100, 20), 0, wxDefaultValidator,
                        "button");
    // Return in a name field presses OK, as in any dialog.
    m_ok->SetDefault();
    m_ok->Bind(wxEVT_BUTTON, &NewUserMoodDialog::OnOk, this);
    // No close box and no Cancel button; Escape still dismisses the
    // dialog, leaving the names as they were.
    EscapeCancels(*this);
}

void NewUserMoodDialog::OnOk(wxCommandEvent&) {
    m_mood.name = m_panel->MoodName();
    EndModal(wxID_OK);
}

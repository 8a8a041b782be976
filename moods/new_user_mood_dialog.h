#pragma once

#include <wx/dialog.h>

#include "moods/user_mood_panel.h"

class wxButton;
struct Mood;

// Asks the writer for the name of a mood just made from a picture: the
// mood's panel and an OK button that takes the typed name. Shown modally;
// closed any other way (Escape), the mood keeps the name it had.
class NewUserMoodDialog : public wxDialog, public IuserMoodPanelUser {
  public:
    enum ButtonId { kOk = 1 };

    // The mood is not owned; it outlives the dialog.
    explicit NewUserMoodDialog(Mood& mood);

    UserMoodPanel* Panel() const { return m_panel; }
    wxButton* OkButton() const { return m_ok; }

  private:
    void OnOk(wxCommandEvent& event);

    Mood& m_mood;
    UserMoodPanel* m_panel = nullptr;
    wxButton* m_ok = nullptr;
};

#pragma once

#include <wx/dialog.h>

#include <vector>

#include "moods/user_mood_panel.h"

class wxButton;
class wxPanel;
class wxScrolledWindow;

// Lets the writer rename and remove their own moods: one panel per user
// mood of the application store, three rows shown at a time and the rest
// scrolled to. OK takes every typed name and saves the list; a panel's
// close button removes its mood, picture files and all, at once. Shown
// modally.
class ArrangeUserMoodsDialog : public wxDialog, public IuserMoodPanelUser {
  public:
    enum ButtonId { kOk = 1 };

    ArrangeUserMoodsDialog();

    // The panels still shown, in the list's order.
    const std::vector<UserMoodPanel*>& Panels() const { return m_panels; }
    wxScrolledWindow* Scroller() const { return m_scroller; }
    wxPanel* Inner() const { return m_inner; }
    wxButton* OkButton() const { return m_ok; }

    void DeletePanel(UserMoodPanel* panel) override;

  private:
    void OnOk(wxCommandEvent& event);

    std::vector<UserMoodPanel*> m_panels;
    wxScrolledWindow* m_scroller = nullptr;
    wxPanel* m_inner = nullptr;
    wxButton* m_ok = nullptr;
};

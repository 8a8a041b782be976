#pragma once

#include <wx/panel.h>

#include <string>

#include "widgets/callback_interfaces.h"

class ImageButton;
class PictureBox;
class UserMoodPanel;
class wxTextCtrl;
struct Mood;

// What a mood panel tells the window that holds it: its close button was
// pressed.
class IuserMoodPanelUser {
  public:
    virtual void DeletePanel(UserMoodPanel* panel) {}
    virtual ~IuserMoodPanelUser() = default;
};

// One of the writer's own moods, shown for naming: its thumbnail, its name
// in a text field and a close button (hidden until asked for) with which
// the writer removes the mood.
class UserMoodPanel : public wxPanel, public IButtonUser {
  public:
    enum ButtonId { kClose = 1 };

    // The mood is not owned; it outlives the panel.
    UserMoodPanel(IuserMoodPanelUser* user, wxWindow* parent, int x, int y, int width, int height,
                  Mood* mood);

    // The text of the name field (the mood's name is changed by the panel's
    // owner, not here).
    std::string MoodName() const;
    void ShowCloseButton();
    Mood* GetMood() const { return m_mood; }

    // The thumbnail, null when the mood has no "thumb.jpg".
    PictureBox* Thumbnail() const { return m_thumbnail; }
    wxTextCtrl* NameField() const { return m_name; }
    ImageButton* CloseButton() const { return m_close; }

    void ButtonPressed(int button_id) override;

  private:
    IuserMoodPanelUser* m_user;
    Mood* m_mood;
    PictureBox* m_thumbnail = nullptr;
    wxTextCtrl* m_name = nullptr;
    ImageButton* m_close = nullptr;
};

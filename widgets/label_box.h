#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "widgets/mood_followers.h"
#include "widgets/picture_box.h"

class i_labelbox_click;

// A one-line caption drawn in a face of the owner's choice, with the font
// fitted to the box's height, over a plain colour or over the veiled mood
// picture so that it blends with the desk. The owner places and sizes it;
// every size change renders it again.
class LabelBox : public PictureBox, public IMoodFollower {
  public:
    LabelBox(wxWindow* parent, const char* face, bool centred);

    // UTF-8 text. Call Render() after changing text or colours.
    void SetText(const std::string& text);
    const wxString& GetText() const { return m_text; }
    void SetTextColour(const wxColour& colour);
    void SetLabelBackgroundColour(const wxColour& colour);
    // Ends the text at the box's right edge (a caption before a field).
    void SetRightAligned(bool right_aligned) { m_right_aligned = right_aligned; }
    // Draws the veiled mood picture behind the text instead of the colour.
    void SetDeskBackground(bool desk_background);
    // The translucent colour laid over the mood picture (white by default).
    void SetVeilColour(const wxColour& veil) { m_veil = veil; }
    void SetLabelUser(i_labelbox_click* user);

    // Redraws the label picture at the box's size.
    void Render();
    // IMoodFollower: a label over the desk shows the new mood.
    void MoodPictureChanged() override;

  private:
    void OnSize(wxSizeEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    wxString m_face;
    bool m_centred;
    bool m_right_aligned = false;
    wxString m_text;
    wxColour m_text_colour{0, 0, 0};
    wxColour m_background_colour{255, 255, 255};
    bool m_desk_background = false;
    wxColour m_veil{255, 255, 255, 100};
    i_labelbox_click* m_label_user = nullptr;
};

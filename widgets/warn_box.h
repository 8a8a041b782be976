#pragma once

#include <map>
#include <string>
#include <vector>

#include "widgets/callback_interfaces.h"
#include "widgets/cover_dialog.h"

class GlowButton;
class ImageButton;
class PictureBox;
class wxStaticLine;

// The program's message box: a covering dialog with the warning sign, a
// message of a few lines and a row of choice buttons between two rules, and
// a close button in the top right corner. After ShowCovering the caller
// reads Result(): the 0-based index of the choice pressed, or -1 for the
// close button.
class WarnBox : public CoverDialog, public IButtonUser {
  public:
    // `message` and `buttons` are UTF-8; `message_lines` is the number of
    // lines the message may take (a longer message shows its first lines).
    // `pos` and `size` are the main window's client area on the screen.
    WarnBox(wxWindow* main_window, const wxPoint& pos, const wxSize& size,
            const std::string& message, const std::vector<std::string>& buttons, int message_lines);

    int Result() const { return m_result; }

    // Choice button i reports id i + 1; the close button reports 0.
    void ButtonPressed(int button_id) override;

    // The parts, for the layout's users.
    wxStaticLine* UpperLine() const { return m_upper_line; }
    wxStaticLine* LowerLine() const { return m_lower_line; }
    PictureBox* MessageBox() const { return m_message_box; }
    ImageButton* CloseButton() const { return m_close_button; }
    GlowButton* ChoiceButton(int index) const;
    int ChoiceCount() const { return static_cast<int>(m_choices.size()); }

    // The message picture: the message in white, centred in a 300 x 150
    // area 175 pixels from the left of a black 500 x 200 picture.
    static wxBitmap RenderMessage(const std::string& message, int message_lines);

  private:
    void OnPaint(wxPaintEvent& event);

    wxStaticLine* m_upper_line = nullptr;
    wxStaticLine* m_lower_line = nullptr;
    PictureBox* m_message_box = nullptr;
    ImageButton* m_close_button = nullptr;
    std::map<int, GlowButton*> m_choices;
    int m_result = -1;
};

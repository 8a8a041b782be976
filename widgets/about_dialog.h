#pragma once

#include <wx/dialog.h>

class PictureBox;
class wxButton;

// The About box: the program's picture with its version line, an OK button
// and two buttons that open the fonts and quick-start pages of the web site.
// Made by the About command, shown modally and destroyed afterwards.
class AboutDialog : public wxDialog {
  public:
    enum ButtonId { kOk = 1, kFonts = 2, kQuickStart = 3 };

    AboutDialog();

    PictureBox* AboutPicture() const { return m_picture; }
    wxButton* OkButton() const { return m_ok; }
    wxButton* FontsButton() const { return m_fonts; }
    wxButton* QuickStartButton() const { return m_quick_start; }

    // The line drawn on the picture: "Version : " and the program's version.
    static wxString VersionLine();
    // The About picture with the version line drawn on it.
    static wxBitmap RenderPicture();

  private:
    void OnButton(wxCommandEvent& event);

    PictureBox* m_picture = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_fonts = nullptr;
    wxButton* m_quick_start = nullptr;
};

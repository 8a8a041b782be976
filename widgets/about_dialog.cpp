/*
 * Shows the program's picture with the version drawn into it and three buttons on top. The
 * constructor takes the finished bitmap from RenderPicture, which draws on a private copy of the
 * shared texture, and puts it in a PictureBox that is also the buttons' parent. Button presses
 * arrive in OnButton, which closes the dialog or asks the widget environment for a web page.
 */
#include "widgets/about_dialog.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/valtext.h>

#include "settings/preferences.h"
#include "text/ruled_text_page.h"
#include "widgets/picture_box.h"
#include "widgets/widget_environment.h"

namespace {
constexpr int kWidth = 600;
constexpr int kHeight = 490;
}  // namespace

// If the decorations take 30, the client area is first 460 high; the height becomes 980 - 460 =
// 520, which leaves the client area 490.
AboutDialog::AboutDialog()
    : wxDialog(nullptr, wxID_ANY, "About Penwick", wxPoint(100, 100), wxSize(kWidth, kHeight),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSTAY_ON_TOP |
                   wxCLIP_CHILDREN,
               "dialog") {
    // Grow the frame by its decorations so that the client area is exactly
    // the picture's height.
    SetSize(100, 100, kWidth, 2 * kHeight - GetClientSize().y);
    SetBackgroundColour(*wxWHITE);

    m_picture =
        new PictureBox(RenderPicture(), this, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    m_ok = new wxButton(m_picture, kOk, "&OK", wxPoint(470, 460), wxSize(100, 20), 0,
                        wxDefaultValidator, "button");
    m_fonts = new wxButton(m_picture, kFonts, "&Fonts...", wxPoint(420, 145), wxSize(100, 20), 0,
                           wxDefaultValidator, "button");
    m_quick_start = new wxButton(m_picture, kQuickStart, "&Quick Start...", wxPoint(420, 255),
                                 wxSize(100, 20), 0, wxDefaultValidator, "button");
    // The buttons are children of the picture, and command events travel up from child to parent,
    // so one binding there catches all three.
    m_picture->Bind(wxEVT_BUTTON, &AboutDialog::OnButton, this);
}

wxString AboutDialog::VersionLine() {
    return wxString("Version : ") + kPenwickVersion;
}

wxBitmap AboutDialog::RenderPicture() {
    // A copy of its own: the version line is drawn on it.
    wxBitmap picture = PictureBox::SharedTexture("about.png");
    // Without a valid picture there is nothing to draw on, and the invalid bitmap goes back to the
    // caller.
    if (!picture.IsOk()) {
        return picture;
    }
    // Copying a wxBitmap only shares its pixels. Taking a sub-bitmap of the full size makes new
    // ones, so the version line stays off the shared texture.
    picture = picture.GetSubBitmap(wxRect(wxPoint(0, 0), picture.GetSize()));

    RuledTextPage page(nullptr, "Verdana", 1, 280, 15);
    page.SetRuled(false);
    page.SetCentred(true);
    // Nothing but the text goes on the picture: no paper, no band.
    page.SetPaperColour(255, 255, 255, 0);
    page.SetParagraphColour(255, 255, 255, 0);
    page.SetTextColour(0, 0, 0);
    page.SetText(VersionLine());
    page.SetOrigin(10, 75);
    wxMemoryDC dc(picture);
    page.DrawFirstPage(dc);
    // A bitmap must be out of the memory DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void AboutDialog::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kOk:
            // kOk is not wxID_OK, so the dialog is ended by hand. EndModal is valid only while it
            // runs modally.
            if (IsModal()) {
                EndModal(wxID_OK);
            } else {
                Hide();
            }
            break;
        case kFonts:
            // With no environment set, the button does nothing.
            if (IWidgetEnvironment* environment = WidgetEnvironment()) {
                environment->OpenWebPage("/fonts/", this);
            }
            break;
        case kQuickStart:
            if (IWidgetEnvironment* environment = WidgetEnvironment()) {
                environment->OpenWebPage("/tutorials/", this);
            }
            break;
        default:
            event.Skip();
    }
}

#include "widgets/label_box.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "platform/tile_picture.h"
#include "text/ruled_text_page.h"
#include "widgets/callback_interfaces.h"
#include "widgets/widget_environment.h"

LabelBox::LabelBox(wxWindow* parent, const char* face, bool centred)
    : PictureBox(wxBitmap(), parent, wxID_ANY, wxPoint(0, 0), wxSize(10, 10)),
      m_face(wxString::FromUTF8(face ? face : "")),
      m_centred(centred) {
    Bind(wxEVT_SIZE, &LabelBox::OnSize, this);
    Bind(wxEVT_LEFT_UP, &LabelBox::OnLeftUp, this);
}

void LabelBox::SetText(const std::string& text) {
    m_text = wxString::FromUTF8(text);
}

void LabelBox::SetTextColour(const wxColour& colour) {
    m_text_colour = colour;
}

void LabelBox::SetLabelBackgroundColour(const wxColour& colour) {
    m_background_colour = colour;
}

void LabelBox::SetDeskBackground(bool desk_background) {
    m_desk_background = desk_background;
}

void LabelBox::SetLabelUser(i_labelbox_click* user) {
    m_label_user = user;
}

void LabelBox::Render() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        SetBackgroundPicture(wxBitmap());
        return;
    }
    // One line as high as the box less 4 pixels: the page fits its font to it.
    RuledTextPage page(nullptr, m_face, 1, size.x, std::max(size.y - 4, 1));
    page.SetRuled(false);
    // Fully transparent paper and band: only the text goes over the fill.
    page.SetPaperColour(m_background_colour.Red(), m_background_colour.Green(),
                        m_background_colour.Blue(), 0);
    page.SetParagraphColour(m_background_colour.Red(), m_background_colour.Green(),
                            m_background_colour.Blue(), 0);
    page.SetCentred(m_centred);
    page.SetRightAligned(m_right_aligned);
    page.SetTextColour(m_text_colour.Red(), m_text_colour.Green(), m_text_colour.Blue());
    page.SetText(m_text);

    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC dc(picture);
        const platform::TilePicture* mood = CurrentMoodPicture();
        if (!m_desk_background || !mood) {
            // Without a mood picture the desk background falls back to the
            // plain colour rather than leaving the pixels undefined.
            dc.SetBackground(wxBrush(m_background_colour));
            dc.Clear();
        } else {
            // The desk's picture, veiled (in translucent white unless told
            // otherwise) so that the text stands out from it.
            mood->Fill(dc, wxRect(size));
            dc.SetPen(wxPen(m_veil, 1));
            dc.SetBrush(wxBrush(m_veil));
            dc.DrawRectangle(0, 0, size.x, size.y);
        }
        page.SetOrigin(0, 0);
        page.DrawFirstPage(dc);
    }
    SetBackgroundPicture(picture);
}

void LabelBox::MoodPictureChanged() {
    if (m_desk_background) {
        Render();
    }
}

void LabelBox::OnSize(wxSizeEvent& event) {
    Render();
    event.Skip();
}

void LabelBox::OnLeftUp(wxMouseEvent& event) {
    if (m_label_user) {
        m_label_user->labelbox_clicked(this);
    }
    event.Skip();
}

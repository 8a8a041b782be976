#include "widgets/warn_box.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/statline.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "text/ruled_text_page.h"
#include "widgets/glow_button.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

namespace {
constexpr int kBoxWidth = 500;  // the message, the rules and the row of buttons
constexpr int kButtonHeight = 50;

}  // namespace

WarnBox::WarnBox(wxWindow* main_window, const wxPoint& pos, const wxSize& size,
                 const std::string& message, const std::vector<std::string>& buttons,
                 int message_lines)
    : CoverDialog(main_window, pos, size) {
    int w = size.x;
    int h = size.y;
    // A minimised window has no client area to cover: bring it back first.
    auto* frame = dynamic_cast<wxTopLevelWindow*>(main_window);
    if (frame && frame->IsIconized()) {
        frame->Iconize(false);
        const wxRect area = ClientAreaOnScreen(main_window);
        w = area.width;
        h = area.height;
        SetSize(area);
    }
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // Lay out: the picture as high as the area allows (at most 250), the
    // whole group centred.
    const int picture_height = std::max(std::min(h - 120, 250), 0);
    const int top = (h - 70) / 2 - picture_height / 2 + 30;
    const int left = (w - kBoxWidth) / 2;

    m_upper_line = new wxStaticLine(this, wxID_ANY, wxPoint(left, top), wxSize(kBoxWidth, 2),
                                    wxLI_HORIZONTAL, "staticLine");

    m_message_box = new PictureBox(RenderMessage(message, message_lines), this, wxID_ANY,
                                   wxPoint(left, top + 5), wxSize(kBoxWidth, picture_height));
    m_message_box->SetBackgroundColour(*wxBLACK);
    m_message_box->SetOverlayPicture(PictureBox::SharedTexture("warn.png"));
    m_message_box->SetOverlayPosition(0, 20);

    m_lower_line = new wxStaticLine(this, wxID_ANY, wxPoint(left, top + picture_height + 10),
                                    wxSize(kBoxWidth, 2), wxLI_HORIZONTAL, "staticLine");
    // The theme draws separators in translucent black, which vanishes on
    // the black box: give them a grey of their own.
    for (wxStaticLine* rule : {m_upper_line, m_lower_line}) {
        rule->SetBackgroundColour(wxColour(120, 120, 120));
    }

    SetCoverOpacity(200);

    m_close_button = new ImageButton(this, this, "close", 0, wxID_ANY, wxPoint(w - 86, 5));
    m_close_button->SetBackgroundColour(*wxBLACK);

    // The choices share the width of the group; the last pixels of an
    // uneven share stay empty. No labels, no choice buttons.
    const int count = static_cast<int>(buttons.size());
    if (count > 0) {
        const int button_width = kBoxWidth / count;
        for (int i = 0; i < count; ++i) {
            m_choices[i] =
                new GlowButton(this, this, i + 1, buttons[i].c_str(),
                               wxPoint(left + i * button_width, top + picture_height + 20),
                               wxSize(button_width, kButtonHeight));
        }
    }
    m_result = -1;

    Bind(wxEVT_PAINT, &WarnBox::OnPaint, this);
}

GlowButton* WarnBox::ChoiceButton(int index) const {
    auto found = m_choices.find(index);
    return found == m_choices.end() ? nullptr : found->second;
}

wxBitmap WarnBox::RenderMessage(const std::string& message, int message_lines) {
    RuledTextPage page(nullptr, "Verdana", std::max(message_lines, 1), 300, 150);
    page.SetRuled(false);
    page.SetPaperColour(0, 0, 0);
    page.SetParagraphColour(0, 0, 0);
    page.SetCentred(true);
    page.SetTextColour(255, 255, 255);
    page.SetText(wxString::FromUTF8(message));
    page.SetOrigin(175, 25);

    wxBitmap picture(kBoxWidth, 200, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // Only the first page: a longer message is cut, never drawn over the
    // buttons.
    page.DrawFirstPage(dc);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void WarnBox::ButtonPressed(int button_id) {
    m_result = button_id != 0 ? button_id - 1 : -1;
    CloseCovering();
}

void WarnBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(GetClientRect());
}

/*
 * Builds a dialog with a scaled-down picture of each desk and reports which one was picked. The
 * constructor computes the layout, then has the surface paint one desk after another into bitmaps,
 * so the surface must exist and is switched between desks meanwhile. Mouse callbacks carry the
 * desk number back as their id. Pointing, clicking and the opening highlight all go through
 * Highlight, which sets both the visible overlay and m_chosen; the buttons clear m_chosen before
 * closing.
 */
#include "desk/desks_view.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/statline.h>

#include "desk/main_back.h"
#include "desk/wee_win.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

DesksView::DesksView(wxWindow* main_window, MainBack* surface, const wxPoint& pos,
                     const wxSize& size)
    : CoverDialog(main_window, pos, size),
      m_surface(surface),
      m_layout(ComputeDesksViewLayout(size.x, size.y, surface->GetClientSize().x,
                                      surface->GetClientSize().y)) {
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    const wxSize rule_size(kDesksViewRuleWidth, 2);
    m_upper_line = new wxStaticLine(this, wxID_ANY, wxPoint(m_layout.rule_x, m_layout.top),
                                    rule_size, wxLI_HORIZONTAL, "staticLine");
    m_close_button = new ImageButton(this, this, "close", kCloseButton, wxID_ANY,
                                     wxPoint(m_layout.close_x, m_layout.close_y));
    for (int desk = 0; desk < kDeskCount; ++desk) {
        m_pictures[desk] = MakeDeskPicture(desk);
    }
    m_lower_line = new wxStaticLine(this, wxID_ANY, wxPoint(m_layout.rule_x, m_layout.lower_rule_y),
                                    rule_size, wxLI_HORIZONTAL, "staticLine");
    m_done_button = new ImageButton(this, this, "Done", kDoneButton, wxID_ANY,
                                    wxPoint(m_layout.done_x, m_layout.done_y));
    // The theme draws separators in translucent black, which vanishes on the
    // black dialog.
    for (wxStaticLine* rule : {m_upper_line, m_lower_line}) {
        rule->SetBackgroundColour(wxColour(120, 120, 120));
    }
    for (ImageButton* button : {m_close_button, m_done_button}) {
        button->SetBackgroundColour(*wxBLACK);
    }

    SetCoverOpacity(200);
    Bind(wxEVT_PAINT, &DesksView::OnPaint, this);
    // Comes after the loop that fills m_pictures, because Highlight goes through every pointer in
    // it. The shown desk therefore starts out as the chosen one.
    Highlight(m_surface->CurrentDesk());
}

PictureBox* DesksView::MakeDeskPicture(int desk) {
    const DesksViewLayout::Box& place = m_layout.desks[desk];
    const double s = m_layout.scale;
    // Read before SetDesk changes it, so that the surface can be put back once the picture is
    // painted.
    const int shown_desk = m_surface->CurrentDesk();
    // The inner block ends the memory DC's life, which releases the bitmap before the picture box
    // takes it.
    wxBitmap picture(place.width, place.height);
    {
        // Drawn through cairo, anti-aliased, with the pictures' converted
        // surfaces kept from the desk's own paints.
        wxMemoryDC dc(picture);
        // The surface paints desk d as it would show it, scaled down.
        m_surface->SetDesk(desk);
        // For a 1200 x 800 surface in a dialog of the same size the layout gives s = 0.3625, so
        // the painting shrinks to 435 x 290.
        dc.SetUserScale(s, s);
        m_surface->paint(dc);
        // From here on coordinates are picture pixels: the page is scaled by hand and the label is
        // drawn at its own size.
        dc.SetUserScale(1, 1);
        // The pad's text view is not part of that painting: a white page
        // stands for it.
        const DeskGeometry pad = m_surface->Geometry();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        // The position takes s alone, the size pad.scale as well: with s 0.25 and pad.scale 0.5, a
        // pad 600 wide at x 400 becomes 75 wide at x 100.
        dc.DrawRectangle(static_cast<int>(s * pad.pad_x), static_cast<int>(s * pad.pad_y),
                         static_cast<int>(s * pad.pad_width * pad.scale),
                         static_cast<int>(s * pad.pad_height * pad.scale));
        const wxBitmap label =
            PictureBox::SharedTexture(wxString::Format("desk%d.png", desk + 1).ToStdString());
        if (label.IsOk()) {
            dc.DrawBitmap(label, 0, 0, true);
        }
    }
    m_surface->SetDesk(shown_desk);

    auto* box = new PictureBox(picture, this, wxID_ANY, wxPoint(place.x, place.y),
                               wxSize(place.width, place.height));
    box->SetBackgroundColour(*wxBLACK);
    box->SetOverlayPicture(
        PictureBox::SharedTexture(wxString::Format("desk%dh.png", desk + 1).ToStdString()));
    box->SetOverlayPosition(kHiddenOverlay, kHiddenOverlay);
    box->SetMoveUser(desk, this);
    box->SetClickUser(desk, this);
    return box;
}

void DesksView::Highlight(int desk) {
    if (desk < 0 || desk >= kDeskCount) {
        return;
    }
    // Hiding all four first leaves at most one highlighted, whichever was lit before.
    for (PictureBox* picture : m_pictures) {
        picture->SetOverlayPosition(kHiddenOverlay, kHiddenOverlay);
    }
    m_chosen = desk;
    m_pictures[desk]->SetOverlayPosition(0, 0);
}

void DesksView::Clicked(int click_id) {
    if (click_id < 0 || click_id >= kDeskCount) {
        return;
    }
    Highlight(click_id);
    // Ended as the buttons end it, so that the Projects window put away for
    // the overview comes back whichever way the writer leaves it.
    CloseCovering();
}

void DesksView::ButtonPressed(int button_id) {
    if (button_id != kDoneButton && button_id != kCloseButton) {
        return;
    }
    // Highlighting has already set a desk, so it is reset here; otherwise the last one pointed at
    // would count as chosen.
    m_chosen = -1;
    CloseCovering();
}

void DesksView::MouseMoved(int move_id, int, int) {
    // An id that is no desk is ignored by Highlight's range check.
    Highlight(move_id);
}

void DesksView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(GetClientRect());
}

#include "desk/notes_view.h"

#include <wx/dcbuffer.h>

#include "desk/main_back.h"
#include "desk/wee_win.h"
#include "widgets/cover_dialog.h"
#include "widgets/image_button.h"

NotesView::NotesView(CoverDialog* dialog, MainBack* surface, const wxPoint& pos, const wxSize& size)
    : wxWindow(dialog, wxID_ANY, pos, size, wxBORDER_NONE, "panel"),
      m_dialog(dialog),
      m_surface(surface) {
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // The buttons sit where those of the other covering dialogs do: the
    // close button at the top right of the dialog, "Done" at the bottom
    // centre; the view may be scrolled or shifted within the dialog.
    const wxSize dialog_size = dialog->GetClientSize();
    const int cw = dialog_size.GetWidth();
    const int ch = dialog_size.GetHeight();
    const int top = (ch - 70) / 2 - (ch - 170) / 2 + 30;
    m_close_button =
        new ImageButton(this, this, "close", kCloseButton, wxID_ANY, wxPoint(cw - 86, 5) - pos);
    m_done_button = new ImageButton(this, this, "Done", kDoneButton, wxID_ANY,
                                    wxPoint((cw - 70) / 2, top + (ch - 170) + 20) - pos);
    for (ImageButton* button : {m_close_button, m_done_button}) {
        button->SetBackgroundColour(*wxBLACK);
    }

    Bind(wxEVT_PAINT, &NotesView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &NotesView::OnLeftDown, this);
    Bind(wxEVT_MOTION, &NotesView::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &NotesView::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        EndPress();
        Refresh();
    });
}

void NotesView::ButtonPressed(int button_id) {
    if (button_id == kCloseButton || button_id == kDoneButton) {
        m_dialog->CloseCovering();
    }
}

CrossLook NotesView::Crosses() const {
    if (!m_cross_item) {
        return CrossLook::kOn;
    }
    return m_cross_pressed ? CrossLook::kPressed : CrossLook::kHover;
}

void NotesView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    m_surface->PaintOverview(dc, Crosses());
}

void NotesView::OnLeftDown(wxMouseEvent& event) {
    const wxPoint mouse = event.GetPosition();
    const MainBack::OverviewHit hit = m_surface->HitTestOverview(mouse.x, mouse.y);
    if (!hit.item) {
        return;  // the black between the items
    }
    if (hit.on_cross) {
        m_cross_item = hit.item;
        m_cross_pressed = true;
        Refresh();
    } else {
        m_dragged = hit.item;
        m_drag_mouse = mouse;
        m_drag_item = hit.item->PixelPosition();
    }
    CaptureMouse();
}

void NotesView::OnMotion(wxMouseEvent& event) {
    if (!HasCapture()) {
        return;
    }
    const wxPoint mouse = event.GetPosition();
    if (m_cross_item) {
        // The cross stays pressed while the pointer is on that same cross.
        const MainBack::OverviewHit hit = m_surface->OverviewItemAt(mouse.x, mouse.y);
        const bool on_it = hit.item == m_cross_item && hit.on_cross;
        if (on_it != m_cross_pressed) {
            m_cross_pressed = on_it;
            Refresh();
        }
    } else if (m_dragged) {
        const wxPoint to = m_drag_item + (mouse - m_drag_mouse);
        m_dragged->PlaceAt(to.x, to.y);
        Refresh(false);
    }
}

void NotesView::OnLeftUp(wxMouseEvent&) {
    if (!HasCapture()) {
        return;
    }
    ReleaseMouse();
    if (m_cross_item && m_cross_pressed) {
        m_surface->DeleteItem(m_cross_item);
    }
    EndPress();
    Refresh();
}

void NotesView::EndPress() {
    // The overview draws a dragged item over the pad itself; once dropped
    // it goes beside the pad, as an item dropped on the desk does.
    if (m_dragged && !m_surface->PadHidden()) {
        m_dragged->PushBesidePad();
    }
    m_cross_item = nullptr;
    m_cross_pressed = false;
    m_dragged = nullptr;
}

#include "desk/back_window.h"

#include "desk/wee_win.h"

BackWindow::BackWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS), TextEntryWindow(this) {
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
}

void BackWindow::SetTextTarget(TextEntryWindow* target) {
    if (m_text_target) {
        m_text_target->set_focused(false);
    }
    m_text_target = target;
    if (m_notes_drawn && target) {
        target->set_focused(true);
    }
}

WeeWin* BackWindow::TargetItem() const {
    if (!m_text_target || m_text_target == static_cast<const TextEntryWindow*>(this)) {
        return nullptr;
    }
    return static_cast<WeeWin*>(m_text_target);
}

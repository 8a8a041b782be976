/*
 * Hands the focused flag from one text target to the next and keeps one slot for each kind of
 * floating window. FloatSlot returns the slot by reference, so RegisterFloat and ForgetFloat
 * choose it by the same test.
 */
#include "desk/back_window.h"

#include "desk/float_windows.h"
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

void BackWindow::SetNotesDrawn(bool on) {
    m_notes_drawn = on;
    Refresh(false);
}

WeeWin* BackWindow::TargetItem() const {
    if (!m_text_target || m_text_target == static_cast<const TextEntryWindow*>(this)) {
        return nullptr;
    }
    // Every target but this window itself has to be a WeeWin, or the cast is undefined.
    return static_cast<WeeWin*>(m_text_target);
}

FloatWindow*& BackWindow::FloatSlot(const FloatWindow* window) {
    return window->ShowsPhoto() ? m_floating_photo : m_floating_note;
}

void BackWindow::RegisterFloat(FloatWindow* window) {
    FloatWindow*& slot = FloatSlot(window);
    if (slot && slot != window) {
        slot->CloseFloat();
    }
    // Filled last, so the new window stays registered even if closing the old one empties the
    // slot.
    slot = window;
}

void BackWindow::ForgetFloat(FloatWindow* window) {
    FloatWindow*& slot = FloatSlot(window);
    // A window already replaced must not clear its successor's entry.
    if (slot == window) {
        slot = nullptr;
    }
}

void BackWindow::CloseFloats() {
    if (m_floating_note) {
        m_floating_note->CloseFloat();
    }
    if (m_floating_photo) {
        m_floating_photo->CloseFloat();
    }
    Refresh(false);
    Update();
}

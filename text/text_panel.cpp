#include "text/text_panel.h"

#include <wx/clipbrd.h>

#include "platform/native_text_view.h"
#include "text/change_text.h"
#include "text/undo_stack.h"

namespace {

// A key that changes the text when the control handles it.
bool IsEditingKey(const wxKeyEvent& event) {
    int code = event.GetKeyCode();
    if (code == WXK_BACK || code == WXK_DELETE || code == WXK_NUMPAD_DELETE || code == WXK_RETURN ||
        code == WXK_NUMPAD_ENTER) {
        return true;
    }
    wxChar unicode = event.GetUnicodeKey();
    return unicode != WXK_NONE && unicode >= 32 && !event.ControlDown() && !event.AltDown();
}

bool TakeClipboardText(wxString& text) {
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) {
        return false;
    }
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) {
        return false;
    }
    text = data.GetText();
    return true;
}

}  // namespace

void MakeClipboardPlainText() {
    if (!wxTheClipboard->Open()) {
        return;
    }
    wxString text;
    if (TakeClipboardText(text)) {
        wxTheClipboard->Clear();
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }
    wxTheClipboard->Close();
}

text_panel::text_panel(wxWindow* parent, wxWindowID id, UndoStack* undo_stack, const wxPoint& pos,
                       const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size,
                 wxTE_MULTILINE | wxTE_NOHIDESEL | wxBORDER_NONE, wxDefaultValidator, "text"),
      m_undo_stack(undo_stack) {
    Bind(wxEVT_CHAR, &text_panel::OnChar, this);
    Bind(wxEVT_TEXT, &text_panel::OnText, this);
    Bind(wxEVT_LEFT_DOWN, &text_panel::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &text_panel::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &text_panel::OnCaptureLost, this);
    Bind(wxEVT_KILL_FOCUS, &text_panel::OnKillFocus, this);
    Bind(wxEVT_SET_FOCUS, &text_panel::OnSetFocus, this);
}

bool text_panel::SetFont(const wxFont& font) {
    if (!wxWindowBase::SetFont(font)) {
        return false;  // the same font
    }
    platform::ApplyTextFont(this, font);
    return true;
}

void text_panel::BeginEdit() {
    if (m_run_open) {
        return;
    }
    m_undo_text = GetValue();
    GetSelection(&m_undo_from, &m_undo_to);
    m_run_open = true;
}

void text_panel::Undo() {
    if (!m_can_undo) {
        return;
    }
    wxString text;
    text.swap(m_undo_text);
    m_can_undo = false;
    m_run_open = false;
    SetValue(text);  // reported like any other change, and ends the undo state
    SetSelection(m_undo_from, m_undo_to);
    ShowPosition(m_undo_to);
}

void text_panel::Fire(TextEvent kind) {
    events(kind).fire();
}

void text_panel::FireIfListened(TextEvent kind) {
    if (events(kind).has_entries()) {
        Fire(kind);
    }
}

void text_panel::paste_plain() {
    if (!wxTheClipboard->Open()) {
        return;
    }
    wxString text;
    if (TakeClipboardText(text)) {
        long from = 0, to = 0;
        GetSelection(&from, &to);
        replace_range(from, to, text);
    }
    wxTheClipboard->Close();
}

void text_panel::copy_plain() {
    Copy();
    MakeClipboardPlainText();
}

void text_panel::cut_plain() {
    if (CanCut()) {
        BeginEdit();
    }
    Cut();
    MakeClipboardPlainText();
}

void text_panel::set_text(const wxString& text) {
    BreakRun();
    SetValue(text);
}

void text_panel::replace_range(long from, long to, const wxString& text) {
    BeginEdit();
    Replace(from, to, text);
}

void text_panel::OnChar(wxKeyEvent& event) {
    bool ctrl_only = event.GetModifiers() == wxMOD_CONTROL;
    int code = event.GetKeyCode();
    if (ctrl_only && code == 22) {
        paste_plain();
    } else if (ctrl_only && code == 3) {
        copy_plain();
    } else if (ctrl_only && code == 24) {
        cut_plain();
    } else {
        if (IsEditingKey(event)) {
            BeginEdit();
        } else if (code >= WXK_START) {
            BreakRun();  // the caret moves elsewhere: the next edit starts a new run
        }
        event.Skip();
    }
    Fire(TextEvent::changed);
    FireIfListened(TextEvent::key_typed);
}

void text_panel::OnText(wxCommandEvent& event) {
    event.Skip();
    if (m_run_open) {
        m_can_undo = true;
    } else {
        // Replaced from outside (a new text, or an edit the control made on
        // its own): there is no earlier state to go back to.
        m_can_undo = false;
        m_undo_text.clear();
    }
    FireIfListened(TextEvent::changed);
    FireIfListened(TextEvent::updated);
}

void text_panel::OnLeftDown(wxMouseEvent& event) {
    m_click = event.GetPosition();
    BreakRun();
    if (events(TextEvent::left_down).has_entries()) {
        Fire(TextEvent::left_down);
    } else {
        event.Skip();
    }
}

void text_panel::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    FireIfListened(TextEvent::left_up);
}

void text_panel::OnCaptureLost(wxMouseCaptureLostEvent& event) {
    event.Skip();
    FireIfListened(TextEvent::left_up);
}

void text_panel::OnKillFocus(wxFocusEvent& event) {
    BreakRun();
    if (m_record_undo && m_undo_stack && CanUndo()) {
        m_undo_stack->push(std::make_unique<change_text>(this));
    }
    Fire(TextEvent::focus_lost);
    event.Skip();
}

void text_panel::OnSetFocus(wxFocusEvent& event) {
    BreakRun();
    Fire(TextEvent::focus_received);
    event.Skip();
}

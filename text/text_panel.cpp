#include "text/text_panel.h"

#include <wx/clipbrd.h>

#include "platform/native_text_view.h"
#include "text/change_text.h"
#include "text/spell_checking.h"
#include "text/undo_stack.h"

namespace {

// A key that moves the caret without changing the text.
bool MovesCaret(int code) {
    switch (code) {
        case WXK_LEFT:
        case WXK_RIGHT:
        case WXK_UP:
        case WXK_DOWN:
        case WXK_HOME:
        case WXK_END:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_LEFT:
        case WXK_NUMPAD_RIGHT:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
        case WXK_NUMPAD_PAGEUP:
        case WXK_NUMPAD_PAGEDOWN:
            return true;
        default:
            return false;
    }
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
    // An edit chosen from the right-click menu is an action of its own.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        BreakRun();
        event.Skip();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &text_panel::OnCaptureLost, this);
    Bind(wxEVT_KILL_FOCUS, &text_panel::OnKillFocus, this);
    Bind(wxEVT_SET_FOCUS, &text_panel::OnSetFocus, this);
    // Typing, the control's own clipboard and menu, drops and input methods
    // all edit through the native control: the run's snapshot is taken
    // before their edit reaches the text.
    platform::WatchUserEdits(this, [this] { BeginEdit(); });
}

text_panel::~text_panel() {
    SpellChecking::Get().Remove(this);
}

void text_panel::check_spelling() {
    SpellChecking::Get().Add(this);
}

bool text_panel::SetFont(const wxFont& font) {
    if (!wxWindowBase::SetFont(font)) {
        return false;  // the same font
    }
    platform::ApplyTextFont(this, font);
    return true;
}

bool text_panel::RecordOnTop() const {
    const auto* top =
        m_undo_stack ? dynamic_cast<const change_text*>(m_undo_stack->top()) : nullptr;
    return top && top->control() == this;
}

void text_panel::BeginEdit() {
    // Once another action went on the stack after this run's record (or the
    // record was undone or dropped), the next edit starts a run of its own:
    // Undo takes back the edits made after that action, never those before.
    if (m_run_open && m_recorded && !RecordOnTop()) {
        BreakRun();
    }
    if (m_run_open) {
        return;
    }
    OpenRun(platform::TextUtf8(this));
}

void text_panel::OpenRun(std::string text_now) {
    m_before_run.text = std::move(text_now);
    GetSelection(&m_before_run.from, &m_before_run.to);
    m_run_open = true;
    m_run_changed = false;
    m_recorded = false;
}

void text_panel::Undo() {
    if (!m_can_undo) {
        return;
    }
    Snapshot undo;
    undo.swap(m_undo);
    m_can_undo = false;
    m_run_open = false;
    SetValue(
        wxString::FromUTF8(undo.text));  // reported like any other change, and ends the undo state
    SetSelection(undo.from, undo.to);
    ShowPosition(undo.to);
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
    Cut();
    MakeClipboardPlainText();
}

void text_panel::set_text(const wxString& text) {
    BreakRun();
    ++m_replacements;
    SetValue(text);
}

void text_panel::replace_range(long from, long to, const wxString& text) {
    BeginEdit();
    Replace(from, to, text);
}

void text_panel::replace_range_alone(long from, long to, const wxString& text) {
    BreakRun();
    BeginEdit();
    Replace(from, to, text);
    BreakRun();
}

void text_panel::replace_at_alone(std::string text_now, const std::vector<long>& starts,
                                  long length, const std::string& replacement) {
    BreakRun();
    OpenRun(std::move(text_now));
    {
        // The control would report each change, to this control and every
        // window above it; the changes are reported once, below.
        EventsSuppressor quiet(this);
        platform::ReplaceTextAt(this, starts, length, replacement);
    }
    MarkDirty();
    SendTextUpdatedEvent();
    BreakRun();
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
        if (MovesCaret(code)) {
            BreakRun();  // the next edit starts a new run
        }
        event.Skip();
    }
    Fire(TextEvent::changed);
    FireIfListened(TextEvent::key_typed);
}

void text_panel::OnText(wxCommandEvent& event) {
    event.Skip();
    if (m_run_open && !m_run_changed) {
        // The run's first change: what it started from becomes the undo, and
        // the stack learns of it now, so that Undo acts on this edit and not
        // on an older record.
        m_undo.swap(m_before_run);
        Snapshot().swap(m_before_run);
        m_run_changed = true;
        m_can_undo = true;
        if (m_record_undo && m_undo_stack) {
            m_undo_stack->push(std::make_unique<change_text>(this));
            m_recorded = true;
        }
    } else if (!m_run_open) {
        // Replaced by the program (a new text, or the undo itself): there is
        // no earlier state to go back to.
        m_can_undo = false;
        Snapshot().swap(m_undo);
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
    Fire(TextEvent::focus_lost);
    event.Skip();
}

void text_panel::OnSetFocus(wxFocusEvent& event) {
    BreakRun();
    Fire(TextEvent::focus_received);
    event.Skip();
}

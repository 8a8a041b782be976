#pragma once

#include <wx/textctrl.h>

#include "text/event_callback_list.h"

class UndoStack;

// The kinds of event a text control reports to its listeners.
enum class TextEvent {
    changed,    // the text or its scrolling may have changed
    key_typed,  // a character key was pressed
    updated,    // the text was changed
    left_down,  // left button pressed (listeners take the press)
    left_up,    // left button released or the mouse capture lost
    focus_lost,
    focus_received,
};

// The multi-line text control of the pad and the notes. Around the native
// control it adds plain-text clipboard handling, event lists through which
// views and owners hear about it, and a one-step undo of its own: Undo
// restores the text and caret as they were before the most recent run of
// edits. A run starts with the first edit after the caret was moved by
// other means, the focus changed or the text was set; the text is copied
// once per run, never per keystroke. When the control loses the focus with
// an edit to undo, it records a change_text on the undo stack.
class text_panel : public wxTextCtrl {
  public:
    text_panel(wxWindow* parent, wxWindowID id, UndoStack* undo_stack, const wxPoint& pos,
               const wxSize& size);

    event_callback_list& events(TextEvent kind) { return m_events[static_cast<int>(kind)]; }

    // Shows the text in the font without rewriting the text.
    bool SetFont(const wxFont& font) override;

    bool CanUndo() const override { return m_can_undo; }
    void Undo() override;

    void set_record_undo(bool record) { m_record_undo = record; }
    UndoStack* undo_stack() const { return m_undo_stack; }

    // Clipboard commands that keep formatting out: paste inserts plain text
    // in place of the selection; copy and cut leave plain text only on the
    // clipboard.
    void paste_plain();
    void copy_plain();
    void cut_plain();

    // Replaces the whole text; there is nothing to undo afterwards.
    void set_text(const wxString& text);

    // Replaces a range as one undoable edit.
    void replace_range(long from, long to, const wxString& text);

    wxPoint click_position() const { return m_click; }

  private:
    void BeginEdit();
    void BreakRun() { m_run_open = false; }
    void Fire(TextEvent kind);
    void FireIfListened(TextEvent kind);

    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    UndoStack* m_undo_stack;
    bool m_record_undo = true;
    wxPoint m_click;
    event_callback_list m_events[7];

    bool m_run_open = false;  // edits now belong to the run the snapshot was taken for
    bool m_can_undo = false;
    wxString m_undo_text;  // the text before the run
    long m_undo_from = 0;
    long m_undo_to = 0;
};

// Puts the clipboard's text back as plain text only; other programs then
// paste it without formatting.
void MakeClipboardPlainText();

#pragma once

#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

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
// other means, a mouse button was pressed on the text (an edit from the
// right-click menu is one of its own), the focus changed, the text was set
// or another record went on the undo stack; the text is copied once per run, never per keystroke.
// Every edit the writer makes counts, whether typed, pasted, dropped or
// given by an input method. The run's first change of the text puts a
// change_text on the undo stack, so that Undo acts on the writer's latest
// action at once.
class text_panel : public wxTextCtrl {
  public:
    text_panel(wxWindow* parent, wxWindowID id, UndoStack* undo_stack, const wxPoint& pos,
               const wxSize& size);
    ~text_panel() override;

    // Underlines misspelt words while spelling is checked (SpellChecking).
    void check_spelling();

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
    // How often set_text replaced the text: followers tell a text the
    // program put in (a project opened, a pad cleared) from the writer's
    // edits by it.
    unsigned long replacements() const { return m_replacements; }

    // Replaces a range as one undoable edit.
    void replace_range(long from, long to, const wxString& text);
    // Replaces a range as an edit of its own, never joined to the writer's
    // typing before or after: Undo brings back the text as it was just
    // before it.
    void replace_range_alone(long from, long to, const wxString& text);

    // Puts `replacement` (UTF-8) in place of `length` positions at each of
    // `starts` (in increasing order), as one edit of its own, like
    // replace_range_alone; the characters between them are left as they
    // are. `text_now` is the whole text as it is now, in UTF-8, which the
    // caller has read already: Undo keeps it instead of reading it again.
    // The change is reported once.
    void replace_at_alone(std::string text_now, const std::vector<long>& starts, long length,
                          const std::string& replacement);

    wxPoint click_position() const { return m_click; }

  private:
    void BeginEdit();
    // Starts a run of edits from the text as it is now.
    void OpenRun(std::string text_now);
    void BreakRun() { m_run_open = false; }
    // Whether Undo on the stack would perform this control's undo.
    bool RecordOnTop() const;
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
    unsigned long m_replacements = 0;
    wxPoint m_click;
    event_callback_list m_events[7];

    // The text (UTF-8, as the control keeps it) and selection at a moment
    // of editing. Swapped, never copied: the text can be megabytes long.
    struct Snapshot {
        std::string text;
        long from = 0;
        long to = 0;
        void swap(Snapshot& other) {
            text.swap(other.text);
            std::swap(from, other.from);
            std::swap(to, other.to);
        }
    };

    bool m_run_open = false;     // edits now belong to the run the snapshot was taken for
    bool m_run_changed = false;  // the open run has changed the text
    bool m_recorded = false;     // the run's change_text went on the undo stack
    bool m_can_undo = false;
    Snapshot m_before_run;  // taken when the run opens, before its first edit
    Snapshot m_undo;        // what Undo restores: the text before the latest run that changed it
};

// Puts the clipboard's text back as plain text only; other programs then
// paste it without formatting.
void MakeClipboardPlainText();

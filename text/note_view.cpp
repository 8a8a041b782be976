/*
 * Keeps a note's text fitted to its box: each change of the text runs layout(), which sizes the
 * control to the view and chooses the font anew. paint_to() draws with the font that layout() left
 * in the control, so a new size or face shows only after another layout().
 */
#include "text/note_view.h"

#include <wx/dc.h>

#include "platform/native_text_view.h"
#include "text/note_text.h"
#include "text/text_panel.h"

note_view::note_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     UndoStack* undo_stack)
    : base_text_view(parent, id, pos, size, undo_stack, wxCLIP_CHILDREN) {
    platform::ShowTextScrollBar(m_control, false);
    m_control->check_spelling();
    m_control->events(TextEvent::changed).add(this, kTextChangedId);
    m_control->events(TextEvent::focus_lost).add(this, kFocusLostId);
}

void note_view::callback(int id) {
    if (id == kTextChangedId) {
        layout();
    } else if (id == kFocusLostId && m_own.has_entries()) {
        m_own.fire();
    }
}

void note_view::layout() {
    m_control->SetSize(0, 0, m_width, m_height);
    wxFont font = FitNoteFont(m_face, m_control->GetValue(), m_width, m_height);
    // Most edits leave the fitted size as it was, so the control is spared a needless font change.
    if (font != m_control->GetFont()) {
        m_control->SetFont(font);
    }
}

void note_view::paint_to(wxDC& surface, int, int) {
    DrawNoteText(surface, m_control->GetFont(), m_control->GetBackgroundColour(),
                 m_control->GetValue(), m_width);
}

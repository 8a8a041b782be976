#pragma once

#include "text/base_text_view.h"

// The text view inside a sticky note or a photo caption: no rules, and the
// font shrinks (down to 5 points) or grows (up to 26) so that the whole text
// fits the note without a scroll bar.
class note_view : public base_text_view {
  public:
    note_view(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
              UndoStack* undo_stack);

    void layout() override;
    void paint_to(wxDC& surface, int x, int y) override;
    void callback(int id) override;

    // Listeners told when the note's text loses the focus.
    event_callback_list& own_listeners() { return m_own; }

  private:
    event_callback_list m_own;
};

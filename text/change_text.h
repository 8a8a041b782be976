#pragma once

#include <type_traits>  // wx/weakref.h uses std::is_base_of without including it

#include <wx/weakref.h>

#include "text/undo_stack.h"

class text_panel;

// Undo record of a text control's last run of edits: performing it asks
// the control for its own one-step undo (nothing happens when the control
// can no longer undo, or is gone).
class change_text : public undo_info {
  public:
    explicit change_text(text_panel* control);

    std::string undo_text() const override { return "Undo Change Text"; }
    std::string redo_text() const override { return "Redo Change Text"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeText; }

    // The control whose undo this is, or null once it is gone.
    text_panel* control() const { return m_control.get(); }

  private:
    wxWeakRef<text_panel> m_control;
};

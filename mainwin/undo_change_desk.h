#pragma once

#include <string>

#include "text/undo_stack.h"

// A change from one desk to another; undoing goes back to the desk the
// writer left, saving the notes of the desk shown as any desk change does.
class undo_change_desk : public undo_info {
  public:
    undo_change_desk(int old_desk, int new_desk) : m_old_desk(old_desk), m_new_desk(new_desk) {}

    std::string undo_text() const override { return "Undo Change Desk"; }
    std::string redo_text() const override { return "Redo Change Desk"; }
    // `owner` is the main window whose desk changed.
    void perform(iTopWindow* owner) override;
    int kind() const override { return 15; }

    int OldDesk() const { return m_old_desk; }
    int NewDesk() const { return m_new_desk; }

  private:
    int m_old_desk;
    int m_new_desk;
};

#pragma once

#include <string>

#include "text/undo_stack.h"

class MainWindow;

// A change from one desk to another; undoing goes back to the desk the
// writer left, saving the notes of the desk shown as any desk change does.
class undo_change_desk : public undo_info {
  public:
    // `window` is the main window whose desk changed; it owns the undo
    // stack and so outlives the record.
    undo_change_desk(MainWindow* window, int old_desk, int new_desk)
        : m_window(window), m_old_desk(old_desk), m_new_desk(new_desk) {}

    std::string undo_text() const override { return "Undo Change Desk"; }
    std::string redo_text() const override { return "Redo Change Desk"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeDesk; }

    int OldDesk() const { return m_old_desk; }
    int NewDesk() const { return m_new_desk; }

  private:
    MainWindow* m_window;
    int m_old_desk;
    int m_new_desk;
};

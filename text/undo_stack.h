#pragma once

#include <memory>
#include <string>
#include <vector>

class iTopWindow;

// One undoable action: a text change, a desk change or a window change.
class undo_info {
  public:
    virtual std::string undo_text() const = 0;
    virtual std::string redo_text() const = 0;
    // Carries out the undo for the window that owns the stack.
    virtual void perform(iTopWindow* owner) = 0;
    virtual int kind() const = 0;
    virtual ~undo_info() = default;
};

// The main window's undo stack. It keeps only the newest record: a push
// drops (and deletes) the one before, so only the last action can be
// undone, and an undone record is gone (there is no redo).
class UndoStack {
  public:
    explicit UndoStack(iTopWindow* owner = nullptr) : m_owner(owner) {}
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    void push(std::unique_ptr<undo_info> record);
    // Undoes the newest record; false when there was nothing to undo.
    bool undo();
    void clear();

    bool empty() const { return m_records.empty(); }
    // The record that Undo would perform, or null.
    const undo_info* top() const { return m_records.empty() ? nullptr : m_records.back().get(); }

  private:
    iTopWindow* m_owner;
    std::vector<std::unique_ptr<undo_info>> m_records;
};

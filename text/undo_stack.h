#pragma once

#include <memory>
#include <string>
#include <vector>

// What an undo record stands for; the numbers are the records' kind numbers.
enum class UndoKind {
    kChangeText = 4,
    kChangeFont = 5,
    kChangeNotesFont = 6,
    kChangeZoom = 7,
    kAddNote = 9,
    kDeleteNote = 10,
    kMoveDeskNote = 11,
    kChangeNoteColour = 12,
    kChangeMood = 13,
    kFullScreen = 14,
    kChangeDesk = 15,
};

// One undoable action: a text change, a desk change or a window change. A
// record keeps what it acts on, so it can be undone without being told.
class undo_info {
  public:
    virtual std::string undo_text() const = 0;
    virtual std::string redo_text() const = 0;
    // Carries out the undo.
    virtual void perform() = 0;
    virtual UndoKind kind() const = 0;
    virtual ~undo_info() = default;
};

// What Undo did.
enum class UndoResult { kNothingToUndo, kUndone };

// The main window's undo stack. It keeps only the newest record: a push
// drops (and deletes) the one before, so only the last action can be
// undone, and an undone record is gone (there is no redo).
class UndoStack {
  public:
    UndoStack() = default;
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    void push(std::unique_ptr<undo_info> record);
    // Undoes the newest record.
    UndoResult undo();
    void clear();

    bool empty() const { return m_records.empty(); }
    // The record that Undo would perform, or null.
    const undo_info* top() const { return m_records.empty() ? nullptr : m_records.back().get(); }

  private:
    std::vector<std::unique_ptr<undo_info>> m_records;
};

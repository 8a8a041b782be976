#pragma once

// wx/weakref.h uses std::is_base_of without including its header.
#include <type_traits>

#include <wx/weakref.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "desk/main_back.h"
#include "text/undo_stack.h"

class NoteWindow;
struct Mood;
class WeeWin;

// The undo records of the desk. Each keeps the surface its item lay on and
// what the action changed, and undoing puts that back. An item the record
// does not own is kept by its Id() and looked up on the surface before use:
// an item freed since (by the delete cross, a cleared desk or loading
// another project) leaves its record harmless, and a new item that took
// the freed one's memory is never mistaken for it.

// A note added to a desk; undoing takes it off again and frees it.
class undo_add_note : public undo_info {
  public:
    undo_add_note(WeeWin* item, int desk);

    std::string undo_text() const override { return "Undo Add Note"; }
    std::string redo_text() const override { return "Redo Add Note"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kAddNote; }

  private:
    wxWeakRef<MainBack> m_surface;
    std::uint64_t m_item;
    int m_desk;
};

// An item deleted from a desk. The record owns the item until it is undone,
// which puts the item back on its desk at its place among the others, or
// dropped, which discards and frees it.
class undo_delete_note : public undo_info {
  public:
    undo_delete_note(std::unique_ptr<WeeWin> item, int desk, std::size_t index);
    ~undo_delete_note() override;

    std::string undo_text() const override { return "Undo Delete Note"; }
    std::string redo_text() const override { return "Redo Delete Note"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kDeleteNote; }

    bool OwnsItem() const { return m_item != nullptr; }

  private:
    wxWeakRef<MainBack> m_surface;
    std::unique_ptr<WeeWin> m_item;
    int m_desk;
    std::size_t m_index;
};

// An item moved from one desk to another; undoing moves it back.
class undo_move_desk_note : public undo_info {
  public:
    // `index` is the item's place in the stack of desk `from` before the
    // move; undoing puts it back there.
    undo_move_desk_note(WeeWin* item, int from, std::size_t index, int to);

    std::string undo_text() const override { return "Undo Move Note to Desk"; }
    std::string redo_text() const override { return "Redo Move Note to Desk"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kMoveDeskNote; }

  private:
    wxWeakRef<MainBack> m_surface;
    std::uint64_t m_item;
    int m_from;
    std::size_t m_index;
    int m_to;
};

// A note given another colour; undoing gives it the old colour back.
class undo_change_note_colour : public undo_info {
  public:
    undo_change_note_colour(NoteWindow* note, std::string old_colour, std::string new_colour);

    std::string undo_text() const override { return "Undo Change Note Colour"; }
    std::string redo_text() const override { return "Redo Change Note Colour"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeNoteColour; }

    const std::string& OldColour() const { return m_old_colour; }
    const std::string& NewColour() const { return m_new_colour; }

  private:
    wxWeakRef<MainBack> m_surface;
    std::uint64_t m_note;
    std::string m_old_colour;
    std::string m_new_colour;
};

// The desk's mood changed; undoing brings the old mood back. The moods are
// held weakly: a user mood removed since is not brought back.
class undo_change_mood : public undo_info {
  public:
    undo_change_mood(MainBack* surface, std::weak_ptr<const Mood> old_mood,
                     std::weak_ptr<const Mood> new_mood);

    std::string undo_text() const override { return "Undo Change Mood"; }
    std::string redo_text() const override { return "Redo Change Mood"; }
    void perform() override;
    UndoKind kind() const override { return UndoKind::kChangeMood; }

  private:
    wxWeakRef<MainBack> m_surface;
    std::weak_ptr<const Mood> m_old_mood;
    std::weak_ptr<const Mood> m_new_mood;
};

#include "desk/desk_undo.h"

#include <utility>

#include "desk/note_window.h"
#include "desk/wee_win.h"

undo_add_note::undo_add_note(WeeWin* item, int desk)
    : m_surface(item->Surface()), m_item(item->Id()), m_desk(desk) {}

void undo_add_note::perform() {
    MainBack* surface = m_surface.get();
    WeeWin* item = surface ? surface->FindItem(m_item) : nullptr;
    if (item) {
        // Freed at once: the note is gone as if it had never been added.
        surface->TakeItemFromDesk(item, m_desk, true);
    }
}

undo_delete_note::undo_delete_note(std::unique_ptr<WeeWin> item, int desk, std::size_t index)
    : m_surface(item ? item->Surface() : nullptr),
      m_item(std::move(item)),
      m_desk(desk),
      m_index(index) {}

undo_delete_note::~undo_delete_note() {
    if (!m_item) {
        return;
    }
    if (!m_surface.get()) {
        // The surface is gone and with it the item's child windows, which
        // the item would destroy again; it is left as it is.
        static_cast<void>(m_item.release());
        return;
    }
    m_item->Discard();
    m_item.reset();
}

void undo_delete_note::perform() {
    MainBack* surface = m_surface.get();
    if (!surface || !m_item) {
        return;
    }
    surface->RestoreItem(std::move(m_item), m_desk, m_index);
}

undo_move_desk_note::undo_move_desk_note(WeeWin* item, int from, std::size_t index, int to)
    : m_surface(item->Surface()), m_item(item->Id()), m_from(from), m_index(index), m_to(to) {}

void undo_move_desk_note::perform() {
    MainBack* surface = m_surface.get();
    WeeWin* item = surface ? surface->FindItem(m_item) : nullptr;
    if (item && surface->DeskOf(item) == m_to) {
        item->EndEditing();
        surface->RestoreItem(surface->TakeItemFromDesk(item, m_to, true), m_from, m_index);
    }
}

undo_change_note_colour::undo_change_note_colour(NoteWindow* note, std::string old_colour,
                                                 std::string new_colour)
    : m_surface(note->Surface()),
      m_note(note->Id()),
      m_old_colour(std::move(old_colour)),
      m_new_colour(std::move(new_colour)) {}

void undo_change_note_colour::perform() {
    MainBack* surface = m_surface.get();
    // The number was a note's when the record was made, and no other item
    // ever takes it.
    auto* note = static_cast<NoteWindow*>(surface ? surface->FindItem(m_note) : nullptr);
    if (!note) {
        return;
    }
    note->SetColour(m_old_colour, false);
    surface->Refresh(false);
}

undo_change_mood::undo_change_mood(MainBack* surface, std::weak_ptr<const Mood> old_mood,
                                   std::weak_ptr<const Mood> new_mood)
    : m_surface(surface), m_old_mood(std::move(old_mood)), m_new_mood(std::move(new_mood)) {}

void undo_change_mood::perform() {
    MainBack* surface = m_surface.get();
    std::shared_ptr<const Mood> new_mood = m_new_mood.lock();
    if (surface && new_mood && surface->DeskMood() == new_mood) {
        surface->SetDeskMood(m_old_mood.lock(), false);
    }
}

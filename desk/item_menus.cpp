/*
 * Builds the context menus of desk notes and photos and turns a chosen id into a change of the
 * item. No menu keeps the item it was opened for: commands that change an item go through the
 * surface, which supplies its focused item when the id arrives, so nothing happens if there is
 * none. The desk and style submenus share their helpers with the menus that hold them. Spelling
 * suggestions are the one changing part; ShowSuggestions must fill them before Command can apply
 * one.
 */
#include "desk/item_menus.h"

#include <wx/control.h>

#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "platform/spell_checker.h"
#include "text/text_panel.h"

namespace {

// The best ten, as the pad's own menu shows them before "More...".
constexpr std::size_t kMostSuggestions = 10;

// The note colours' ids (1-6) and Delete, as what they ask of the item.
void ApplyNoteMenuId(MainBack* surface, int id) {
    if (id == kItemDelete) {
        surface->ApplyNoteCommand(NoteCommand::kDelete);
    } else if (id >= static_cast<int>(NoteCommand::kYellow) &&
               id <= static_cast<int>(NoteCommand::kOrange)) {
        surface->ApplyNoteCommand(static_cast<NoteCommand>(id));
    }
}

bool IsDeskCommand(int id) {
    return id >= kItemFirstDesk && id <= kItemLastDesk;
}

// Moves the surface's focused item to desk (id - 201), with an undo record.
void MoveTargetToDesk(MainBack* surface, int id) {
    if (WeeWin* item = surface->TargetItem()) {
        // Desks count from 0 here and from 1 in the labels: "Desk 3" has id 203, and 203 - 201
        // gives desk 2.
        surface->MoveItemToDesk(item, surface->CurrentDesk(), id - kItemFirstDesk, true);
    }
}

// The focused item as a photo, or null when there is none or it is of another kind. The kind name
// is what makes the static_cast valid, so it must match the photo class's own string exactly.
Poloroid* TargetPhoto(MainBack* surface) {
    WeeWin* item = surface->TargetItem();
    return item && std::string(item->kind_name()) == "Photo" ? static_cast<Poloroid*>(item)
                                                             : nullptr;
}

// Restyles the focused photo for 501-503 (normal, black & white, sepia).
void RestyleTarget(MainBack* surface, int id) {
    if (Poloroid* photo = TargetPhoto(surface)) {
        // PhotoStyle has to follow the menu's order from 0: id 502 gives 1, black and white.
        photo->RestylePicture(static_cast<PhotoStyle>(id - kItemStyleNormal));
        surface->Refresh(false);
    }
}

}  // namespace

desks_popup_menu::desks_popup_menu(MainBack* surface) : ItemMenu(surface) {
    for (int desk = 0; desk < 4; ++desk) {
        Append(kItemFirstDesk + desk, wxString::Format("Desk %d", desk + 1));
    }
}

void desks_popup_menu::Command(int id) {
    if (id == kItemToggleScratched) {
        m_surface->ToggleScratched();
    } else if (IsDeskCommand(id)) {
        MoveTargetToDesk(m_surface, id);
    } else {
        ApplyNoteMenuId(m_surface, id);
    }
}

pic_type_popup_menu::pic_type_popup_menu(MainBack* surface) : ItemMenu(surface) {
    Append(kItemStyleNormal, "Normal");
    Append(kItemStyleBlackAndWhite, "Black && White");  // "&&" shows one "&"
    Append(kItemStyleSepia, "Sepia");
}

void pic_type_popup_menu::Command(int id) {
    if (id >= kItemStyleNormal && id <= kItemStyleSepia) {
        RestyleTarget(m_surface, id);
    }
}

stickies_popup_menu::stickies_popup_menu(MainBack* surface) : ItemMenu(surface) {
    Append(1, "Yellow");
    Append(2, "Blue");
    Append(3, "Green");
    Append(4, "Purple");
    Append(5, "Pink");
    Append(6, "Orange");
    AppendSeparator();
    Append(kItemToggleScratched, "Toggle Scratched Out");
    AppendSeparator();
    Append(kItemTweet, "Tweet this");
    AppendSubMenu(new desks_popup_menu(surface), "Move to other Desk...");
    AppendSeparator();
    Append(kItemDelete, "Delete Sticky");
}

// Rebuilds the suggestions at the top of the menu for the word at `position`. The old entries go
// first, so repeated calls don't pile up; with no text or a negative position the menu is left
// with its fixed entries alone.
void stickies_popup_menu::ShowSuggestions(text_panel* text, long position) {
    for (wxMenuItem* item : m_suggestion_items) {
        Destroy(item);
    }
    m_suggestion_items.clear();
    m_suggestions.clear();
    m_text = text;
    if (!text || position < 0) {
        return;
    }
    platform::SpellingSuggestions found = platform::SuggestionsAt(text, position);
    m_word_from = found.from;
    m_word_to = found.to;
    for (const std::string& word : found.words) {
        if (m_suggestions.size() == kMostSuggestions) {
            break;
        }
        // The list's size before the word is added serves as both id offset and menu position, so
        // the third word gets offset 2 and lies third from the top.
        const int id = kItemFirstSuggestion + static_cast<int>(m_suggestions.size());
        m_suggestion_items.push_back(
            Insert(m_suggestions.size(), id, wxControl::EscapeMnemonics(wxString::FromUTF8(word))));
        m_suggestions.push_back(word);
    }
    if (!m_suggestion_items.empty()) {
        // The separator is kept with the words so that the next call removes it too. After three
        // words it goes in at position 3, above "Yellow".
        m_suggestion_items.push_back(InsertSeparator(m_suggestion_items.size()));
    }
}

void stickies_popup_menu::Command(int id) {
    if (id >= kItemFirstSuggestion && id <= kItemLastSuggestion) {
        const std::size_t index = static_cast<std::size_t>(id - kItemFirstSuggestion);
        // The id range can be wider than the current list, so the index is checked as well. The
        // replaced range is the one found when the menu was filled, and fits only while the text
        // has not changed since.
        if (m_text && index < m_suggestions.size()) {
            m_text->replace_range_alone(m_word_from, m_word_to,
                                        wxString::FromUTF8(m_suggestions[index]));
        }
    } else if (id == kItemToggleScratched) {
        m_surface->ToggleScratched();
    } else if (IsDeskCommand(id)) {
        MoveTargetToDesk(m_surface, id);
    } else if (id == kItemTweet) {
        // A scratched-out note is sent all the same.
        WeeWin* item = m_surface->TargetItem();
        if (item && m_surface->Host()) {
            m_surface->Host()->TweetText(item->Text().utf8_string());
        }
    } else {
        ApplyNoteMenuId(m_surface, id);
    }
}

poloroid_popup_menu::poloroid_popup_menu(IDeskHost* host, MainBack* surface)
    : ItemMenu(surface), m_host(host) {
    Append(kItemChangePhoto, "Change Photo...");
    AppendSeparator();
    AppendSubMenu(new desks_popup_menu(surface), "Move to other Desk...");
    AppendSubMenu(new pic_type_popup_menu(surface), "Change Style...");
    AppendSeparator();
    Append(kItemDelete, "Delete Photo");
}

void poloroid_popup_menu::Command(int id) {
    if (IsDeskCommand(id)) {
        MoveTargetToDesk(m_surface, id);
    } else if (id == kItemChangePhoto) {
        if (Poloroid* photo = TargetPhoto(m_surface)) {
            photo->ChoosePicture();
            m_surface->Refresh(false);
        }
    } else if (id == kItemDelete) {
        m_surface->ApplyNoteCommand(NoteCommand::kDelete);
    } else if (id >= kItemStyleNormal && id <= kItemStyleSepia) {
        RestyleTarget(m_surface, id);
    }
    // Runs after every id, even one that matched nothing, so the keyboard returns to the window in
    // each case.
    if (m_host) {
        m_host->FocusFrame();
    }
}

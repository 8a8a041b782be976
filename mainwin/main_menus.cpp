/*
 * Builds the menu bar from the command table and the list of moods, and installs the table's
 * shortcut keys on the frame. BuildMainMenus comes first, because it fills the map of mood
 * commands that EnableMainMenus reads to enable the mood items. EnableMainMenus ends with
 * ShowCheckedItems, which can also be called alone to bring the check marks in line with the
 * preferences. Menu items and shortcuts come from the same rows, so both send the same command id.
 */
#include "mainwin/main_menus.h"

#include <wx/frame.h>

#include "mainwin/menu_bar_builder.h"
#include "platform/keyboard.h"
#include "projects/mood.h"
#include "store/app_store.h"

namespace {

constexpr MainMenu kMenuOrder[] = {
    MainMenu::kFile, MainMenu::kEdit, MainMenu::kView,  MainMenu::kProjects, MainMenu::kNotes,
    MainMenu::kMood, MainMenu::kPad,  MainMenu::kPrint, MainMenu::kDesks,    MainMenu::kHelp};

// One item per built-in mood, numbered from 2000 in the store's order, then
// the user moods' submenu; no menu when there are no moods.
void AddMoodMenu(MenuBarBuilder& builder, const std::vector<std::shared_ptr<const Mood>>& moods,
                 MoodCommands& mood_commands, wxMenu* user_moods) {
    mood_commands.clear();
    Menu* mood_menu = nullptr;
    for (const std::shared_ptr<const Mood>& mood : moods) {
        // The map's size serves as the counter: the third mood finds two entries and gets the
        // first id plus 2. This is why the map is cleared above.
        int id = kCmdFirstMood + static_cast<int>(mood_commands.size());
        if (!mood_menu) {
            mood_menu =
                builder.AddMenu(MenuTitle(MainMenu::kMood), wxString::FromUTF8(mood->name), id);
        } else {
            mood_menu->AddItem(wxString::FromUTF8(mood->name), id);
        }
        mood_commands[id] = mood;
    }
    if (mood_menu) {
        mood_menu->AddSeparator();
        // The menu owns the submenu from here on. Without any moods nobody would take it, so it is
        // deleted below; either way the caller has given it up.
        mood_menu->GetMenu()->AppendSubMenu(user_moods, "User Moods...");
    } else {
        delete user_moods;
    }
}

// The menu of the table's rows for `menu`, with the spelling languages'
// submenu after "Check Spelling".
void AddTableMenu(MenuBarBuilder& builder, MainMenu which, wxMenu* spelling_languages) {
    // AddMenu needs a first item, so the menu is made at the first matching row. That row must
    // have a label and be a plain item: a separator there would find no menu, and a check item
    // would be added without its check mark.
    Menu* menu = nullptr;
    for (const CommandRow& row : MainCommands()) {
        if (row.menu != which) {
            continue;
        }
        if (!row.label) {
            menu->AddSeparator();
            continue;
        }
        const wxString label = wxString::FromUTF8(row.label);
        if (!menu) {
            menu = builder.AddMenu(MenuTitle(which), label, row.id);
        } else if (row.checked_by) {
            menu->AddCheckItem(label, row.id);
        } else {
            menu->AddItem(label, row.id);
        }
        if (row.id == kCmdCheckSpelling && spelling_languages) {
            // Without any dictionary there is no language to choose.
            menu->GetMenu()
                ->AppendSubMenu(spelling_languages, "Spelling &Language")
                ->Enable(spelling_languages->GetMenuItemCount() > 0);
        }
    }
}

}  // namespace

const char* MenuTitle(MainMenu menu) {
    switch (menu) {
        case MainMenu::kFile:
            return "&File";
        case MainMenu::kEdit:
            return "&Edit";
        case MainMenu::kView:
            return "&View";
        case MainMenu::kProjects:
            return "&Projects";
        case MainMenu::kNotes:
            return "&Notes";
        case MainMenu::kMood:
            return "&Mood";
        case MainMenu::kPad:
            return "P&ad";
        case MainMenu::kPrint:
            return "&Print";
        case MainMenu::kDesks:
            return "&Desks";
        case MainMenu::kHelp:
            return "&Help";
    }
    return "";
}

void BuildMainMenus(MenuBarBuilder& builder, const std::vector<std::shared_ptr<const Mood>>& moods,
                    MoodCommands& mood_commands, wxMenu* user_moods, wxMenu* spelling_languages) {
    for (MainMenu menu : kMenuOrder) {
        if (menu == MainMenu::kMood) {
            AddMoodMenu(builder, moods, mood_commands, user_moods);
        } else {
            AddTableMenu(builder, menu, spelling_languages);
        }
    }
}

void EnableMainMenus(MenuBarBuilder& builder, const MoodCommands& mood_commands) {
    // Commands whose windows are not part of the program yet stay visible
    // but cannot be chosen.
    for (const auto& menu : builder.Menus()) {
        for (int id : menu->ItemIds()) {
            // Mood ids are enabled through the map and other commands through IsCommandAvailable;
            // an id known to neither is greyed out.
            menu->GetMenu()->Enable(id, IsCommandAvailable(id) || mood_commands.count(id) > 0);
            if (const char* reason = WhyUnavailable(id)) {
                menu->GetMenu()->SetHelpString(id, reason);
            }
        }
    }
    ShowCheckedItems(builder);
}

void ShowCheckedItems(MenuBarBuilder& builder) {
    for (const auto& menu : builder.Menus()) {
        for (int id : menu->ItemIds()) {
            const CommandRow* row = FindCommand(id);
            if (row && row->checked_by) {
                // Without a store the item is shown unchecked.
                menu->GetMenu()->Check(id, g_store && g_store->GetBoolPref(row->checked_by));
            }
        }
    }
}

std::vector<wxAcceleratorEntry> MainAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const CommandRow& row : MainCommands()) {
        // A key code of 0 marks a command without a shortcut.
        if (row.key.code != 0) {
            entries.emplace_back(row.key.flags, row.key.code, row.id);
        }
    }
    return entries;
}

void InstallMainAccelerators(wxFrame* frame) {
    // The handler below captures a copy of this list, because it runs long after this function has
    // returned.
    std::vector<wxAcceleratorEntry> entries = MainAccelerators();
    frame->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    // Ctrl+Shift with a digit reaches GTK as the shifted symbol, which the
    // table cannot match (Ctrl+Shift+0 never fires); the digits are taken
    // here, before the toolkit, by the key itself whatever the layout.
    frame->Bind(wxEVT_CHAR_HOOK, [frame, entries](wxKeyEvent& event) {
        // The modifiers must match exactly, so Ctrl+Alt+Shift with a digit is left to the normal
        // path.
        if (event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
            int key = platform::KeyWithoutShift(event);
            for (const wxAcceleratorEntry& entry : entries) {
                if (key >= '0' && key <= '9' && entry.GetKeyCode() == key &&
                    entry.GetFlags() == (wxACCEL_CTRL | wxACCEL_SHIFT)) {
                    // Sends the same event a menu choice would. Returning without Skip ends the
                    // key here, so the command cannot run a second time through the table.
                    wxCommandEvent command(wxEVT_MENU, entry.GetCommand());
                    frame->GetEventHandler()->ProcessEvent(command);
                    return;
                }
            }
        }
        // Everything not handled above must be passed on, or typing and the other shortcuts would
        // stop working.
        event.Skip();
    });
}

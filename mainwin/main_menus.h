#pragma once

#include <wx/accel.h>

#include <map>
#include <memory>
#include <vector>

#include "mainwin/command_table.h"

class MenuBarBuilder;
class wxFrame;
class wxMenu;
struct Mood;

// The title of a menu of the menu bar ("&File").
const char* MenuTitle(MainMenu menu);

using MoodCommands = std::map<int, std::shared_ptr<const Mood>>;

// Builds the main window's menu bar from the command table: every menu and
// item in order, and the "&Mood" menu with one item per built-in mood (ids
// from 2000, filled into mood_commands) and the submenu "User Moods...",
// which the bar then owns (without moods there is no Mood menu and the
// submenu is deleted). `spelling_languages`, when given, goes after "Check
// Spelling" in the Edit menu, which then owns it.
void BuildMainMenus(MenuBarBuilder& builder, const std::vector<std::shared_ptr<const Mood>>& moods,
                    MoodCommands& mood_commands, wxMenu* user_moods,
                    wxMenu* spelling_languages = nullptr);
// Enables each item of the built menus as its command's row says, with the
// reason in its help text when it cannot be chosen, and checks the check
// items; the mood items are always enabled.
void EnableMainMenus(MenuBarBuilder& builder, const MoodCommands& mood_commands);
// Checks each check item as its preference says.
void ShowCheckedItems(MenuBarBuilder& builder);

// The frame's accelerator table: the key of every row that has one.
std::vector<wxAcceleratorEntry> MainAccelerators();

// Installs the accelerators on the frame, with a key hook for the keys the
// toolkit's table never delivers on GTK (Ctrl+Shift+0 and its kind). Each
// such key is sent to the frame as its menu command.
void InstallMainAccelerators(wxFrame* frame);

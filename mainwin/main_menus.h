#pragma once

#include <wx/accel.h>

#include <map>
#include <vector>

#include "mainwin/command_table.h"

class MenuBarBuilder;
class wxFrame;
struct Mood;

// The title of a menu of the menu bar ("&File").
const char* MenuTitle(MainMenu menu);

// Builds the main window's menu bar from the command table: every menu and
// item in order, and the "&Mood" menu with one item per built-in mood (ids
// from 2000, filled into mood_commands) and its "User Moods..." submenu.
void BuildMainMenus(MenuBarBuilder& builder, const std::vector<const Mood*>& moods,
                    std::map<int, const Mood*>& mood_commands);
// Enables each item of the built menus as its command's row says; an item
// without a row (a mood) is never enabled yet.
void EnableMainMenus(MenuBarBuilder& builder);

// The frame's accelerator table: the key of every row that has one.
std::vector<wxAcceleratorEntry> MainAccelerators();

// Installs the accelerators on the frame, with a key hook for the keys the
// toolkit's table never delivers on GTK (Ctrl+Shift+0 and its kind). Each
// such key is sent to the frame as its menu command.
void InstallMainAccelerators(wxFrame* frame);

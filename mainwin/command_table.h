#pragma once

#include <cstddef>

class MainWindow;

// The main window's command numbers. They are the menu items' ids and the
// accelerators' commands.
enum Command {
    kCmdNew = 1,
    kCmdOpen = 2,
    kCmdSave = 3,
    kCmdSaveAs = 4,
    kCmdSaveProjectFile = 6,
    kCmdImportProjectFile = 7,
    kCmdExportText = 9,
    kCmdExportTextWithNotes = 10,
    kCmdExportRtf = 11,
    kCmdExportRtfWithNotes = 12,
    kCmdFullScreen = 14,
    kCmdUndo = 16,
    kCmdCut = 17,
    kCmdCopy = 18,
    kCmdPaste = 19,
    kCmdFind = 20,
    kCmdSelectAll = 21,
    kCmdArrangeNotes = 23,
    kCmdToggleProjects = 24,
    kCmdShowTwitter = 26,
    kCmdFreewriteClock = 27,
    kCmdCleanUpProjects = 28,
    kCmdAddPicture = 29,
    kCmdYellowNote = 30,  // through 35: yellow, blue, green, purple, pink, orange
    kCmdOrangeNote = 35,
    kCmdManual = 38,
    kCmdPadFont = 39,
    kCmdNoteFont = 40,
    kCmdToggleLines = 41,
    kCmdBiggerText = 42,
    kCmdSmallerText = 43,
    kCmdTogglePad = 44,
    kCmdToggleNotes = 45,
    kCmdFloatMenu = 46,
    kCmdFadeMenu = 47,
    kCmdLeftMenu = 48,
    kCmdStandardZoom = 51,
    kCmdZoomIn = 52,
    kCmdZoomOut = 53,
    kCmdZoom125 = 54,
    kCmdZoom150 = 55,
    kCmdZoom175 = 56,
    kCmdZoom200 = 57,
    kCmdZoom75 = 58,
    kCmdZoom50 = 59,
    kCmdZoom25 = 60,
    kCmdPrint = 62,
    kCmdPageSetup = 64,
    kCmdPrintPreview = 65,
    kCmdChangePaper = 68,
    kCmdShowDesks = 69,
    kCmdDesk1 = 70,  // through 73
    kCmdDesk4 = 73,
    kCmdCheckUpdates = 75,
    kCmdFaq = 76,
    kCmdFeedback = 77,
    kCmdQuit = 78,
    kCmdCheckSpelling = 79,
    kCmdWritingHistory = 80,
    kCmdFirstMood = 2000,
    kCmdFirstUserMood = 15000,
    kCmdLastUserMood = 15999,
    kCmdFirstSpellingLanguage = 16000,  // one per installed dictionary
    kCmdLastSpellingLanguage = 16099,
    kCmdAbout = 5014,
    kCmdPreferences = 5022,
};

// The menus of the menu bar, in their order. The Mood menu holds no rows:
// its items are the store's built-in moods.
enum class MainMenu { kFile, kEdit, kView, kProjects, kNotes, kMood, kPad, kPrint, kDesks, kHelp };

// When a command can be chosen. A command of a window that is not part of
// the program yet stays visible in its menu but is never enabled; one that
// needs a spelling dictionary is enabled when one is installed.
enum class EnabledWhen { kAlways, kNotYet, kWithDictionary };

// An accelerator of the frame's table: wxACCEL_* flags and a key code.
// A code of 0: the command has none.
struct CommandKey {
    int flags = 0;
    int code = 0;
};

// One row of the command table: a menu item with its command, or a
// separator (id 0, no label).
struct CommandRow {
    int id;
    MainMenu menu;
    // The item's label; after a tab, the shortcut it shows (which the
    // toolkit also makes live).
    const char* label;
    CommandKey key;
    EnabledWhen enabled;
    // What the command does; null for a command that is not enabled.
    void (*handler)(MainWindow& window);
    // A check item shows this boolean preference; null for a plain item.
    const char* checked_by = nullptr;
};

// The command table: every menu item of the main window in menu order,
// separators included. The menu bar, the accelerator table, the commands'
// availability and their dispatch are all made from it.
struct CommandTable {
    const CommandRow* rows;
    std::size_t size;
    const CommandRow* begin() const { return rows; }
    const CommandRow* end() const { return rows + size; }
};
CommandTable MainCommands();

// The row of a command; null for none (a mood, or a number of no command).
const CommandRow* FindCommand(int command);
// True when the command's row is enabled; commands without a row never are.
bool IsCommandAvailable(int command);
// Why a command that has a row cannot be chosen now, for its help text;
// null when it can, or when it is simply not part of the program yet.
const char* WhyUnavailable(int command);
// Runs the handler of the command's row on the window; a command that is
// not available does nothing.
void RunCommand(MainWindow& window, int command);

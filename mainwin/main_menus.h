#pragma once

#include <wx/accel.h>

#include <map>
#include <vector>

class MenuBarBuilder;
class wxFrame;
struct Mood;

// The main window's command numbers.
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
    kCmdFirstMood = 2000,
    kCmdFirstUserMood = 15000,
    kCmdLastUserMood = 15999,
    kCmdAbout = 5014,
    kCmdPreferences = 5022,
};

// Builds the main window's menu bar: every menu and item in order, the
// "&Mood" menu with one item per built-in mood (ids from 2000, filled into
// mood_commands) and its "User Moods..." submenu.
void BuildMainMenus(MenuBarBuilder& builder, const std::vector<const Mood*>& moods,
                    std::map<int, const Mood*>& mood_commands);

// The frame's accelerator table: forty entries.
std::vector<wxAcceleratorEntry> MainAccelerators();

// Installs the accelerators on the frame, with a key hook for the keys the
// toolkit's table never delivers on GTK (Ctrl+Shift+0 and its kind). Each
// such key is handed to send_command.
void InstallMainAccelerators(wxFrame* frame);

/*
 * Keeps the main window's menu commands in one constant table and finds, gates and runs them by
 * number. RunCommand first asks IsCommandAvailable, which looks the row up with FindCommand and
 * weighs its rule, and then calls the row's handler with the window. The handlers are thin
 * adapters: they share one signature, fix the remaining arguments and pass the work to the window,
 * the store or the command functions of other modules. Nothing here keeps state of its own;
 * preferences, projects and history are reached through g_store, which must be set before a
 * handler that uses it runs.
 */
#include "mainwin/command_table.h"

#include <wx/accel.h>

#include <algorithm>
#include <string>

#include "desk/main_back.h"
#include "mainwin/desk_commands.h"
#include "mainwin/export_commands.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/menu_styles.h"
#include "mainwin/paper_picker.h"
#include "mainwin/print_commands.h"
#include "mainwin/projects_view.h"
#include "mainwin/spelling_languages_menu.h"
#include "mainwin/view_commands.h"
#include "settings/preferences.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/text_entry_window.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "tools/free_write_timer.h"
#include "tools/prefs_win.h"
#include "tools/writing_history_dialog.h"
#include "widgets/about_dialog.h"

namespace {

// ---- Handlers of the commands that are a line or two ----------------------

// Edit commands act on the note being written in, else on the pad.
TextEntryWindow& EditTarget(MainWindow& window) {
    MainBack* desk = window.GetProjectsView()->Desk();
    TextEntryWindow* entry = desk->TextTarget();
    // The null test must come first, since kind_name() is called on the entry. Wrapping the name
    // in std::string compares its characters; == between two C strings would compare addresses. A
    // target of another kind than "Sticky" is passed over for the desk itself, just as a missing
    // one is.
    if (!entry || std::string(entry->kind_name()) != "Sticky") {
        entry = desk;
    }
    return *entry;
}

// A row's handler is a plain function pointer that takes the window and returns nothing, so a
// command that needs further arguments gets a wrapper like this one. Functions that already have
// that signature, such as NewProject or UseFadeMenu, stand in the table directly.
void Open(MainWindow& window) {
    OpenNotebook(window, true, "");
}
void Save(MainWindow& window) {
    SaveNotebook(window, false);
}
// Differs from Save in the flag alone; both go through SaveNotebook, so a change to saving there
// reaches both commands.
void SaveAs(MainWindow& window) {
    SaveNotebook(window, true);
}
void SaveProjectFile(MainWindow& window) {
    SaveExportedProjectFile(window, true);
}
// Quit is the close box's twin: the same questions, the same saves.
void Quit(MainWindow& window) {
    // In wxWidgets, Close() without the force argument lets the close handler veto it, so a quit
    // can still be called off. Close(true) would take that choice away.
    window.Close();
}
// ExportText reports whether a file was written, but a handler returns void, so the result is
// dropped here. That return type also keeps ExportText itself out of the table.
void ExportPlainText(MainWindow& window) {
    ExportText(window, false);
}
void ExportTextWithNotes(MainWindow& window) {
    ExportText(window, true);
}
void ExportRichText(MainWindow& window) {
    ExportRtf(window, false);
}
void ExportRtfWithNotes(MainWindow& window) {
    ExportRtf(window, true);
}

void Undo(MainWindow& window) {
    window.GetUndoStack()->undo();
}
// Cut, Copy, Paste and Select All each ask EditTarget anew when they run, so they follow the
// writer from note to pad without a remembered target.
void Cut(MainWindow& window) {
    EditTarget(window).cut();
}
void Copy(MainWindow& window) {
    EditTarget(window).copy();
}
void Paste(MainWindow& window) {
    EditTarget(window).paste();
}
void SelectAll(MainWindow& window) {
    // The entry may have no text target at the moment; the command then does nothing.
    if (TextEntryWindow& entry = EditTarget(window); entry.target()) {
        // In wxWidgets text controls the pair -1, -1 selects the whole text.
        entry.target()->control()->SetSelection(-1, -1);
    }
}
void Find(MainWindow& window) {
    window.ShowSearchWindow();
}
void ToggleSpellChecking(MainWindow& window) {
    // The preference is flipped before the menu's Apply() runs, so Apply() already finds the new
    // value. The same preference is named in the command's row, where it drives the check mark.
    g_store->SetBoolPref("spell_check", !g_store->GetBoolPref("spell_check"));
    window.SpellingMenu()->Apply();
}

void TogglePad(MainWindow& window) {
    ToggleShowingPad(window);
}
void ToggleNotes(MainWindow& window) {
    // The true stores the choice in "full_page", so the menu command is remembered and not just
    // shown.
    ToggleShowingNotes(window, true);
}

void ToggleFullScreen(MainWindow& window) {
    SetFullScreen(window, !window.IsFullScreen(), true);
}
void ChangePadFont(MainWindow& window) {
    ChangeFont(window, false, false, false);
}
void ChangeNotesFont(MainWindow& window) {
    ChangeFont(window, true, false, false);
}
void ZoomIn(MainWindow& window) {
    ZoomBy(window, kZoomInStep);
}
void ZoomOut(MainWindow& window) {
    ZoomBy(window, kZoomOutStep);
}
// The percentage is a template argument because a handler receives nothing but the window; each
// zoom row thus names its own instance of the function.
template <int kPercent>
void ZoomTo(MainWindow& window) {
    // Dividing by 100.0 keeps the fraction: 125 becomes 1.25 and 75 becomes 0.75. Whole-number
    // division would make them 1 and 0.
    SetZoom(window, kPercent / 100.0, true);
}

// The Projects window comes and goes, and "show_projects_dialog" keeps
// whether it is there at the next start.
void ToggleProjectsWindow(MainWindow& window) {
    // The new state is worked out once, before the window changes, so the window and the
    // preference get the same value. Asking ProjectsWindowShown() again after the change would
    // give the opposite answer.
    const bool show = !window.ProjectsWindowShown();
    window.ShowProjectsWindow(show);
    g_store->SetBoolPref("show_projects_dialog", show);
}

void ToggleFreeWriteClock(MainWindow& window) {
    FreeWriteTimer* clock = window.FreeWriteClock();
    if (clock->IsShown()) {
        // Putting the clock away also stops it, so it does not run on unseen.
        clock->HideAndStop();
    } else {
        clock->Show();
    }
}

void CleanUpProjects(MainWindow& window) {
    g_store->Projects().ScanProjectFolders(&window, false);
    // Sent after the scan, so whoever is notified finds the project list as the scan left it.
    g_store->NotifyPrefsUsers();
}

// The argument is the colour's place in the menu, counted from 0. The row kCmdYellowNote + 2 is
// command 32, labelled "Green", and names AddNoteOf<2>; id, label and argument have to be changed
// together.
template <int kColour>
void AddNoteOf(MainWindow& window) {
    AddNote(window, kColour);
}
// Desks count from 0 here but from 1 in the labels: "Desk 4" is command 73 and names GoToDesk<3>.
// The true makes the change undoable.
template <int kDesk>
void GoToDesk(MainWindow& window) {
    ChangeDesk(window, kDesk, true);
}

void ShowTwitter(MainWindow& window) {
    window.ShowTwitterWindow();
}

void ShowWritingHistory(MainWindow& window) {
    // A negative preference counts as a goal of 0. History and chart are then given this same
    // value, so they cannot disagree.
    const long goal = std::max(g_store->GetIntPref("daily_goal"), 0);
    // Today is measured against the goal set now.
    g_store->History().SetGoal(goal);
    WritingHistoryDialog chart(&window, g_store->History(), goal);
    chart.ShowCovering();
}

void ChangePaper(MainWindow& window) {
    PaperPicker picker(&window);
    picker.ShowCovering();
}

void Print(MainWindow& window) {
    PrintPad(window, window.Printing());
}
void SetUpPage(MainWindow& window) {
    PageSetup(window, window.Printing());
}
void PreviewPrint(MainWindow& window) {
    PrintPreview(window, window.Printing());
}

void OpenManual(MainWindow& window) {
    g_store->OpenWebPage("/docs", &window);
}
void CheckForUpdates(MainWindow& window) {
    // The std::string on the left makes + join text; two C strings cannot be added.
    g_store->OpenWebPage(std::string("/update.php?version=") + kPenwickVersion, &window);
}
void OpenFaq(MainWindow& window) {
    g_store->OpenWebPage("/faq/", &window);
}
void GiveFeedback(MainWindow& window) {
    g_store->OpenWebPage("/suggestions.php", &window);
}
void ShowPreferences(MainWindow& window) {
    PrefsWin prefs(&window, &window);
    prefs.Run();
}
// The dialog takes no parent, so the window goes unused; the parameter stays because the handler
// signature demands it.
void ShowAbout(MainWindow&) {
    AboutDialog about;
    about.ShowModal();
}

// ---- The table ------------------------------------------------------------

constexpr CommandKey kNoKey{};
// Ctrl('S') gives {wxACCEL_CTRL, 'S'}. A row states its shortcut twice, as text after the label's
// tab and as this key, and nothing checks that the two agree, so change both.
constexpr CommandKey Ctrl(int code) {
    return {wxACCEL_CTRL, code};
}
constexpr CommandKey CtrlShift(int code) {
    return {wxACCEL_CTRL | wxACCEL_SHIFT, code};
}
constexpr CommandKey Alt(int code) {
    return {wxACCEL_ALT, code};
}

using M = MainMenu;
constexpr EnabledWhen kAlways = EnabledWhen::kAlways;
constexpr EnabledWhen kNotYet = EnabledWhen::kNotYet;

// Separators differ in their menu alone. With no handler and kNotYet they could not run even if a
// lookup returned one.
constexpr CommandRow Separator(MainMenu menu) {
    return {0, menu, nullptr, kNoKey, kNotYet, nullptr};
}

// A row per menu item, in menu order. A command of a later window becomes
// available by giving its row a handler and kAlways.
const CommandRow kRows[] = {
    // id, menu, label (and the shortcut it shows), accelerator, enabled, handler
    {kCmdNew, M::kFile, "&New\tCtrl+N", Ctrl('N'), kAlways, NewProject},
    {kCmdOpen, M::kFile, "&Open\tCtrl+O", Ctrl('O'), kAlways, Open},
    {kCmdSave, M::kFile, "&Save\tCtrl+S", Ctrl('S'), kAlways, Save},
    {kCmdSaveAs, M::kFile, "Save &As\tShift+Ctrl+S", CtrlShift('S'), kAlways, SaveAs},
    Separator(M::kFile),
    {kCmdSaveProjectFile, M::kFile, "Save exported project file...", kNoKey, kAlways,
     SaveProjectFile},
    {kCmdImportProjectFile, M::kFile, "Import project file...", kNoKey, kAlways, ImportProjectFile},
    Separator(M::kFile),
    {kCmdExportText, M::kFile, "Export as &TeXT file\tCtrl+T", Ctrl('T'), kAlways, ExportPlainText},
    {kCmdExportTextWithNotes, M::kFile, "Export as TeXT file with Notes", kNoKey, kAlways,
     ExportTextWithNotes},
    {kCmdExportRtf, M::kFile, "Export as &Rich Text File (Word)\tCtrl+R", Ctrl('R'), kAlways,
     ExportRichText},
    {kCmdExportRtfWithNotes, M::kFile, "Export as Rich Text File (Word) with notes", kNoKey,
     kAlways, ExportRtfWithNotes},
    Separator(M::kFile),
    {kCmdQuit, M::kFile, "&Quit\tCtrl+Q", Ctrl('Q'), kAlways, Quit},

    {kCmdUndo, M::kEdit, "Undo\tCtrl+Z", Ctrl('Z'), kAlways, Undo},
    {kCmdCut, M::kEdit, "Cut\tCtrl+X", Ctrl('X'), kAlways, Cut},
    {kCmdCopy, M::kEdit, "&Copy\tCtrl+C", Ctrl('C'), kAlways, Copy},
    {kCmdPaste, M::kEdit, "Paste\tCtrl+V", Ctrl('V'), kAlways, Paste},
    Separator(M::kEdit),
    {kCmdSelectAll, M::kEdit, "Select All\tCtrl+A", Ctrl('A'), kAlways, SelectAll},
    Separator(M::kEdit),
    {kCmdFind, M::kEdit, "Find\tCtrl+F", Ctrl('F'), kAlways, Find},
    Separator(M::kEdit),
    // The "Spelling Language" submenu follows this item.
    {kCmdCheckSpelling, M::kEdit, "Check &Spelling", kNoKey, EnabledWhen::kWithDictionary,
     ToggleSpellChecking, "spell_check"},
    Separator(M::kEdit),
    {kCmdWritingHistory, M::kEdit, "Writing History...", kNoKey, kAlways, ShowWritingHistory},

    {kCmdFullScreen, M::kView, "Full Screen\tShift+Ctrl+0", CtrlShift('0'), kAlways,
     ToggleFullScreen},
    {kCmdPadFont, M::kView, "Change &Pad Font\tShift+Ctrl+F", CtrlShift('F'), kAlways,
     ChangePadFont},
    {kCmdNoteFont, M::kView, "Change Note F&ont\tAlt+F", Alt('F'), kAlways, ChangeNotesFont},
    {kCmdToggleLines, M::kView, "&Toggle Drawn Lines\tCtrl+L", Ctrl('L'), kAlways,
     ToggleDrawnLines},
    {kCmdSmallerText, M::kView, "Smaller Text on Page (More Lines)\tCtrl+-", Ctrl('-'), kAlways,
     SmallerText},
    {kCmdBiggerText, M::kView, "Bigger Text on Page (Less Lines)\tCtrl+=", Ctrl('='), kAlways,
     BiggerText},
    Separator(M::kView),
    {kCmdTogglePad, M::kView, "Toggle Showing Pad\tCtrl+P", Ctrl('P'), kAlways, TogglePad},
    {kCmdToggleNotes, M::kView, "Toggle Showing Notes\tShift+Ctrl+W", CtrlShift('W'), kAlways,
     ToggleNotes},
    Separator(M::kView),
    {kCmdFloatMenu, M::kView, "Use Float Menu\tShift+Ctrl+M", CtrlShift('M'), kAlways,
     UseFloatMenu},
    {kCmdFadeMenu, M::kView, "Use Fade Menu\tAlt+M", Alt('M'), kAlways, UseFadeMenu},
    // The label shows Ctrl+Alt+M, which the toolkit makes live; the table
    // adds Ctrl+Shift+Alt+M.
    {kCmdLeftMenu,
     M::kView,
     "Use Left Always On Menu\tCtrl+Alt+M",
     {wxACCEL_CTRL | wxACCEL_SHIFT | wxACCEL_ALT, 'M'},
     kAlways,
     UseLeftMenu},
    Separator(M::kView),
    {kCmdPreferences, M::kView, "&Preferences...\tCtrl+,", Ctrl(','), kAlways, ShowPreferences},

    {kCmdToggleProjects, M::kProjects, "Toggle Showing Projects Dialog\tShift+Ctrl+P",
     CtrlShift('P'), kAlways, ToggleProjectsWindow},
    {kCmdShowTwitter, M::kProjects, "Show Twitter\tShift+Ctrl+T", CtrlShift('T'), kAlways,
     ShowTwitter},
    {kCmdFreewriteClock, M::kProjects, "Show/Hide Freewrite Clock", kNoKey, kAlways,
     ToggleFreeWriteClock},
    Separator(M::kProjects),
    {kCmdCleanUpProjects, M::kProjects, "Clean Up Projects", kNoKey, kAlways, CleanUpProjects},

    {kCmdYellowNote, M::kNotes, "Yellow\tShift+Ctrl+1", CtrlShift('1'), kAlways, AddNoteOf<0>},
    {kCmdYellowNote + 1, M::kNotes, "Blue\tShift+Ctrl+2", CtrlShift('2'), kAlways, AddNoteOf<1>},
    {kCmdYellowNote + 2, M::kNotes, "Green\tShift+Ctrl+3", CtrlShift('3'), kAlways, AddNoteOf<2>},
    {kCmdYellowNote + 3, M::kNotes, "Purple\tShift+Ctrl+4", CtrlShift('4'), kAlways, AddNoteOf<3>},
    {kCmdYellowNote + 4, M::kNotes, "Pink\tShift+Ctrl+5", CtrlShift('5'), kAlways, AddNoteOf<4>},
    {kCmdOrangeNote, M::kNotes, "Orange\tShift+Ctrl+6", CtrlShift('6'), kAlways, AddNoteOf<5>},
    Separator(M::kNotes),
    // The label's Ctrl+0 is the only key it has.
    {kCmdArrangeNotes, M::kNotes, "Arrange Notes\tCtrl+0", kNoKey, kAlways, ArrangeNotes},
    Separator(M::kNotes),
    {kCmdAddPicture, M::kNotes, "Add Picture", kNoKey, kAlways, AddPicture},

    {kCmdChangePaper, M::kPad, "&Change paper", kNoKey, kAlways, ChangePaper},
    Separator(M::kPad),
    {kCmdZoomIn, M::kPad, "Zoom In\tCtrl+]", Ctrl(']'), kAlways, ZoomIn},
    {kCmdZoomOut, M::kPad, "Zoom Out\tCtrl+[", Ctrl('['), kAlways, ZoomOut},
    {kCmdZoom200, M::kPad, "&200% Zoom", kNoKey, kAlways, ZoomTo<200>},
    {kCmdZoom175, M::kPad, "&175% Zoom", kNoKey, kAlways, ZoomTo<175>},
    {kCmdZoom150, M::kPad, "&150% Zoom", kNoKey, kAlways, ZoomTo<150>},
    {kCmdZoom125, M::kPad, "&125% Zoom", kNoKey, kAlways, ZoomTo<125>},
    {kCmdStandardZoom, M::kPad, "Standard &Zoom (100%)\tCtrl+\\", Ctrl('\\'), kAlways, ZoomTo<100>},
    {kCmdZoom75, M::kPad, "&75% Zoom", kNoKey, kAlways, ZoomTo<75>},
    {kCmdZoom50, M::kPad, "&50% Zoom", kNoKey, kAlways, ZoomTo<50>},
    {kCmdZoom25, M::kPad, "&25% Zoom", kNoKey, kAlways, ZoomTo<25>},

    {kCmdPrint, M::kPrint, "&Print", kNoKey, kAlways, Print},
    {kCmdPageSetup, M::kPrint, "Page &Setup", kNoKey, kAlways, SetUpPage},
    {kCmdPrintPreview, M::kPrint, "Print Pre&view", kNoKey, kAlways, PreviewPrint},

    {kCmdShowDesks, M::kDesks, "&Show Desks\tCtrl+D", Ctrl('D'), kAlways, ShowDesks},
    {kCmdDesk1, M::kDesks, "Desk 1\tCtrl+1", Ctrl('1'), kAlways, GoToDesk<0>},
    {kCmdDesk1 + 1, M::kDesks, "Desk 2\tCtrl+2", Ctrl('2'), kAlways, GoToDesk<1>},
    {kCmdDesk1 + 2, M::kDesks, "Desk 3\tCtrl+3", Ctrl('3'), kAlways, GoToDesk<2>},
    {kCmdDesk4, M::kDesks, "Desk 4\tCtrl+4", Ctrl('4'), kAlways, GoToDesk<3>},

    {kCmdManual, M::kHelp, "Penwick &Manual", kNoKey, kAlways, OpenManual},
    {kCmdCheckUpdates, M::kHelp, "&Check for updates.", kNoKey, kAlways, CheckForUpdates},
    {kCmdFaq, M::kHelp, "&FAQ.", kNoKey, kAlways, OpenFaq},
    {kCmdFeedback, M::kHelp, "&Give us Feedback...", kNoKey, kAlways, GiveFeedback},
    {kCmdAbout, M::kHelp, "&About Penwick", kNoKey, kAlways, ShowAbout},
};

}  // namespace

// The table is returned by value but is just a view: a pointer and a count taken from the array,
// so added rows are counted by themselves. kRows lasts as long as the program, and so do the row
// pointers FindCommand hands out.
CommandTable MainCommands() {
    return {kRows, sizeof(kRows) / sizeof(kRows[0])};
}

const CommandRow* FindCommand(int command) {
    // Every separator has id 0, so without this test the search would return the first one as if
    // it were a command.
    if (command == 0) {
        return nullptr;  // separators
    }
    // The first match wins, so a second row with the same id would never be reached. A number
    // without a row, such as kCmdFirstMood (2000), runs through to the null below.
    for (const CommandRow& row : MainCommands()) {
        if (row.id == command) {
            return &row;
        }
    }
    return nullptr;
}

bool IsCommandAvailable(int command) {
    const CommandRow* row = FindCommand(command);
    // A row without a handler counts as unavailable whatever its rule says; RunCommand relies on
    // this when it calls the handler.
    if (!row || !row->handler) {
        return false;
    }
    switch (row->enabled) {
        case EnabledWhen::kAlways:
            return true;
        case EnabledWhen::kWithDictionary:
            // The store is tested first, so the question can be asked before it exists; the answer
            // is then false. The languages are looked up on each call, not cached.
            return g_store && !g_store->SpellingLanguages().empty();
        case EnabledWhen::kNotYet:
            break;
    }
    // Reached by kNotYet, and by a value added to EnabledWhen without a case above, which stays
    // disabled until it gets one.
    return false;
}

const char* WhyUnavailable(int command) {
    const CommandRow* row = FindCommand(command);
    // For kCmdCheckSpelling with no spelling language in the store this gives the message; once
    // there is one, the last test fails and the result is null. Rows with another rule never get a
    // text here.
    if (row && row->enabled == EnabledWhen::kWithDictionary && !IsCommandAvailable(command)) {
        return "No spelling dictionary is installed.";
    }
    return nullptr;
}

void RunCommand(MainWindow& window, int command) {
    if (!IsCommandAvailable(command)) {
        return;  // its window is not part of the program yet
    }
    // The second lookup needs no null test: IsCommandAvailable has just returned true, which it
    // does only for a row that exists and has a handler.
    FindCommand(command)->handler(window);
}

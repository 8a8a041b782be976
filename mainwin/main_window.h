#pragma once

#include <wx/font.h>
#include <wx/frame.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desk/i_desk_host.h"
#include "mainwin/print_commands.h"
#include "projects/i_project_window.h"
#include "projects/notebook_restore.h"
#include "projects_ui/projects_window_host.h"
#include "tools/i_prefs_win_host.h"
#include "twitter/twitter_window.h"
#include "widgets/callback_interfaces.h"
#include "widgets/cover_dialog.h"

class MenuBarBuilder;
class MenuWin;
class ArchiveProgressDialog;
class ContextWin;
class FreeWriteTimer;
class ProjectSession;
class ProjectsView;
class SearchWin;
class Timer;
class UndoStack;
struct Mood;
struct PaperInfo;
struct ProjectInfo;
class spelling_languages_menu;
class user_moods_menu;

// The writer's answer to a Yes/No question; a box closed otherwise is
// neither.
enum class YesNoAnswer { kYes, kNo, kClosed };

// The program's frame: it shows the project of one session (its working
// folder, lock, pad, notes and paper) on the projects view, turns menu
// choices and keys into commands of the command table, saves the project
// every five minutes and a few seconds after the writer pauses, and asks
// before it closes when a save failed. The commands themselves are free
// functions over the window (file, save, desk, export and print commands).
class MainWindow : public wxFrame,
                   public IDeskHost,
                   public IMenuUser,
                   public ITimerUser,
                   public IProjectWindow,
                   public INotebookRestoreWindow,
                   public IProjectsWindowHost,
                   public CoverDialog::Host,
                   public IPrefsWinHost,
                   public twitter::ITwitterWindowHost {
  public:
    // Opens an existing working folder.
    MainWindow(const std::string& title, const std::string& working_folder, int x, int y, int width,
               int height);
    // Starts a new project in a new working folder.
    MainWindow(const std::string& title, int x, int y, int width, int height);
    ~MainWindow() override;

    ProjectSession& Session() const { return *m_session; }
    ProjectsView* GetProjectsView() const { return m_projects_view; }
    // Kept between Print, Page Setup and Preview.
    PrintSettings& Printing() { return m_print_settings; }
    // The notebook file that Save writes back to.
    const std::string& NotebookFile() const { return m_notebook_file; }
    bool NotesShown() const { return m_notes_shown; }

    // "Penwick - " + project title + " : " + project file. Called whenever
    // the window's project changes, it also makes that project the one
    // opened at the next start ("selected_project").
    void SetTitleFromProject();
    // Shown while a notebook replaces the data folder under the window;
    // null otherwise. The timers' saves wait meanwhile.
    void SetRestoreProgress(ArchiveProgressDialog* progress) { m_restore_progress = progress; }

    // A Yes/No message box with No as the default.
    virtual YesNoAnswer AskYesNo(const std::string& title, const std::string& text);
    // A file dialog; the chosen path, empty when cancelled.
    virtual std::string ChooseFile(const std::string& message, const std::string& wildcard,
                                   bool save, bool in_projects_folder);

    PaperInfo* GetPaper();

    // The toolkit's font dialog, opened on `initial`: the font chosen, or
    // an invalid font when the writer cancelled.
    virtual wxFont ChooseFont(const wxFont& initial);
    // Shows the frame over the whole display, with or without its menu
    // bar, or as the window it was.
    void ShowFrameFullScreen(bool on, bool keep_menu_bar);

    // Puts the mood on the desk (Undo brings the previous one back).
    void ApplyMood(const std::shared_ptr<const Mood>& mood);
    // The Mood menu's "User Moods..." submenu.
    user_moods_menu* UserMoodsMenu() const { return m_user_moods_menu; }
    spelling_languages_menu* SpellingMenu() const { return m_spelling_menu; }

    // IDeskHost (and GetProjectFolder below)
    UndoStack* GetUndoStack() override { return m_undo.get(); }
    void SetNotesShown(bool shown) override { m_notes_shown = shown; }
    void FadeMenuIn() override;
    void FadeMenuOut() override;
    void Relayout() override;
    void FocusFrame() override { SetFocus(); }
    // Opens the Twitter window with the note's text in its update box.
    void TweetText(const std::string& text) override;
    void ShowError(const std::string& message) override { ShowRestoreError(message); }

    // The menu column's two windows; the float menu's panel is the left
    // menu when docked.
    MenuWin* FloatMenu() const { return m_float_menu; }
    MenuWin* FadeMenu() const { return m_fade_menu; }
    // The free-write clock, made hidden with the window and gone with it.
    FreeWriteTimer* FreeWriteClock() const { return m_free_write_clock; }
    // The Projects window, made with the window and shown at start when
    // "show_projects_dialog" asks for it.
    ContextWin* ProjectsWindow() const { return m_projects_window; }
    // The find window, made the first time "Find" shows it; null before.
    SearchWin* SearchWindow() const { return m_search_win; }
    // "Find": the pad becomes the text target and comes out if it was
    // folded away, and the find window shows over the mood.
    void ShowSearchWindow();
    // The Twitter window, made the first time it is shown; null before.
    twitter::TwitterWindow* TwitterFrame() const { return m_twitter_window; }
    // "Show Twitter": makes the Twitter window on first use, shows and
    // raises it.
    twitter::TwitterWindow& ShowTwitterWindow();
    // ITwitterWindowHost: a dropped tweet becomes a note of the current
    // desk (Undo takes it off again); a tweet's address opens in the
    // browser.
    void MakeNoteOnCurrentDesk(const std::string& text) override;
    void OpenWebAddress(const std::string& url) override;
    // CoverDialog::Host
    void HideFadeMenu() override;

    // IPrefsWinHost (ShowProjectsWindow serves CoverDialog::Host too)
    void ChangeFontInStandardDialog(bool notes, bool override_face) override;
    // The float or fade menu and the left menu.
    void RebuildMenus() override;
    void SetPadHideScroll(bool hide) override;
    // The floating Projects window.
    bool ProjectsWindowShown() const override;
    void ShowProjectsWindow(bool show) override;
    // The left menu is shown while the float menu's panel is docked.
    bool LeftMenuShown() const override;
    void ShowLeftMenu(bool show) override;

    // IMenuUser: runs the command's row of the command table; a mood item
    // puts its mood on the desk.
    void MenuCommand(int command) override;
    // ITimerUser: the autosave and the quick save.
    void TimerFired(int timer_id) override;

    // IProjectWindow (CurrentProject serves IProjectsWindowHost too)
    int AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                  int line_count) override;
    bool SaveOpenFolderToNewFile(const std::string& folder) override;
    std::string GetProjectFolder() const override;
    ProjectInfo* CurrentProject() const override;
    void SetCurrentProject(ProjectInfo* project) override;

    // IProjectsWindowHost: the file and save commands over this window.
    bool SaveProjectQuietly(bool with_project_file) override;
    SaveChangesAnswer AskToSaveChanges() override;
    void CloseCurrentProject() override;
    ProjectOpenResult SwitchToOpenProject(const std::string& folder) override;
    ProjectOpenResult OpenProjectFromFile(const std::string& path) override;
    void StartNewProject() override;
    void RetitleFromProject() override { SetTitleFromProject(); }

    // INotebookRestoreWindow
    void ShowRestoreError(const std::string& message) override;
    void ShowRestoreProgress(std::size_t done, std::size_t total) override;
    void ClearUndo() override;
    void ReleaseProjectLock() override;
    void RetakeProjectLock() override;
    void OpenWorkingFolder(const std::string& folder) override;
    void SetNotebookFile(const std::string& path) override { m_notebook_file = path; }
    IProjectWindow* ProjectWindow() override { return this; }

  private:
    // The Twitter window went (with every frame, or by itself).
    void OnTwitterWindowDestroyed(wxWindowDestroyEvent& event);
    MainWindow(const std::string& title, int x, int y, int width, int height, bool);
    void BuildMenus();
    // The Projects window's lists follow the project just loaded.
    void ShowProjectsWindowAtStart();
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    // Keeps the frame's place and size for the next start.
    void RememberGeometry();

    std::unique_ptr<UndoStack> m_undo;
    ProjectsView* m_projects_view = nullptr;
    std::unique_ptr<ProjectSession> m_session;
    std::string m_notebook_file;
    bool m_notes_shown = true;
    std::unique_ptr<MenuBarBuilder> m_menus;
    std::map<int, std::shared_ptr<const Mood>> m_mood_commands;
    user_moods_menu* m_user_moods_menu = nullptr;        // owned by the menu bar
    spelling_languages_menu* m_spelling_menu = nullptr;  // owned by the menu bar
    std::unique_ptr<Timer> m_autosave;
    std::unique_ptr<Timer> m_quick_save;
    ArchiveProgressDialog* m_restore_progress = nullptr;  // while a notebook opens
    PrintSettings m_print_settings;
    MenuWin* m_float_menu = nullptr;  // owned by the frame, as its children
    MenuWin* m_fade_menu = nullptr;
    FreeWriteTimer* m_free_write_clock = nullptr;  // owned by the frame
    ContextWin* m_projects_window = nullptr;       // goes first when the window goes
    SearchWin* m_search_win = nullptr;             // goes before the desk it searches
    // A frame of its own; it goes first when the window goes.
    twitter::TwitterWindow* m_twitter_window = nullptr;
    long m_full_screen_style = 0;  // what full screen hides
    // The frame's place before full screen, when it was sized to the
    // display by hand (no window manager did it).
    wxRect m_windowed_rect;
    bool m_sized_to_display = false;
};

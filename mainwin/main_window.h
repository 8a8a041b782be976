#pragma once

#include <wx/frame.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desk/i_desk_host.h"
#include "desk/notes_file.h"
#include "mainwin/print_commands.h"
#include "platform/background_writer.h"
#include "platform/folder_lock.h"
#include "projects/i_project_window.h"
#include "projects/notebook_restore.h"
#include "widgets/callback_interfaces.h"

class MenuBarBuilder;
class ArchiveProgressDialog;
class ProjectsView;
class Timer;
class UndoStack;
struct Mood;
struct PaperInfo;
struct ProjectInfo;

// The program's frame: it shows one project kept in a working folder of the
// data folder, holds the lock on that folder while it shows it, turns menu
// choices and keys into numbered commands, and saves the project every five
// minutes, a few seconds after the writer pauses, and when it closes. A save
// that fails is said in words, and closing after one asks first.
class MainWindow : public wxFrame,
                   public IDeskHost,
                   public IMenuUser,
                   public ITimerUser,
                   public IProjectWindow,
                   public INotebookRestoreWindow {
  public:
    // Opens an existing working folder.
    MainWindow(const std::string& title, const std::string& working_folder, int x, int y, int width,
               int height);
    // Starts a new project in a new working folder.
    MainWindow(const std::string& title, int x, int y, int width, int height);
    ~MainWindow() override;

    // "Penwick - " + project title + " : " + project file. Called whenever
    // the window's project changes, it also makes that project the one
    // opened at the next start ("selected_project").
    void SetTitleFromProject();

    // Saves the pad, the paper and the project information into the working
    // folder; true when everything was written (and when there is no folder).
    // The files that could not be written are kept for the report.
    bool SaveProject();
    // SaveProject, telling the writer in words when it failed; a save that
    // fails again and again is said once until one succeeds.
    bool SaveProjectOrSay();
    // The working folder's files the last SaveProject could not write.
    const std::vector<std::string>& UnsavedFiles() const { return m_unsaved_files; }

    // The working folder is saved quietly first (a failure is said and ends
    // the command: 2); the question then concerns only the project file, and
    // is asked only when the project changed since it was opened or its
    // project file written.
    // 0: saved or nothing to do; 1: the writer declined; 2: cancelled.
    int AskToSave(bool forced);
    // True when the pad, the notes or the paper differ from what the project
    // file was last written from (or what the project was opened with).
    bool ChangedSinceProjectFile() const;
    // What the project holds now becomes what its project file holds.
    void MarkProjectFileCurrent();

    // Writes the pad when it changed and the shown desk's notes when they
    // changed and have stayed so for one check, on a worker thread.
    void QuickSave();

    // Loads the working folder's pad, project record and paper; false when
    // the folder holds no pad.
    bool LoadProject();

    // Reads a paper file, keeps it as the project's "paper.xml" and gives
    // the pad its line count and rules.
    void ApplyPaper(const std::string& paper_file);

    // Starts a new project in a new working folder (command New).
    void NewProject();

    // Adds a note of the n-th menu colour (yellow, blue, green, purple,
    // pink, orange) to the current desk and makes it the colour of new notes.
    void AddNote(int colour_index);

    // Shows desk 0-3 with its notes; the notes of the desk left are saved
    // first. With `with_undo` the change can be undone. Choosing the desk
    // shown changes nothing.
    void ChangeDesk(int desk, bool with_undo);
    int CurrentDesk() const { return m_current_desk; }
    // Saves the notes of the desk shown, which is desk 0-3, into its folder
    // "spaceN" of the working folder, made when missing; true when written
    // (and when there is no working folder).
    bool SaveDeskNotes(int desk);
    // The desk surface shows desk 0-3.
    void ShowDesk(int desk);
    // Opens the desks overview over the client area; a desk chosen there is
    // shown, with an undo record.
    void ShowDesks();
    // Folds the pad away, or brings it back when it is folded or folding.
    void ToggleShowingPad();
    // Shows the notes around the pad page or makes the pad fill the window;
    // the pad comes back if it was folded away. With `store_preference`
    // "full_page" remembers whether the pad now fills the window.
    void ToggleShowingNotes(bool store_preference);
    // Before a note or photo is added: the notes are shown, and a pad that
    // fills the window goes back onto its page as Toggle Showing Notes puts it.
    void ShowNotes();

    // File commands. The forms taking a path do the work without asking
    // for a file.
    // Shows another working folder that is already open.
    bool SwitchToFolder(const std::string& folder);
    // Opens a project file (".itx") or a text file (".txt") as a project of
    // its own; any other file is refused with a message.
    bool OpenProjectFile(const std::string& path);
    void ImportProjectFile();
    bool ImportProjectFileFrom(const std::string& path);
    bool SaveExportedProjectFile(bool always_ask);
    bool SaveExportedProjectFileTo(const std::string& path);
    bool SaveNotebook(bool save_as);
    bool SaveNotebookTo(const std::string& path);
    void OpenNotebook(bool ask, const std::string& path);
    // Opens a notebook file named on the command line.
    void ToldToOpenNoteBook(const std::string& path);
    const std::string& NotebookFile() const { return m_notebook_file; }
    const std::string& CurrentFileName() const { return m_current_file_name; }

    bool IsCommandAvailable(int command) const;
    bool NotesShown() const { return m_notes_shown; }
    ProjectsView* GetProjectsView() const { return m_projects_view; }
    const std::string& ProjectFile() const { return m_project_file; }
    std::string ProjectFolder() const { return m_project_folder; }

    PaperInfo* GetPaper() { return m_paper.get(); }

    // IDeskHost (and GetProjectFolder below)
    UndoStack* GetUndoStack() override { return m_undo.get(); }
    void SetNotesShown(bool shown) override { m_notes_shown = shown; }
    void FadeMenuIn() override {}
    void FadeMenuOut() override {}
    void Relayout() override;
    void FocusFrame() override { SetFocus(); }
    void TweetText(const std::string& text) override {}
    void ShowError(const std::string& message) override { ShowRestoreError(message); }

    // IMenuUser
    void MenuCommand(int command) override;
    // ITimerUser: the autosave.
    void TimerFired(int timer_id) override;

    // IProjectWindow
    int AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                  int line_count) override;
    // Save exported project file, always asking for the file (not part of
    // IProjectWindow: the store names the folder to save).
    bool SaveProjectToNewFile();
    bool SaveOpenFolderToNewFile(const std::string& folder) override;
    std::string GetProjectFolder() const override { return m_project_folder; }
    ProjectInfo* CurrentProject() const override { return m_project; }
    void SetCurrentProject(ProjectInfo* project) override { m_project = project; }

    // INotebookRestoreWindow
    void ShowRestoreError(const std::string& message) override;
    void ShowRestoreProgress(std::size_t done, std::size_t total) override;
    void ClearUndo() override;
    void ReleaseProjectLock() override { m_project_lock.Release(); }
    void RetakeProjectLock() override { TakeProjectLock(); }
    void OpenWorkingFolder(const std::string& folder) override;
    void SetNotebookFile(const std::string& path) override { m_notebook_file = path; }
    IProjectWindow* ProjectWindow() override { return this; }

    // How often the quick save looks for what changed.
    static constexpr int kQuickSaveMilliseconds = 2000;

  private:
    MainWindow(const std::string& title, int x, int y, int width, int height, bool);
    void CommonInit();
    void TakeProjectLock();
    void StartNewProjectRecord();
    void BuildMenus();
    // An empty plain-text pad on desk 0 with every desk cleared.
    void ClearPadAndDesks();
    bool SaveProjectRenamed();
    bool PackNotebook();
    // Loads a working folder into the window without saving the one shown.
    bool ShowWorkingFolder(const std::string& folder);
    // Saves the shown project quietly into its working folder; on failure
    // tells the writer so, and what follows from it (`consequence`), and
    // returns false.
    bool SaveWorkingFolder(const std::string& consequence);
    void ReportFailure(const std::string& message);

  protected:
    // A Yes/No message box with No as the default; the toolkit id of the
    // answer.
    virtual int AskYesNo(const std::string& title, const std::string& text);
    // A file dialog; the chosen path, empty when cancelled.
    virtual std::string ChooseFile(const std::string& message, const std::string& wildcard,
                                   bool save, bool in_projects_folder);

  private:
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    // "pad.txt" or "pad.rtf" of the working folder.
    std::string PadFile() const;
    // Collects the failures of the last quick save and reports them.
    void CollectQuickSave();
    void SayUnsaved(const std::vector<std::string>& files);
    // The pad's text, the items of every desk and the paper, for telling
    // whether anything changed.
    std::size_t ProjectFingerprint() const;

    std::unique_ptr<UndoStack> m_undo;
    FolderLock m_project_lock;
    std::string m_project_folder;  // the working folder
    ProjectInfo* m_project = nullptr;
    std::string m_project_file;
    std::string m_current_file_name;
    std::string m_notebook_file;
    std::unique_ptr<PaperInfo> m_paper;
    bool m_pad_is_rich = false;
    int m_current_desk = 0;
    bool m_notes_shown = true;
    bool m_prompt_on_close = false;
    std::unique_ptr<MenuBarBuilder> m_menus;
    std::map<int, const Mood*> m_mood_commands;
    ProjectsView* m_projects_view = nullptr;
    std::unique_ptr<Timer> m_autosave;
    std::unique_ptr<Timer> m_quick_save;
    platform::BackgroundWriter m_background_writes;
    bool m_pad_changed = false;  // since the pad was last handed to a save
    std::chrono::steady_clock::time_point m_pad_changed_at;
    std::string m_desk_written_key;  // working folder and desk that m_desk_written is of
    DeskItems m_desk_written;        // what the shown desk's notes file holds
    DeskItems m_desk_seen;           // the shown desk at the last check
    std::vector<std::string> m_unsaved_files;
    bool m_failed_save_said = false;  // until a save succeeds again
    std::size_t m_project_file_fingerprint = 0;
    ArchiveProgressDialog* m_restore_progress = nullptr;  // while a notebook opens
    PrintSettings m_print_settings;  // kept between Print, Page Setup and Preview
};

/*
 * Moves the main window from one project to another, and writes projects and notebooks out as
 * single files. The window's ProjectSession holds the state these functions share: the working
 * folder and its lock, the project record and the file name a save goes to. SwitchToFolder and
 * OpenProjectFile save the project shown first, check what is coming in while holding its lock,
 * and only then hand folder and lock to the session. Saving runs from memory to disk to archive:
 * an .itx or a notebook is zipped from folders that were just brought up to date.
 */
#include "mainwin/file_commands.h"

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "mainwin/archive_progress_dialog.h"
#include "mainwin/error_box.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/names.h"
#include "projects/notebook_restore.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

const char kProjectFileWildcard[] =
    "Idea files (*.itx)|*.itx|Text files (*.txt)|*.txt|Any file (*.*)|*.*";

// Writes the project shown to its project file: packed for ".itx", the pad
// alone otherwise.
bool SaveProjectRenamed(MainWindow& window) {
    // A project file packed from a folder that missed the latest changes
    // would pass for a good copy.
    if (!SaveWorkingFolder(window, "the project file was not written")) {
        return false;
    }
    ProjectSession& session = window.Session();
    // The target is the session's file name, not a parameter, so a caller saving under a new name
    // sets it first, as SaveExportedProjectFileTo does.
    const std::string& file = session.FileName();
    // An .itx takes the whole working folder, zipped from what was just saved. Any other name gets
    // only the active pad, written by its view, so notes and project record stay behind in the
    // folder.
    if (platform::HasExtension(file, ".itx")) {
        if (!ZipFolder(session.Folder(), file)) {
            ShowError(&window, "Penwick could not write the project file " + file + ".");
            return false;
        }
        if (session.Project()) {
            session.Project()->project_file = file;
        }
    } else if (!window.GetProjectsView()->ActivePad()->save_file(file)) {
        ShowError(&window, "Penwick could not write " + file + ".");
        return false;
    }
    // Reached only once the file is written: after a failed write the setting stays as it was.
    session.SetPromptOnClose(false);
    return true;
}

// Four saves run in turn, and the first failure returns before ZipFolder is called, so a notebook
// already on disk is not replaced by one that lacks something. The target is
// window.NotebookFile(), which must be set beforehand.
bool PackNotebook(MainWindow& window) {
    // The notebook is packed from the disk: everything held in memory goes
    // there first, or no notebook is written.
    if (!SaveWorkingFolder(window, "the note book was not written")) {
        return false;
    }
    if (!g_store->SavePreferences()) {
        ShowError(&window, "Penwick could not save its preferences into " +
                               g_store->Paths().InData("conf") +
                               ", so the note book was not written.");
        return false;
    }
    if (!g_store->Projects().SaveProjectLists()) {
        ShowError(&window, "Penwick could not save the list of projects into " +
                               g_store->Projects().OpenFilesPath() +
                               ", so the note book was not written.");
        return false;
    }
    if (!g_store->SaveHistory()) {
        ShowError(&window, "Penwick could not save the writing history into " +
                               g_store->Paths().writing_history +
                               ", so the note book was not written.");
        return false;
    }
    // Lives until the function returns, so the callback handed to ZipFolder has its dialog for the
    // whole run.
    ArchiveProgressDialog progress(&window, "Saving note book...");
    if (!ZipFolder(g_store->Paths().data_folder, window.NotebookFile(), progress.Callback())) {
        ShowError(&window,
                  "Penwick could not write the note book file " + window.NotebookFile() + ".");
        return false;
    }
    return true;
}

// Loads the window's working folder, just made the session's, as the
// project shown.
void LoadShownFolder(MainWindow& window) {
    ProjectSession& session = window.Session();
    const std::string& folder = session.Folder();
    // The previous project's file name must not stand while the new folder loads. It is set again
    // below from the loaded record, and stays empty when there is no record.
    session.SetFileName("");
    LoadProject(window);
    // Cleared after the load, because steps recorded against the previous text do not fit the text
    // now shown.
    window.GetUndoStack()->clear();
    const std::string file = session.Project() ? session.Project()->project_file : "";
    session.SetFileName(file);
    session.SetProjectFile(file);
    platform::EnsureFolder(folder + "/space0");
    session.SetPromptOnClose(false);
    window.SetTitleFromProject();
}

// The folder's project is open in another running copy of the program.
void SayHeldElsewhere(MainWindow& window, const std::string& folder) {
    const std::optional<std::string> uuid = g_store->Projects().UuidOfOpenFolder(folder);
    const ProjectInfo* project = uuid ? g_store->Projects().FindProjectByUuid(*uuid) : nullptr;
    // A project with the title Tales is named as "Tales" in quotes; without a record or a title
    // the message begins "The project in" and the folder.
    const std::string name = project && !project->project_title.empty()
                                 ? "\"" + project->project_title + "\""
                                 : "The project in " + folder;
    ShowError(&window,
              name +
                  " is open in another Penwick window. Work on it there, or close it there "
                  "and try again.",
              "Project In Use", wxICON_EXCLAMATION);
}

}  // namespace

void NewProject(MainWindow& window) {
    // Asked before anything is touched, so Cancel leaves pad, desks, undo steps and folder as they
    // are.
    if (AskToSave(window, false) == SaveAnswer::kCancelled) {
        return;
    }
    window.GetUndoStack()->clear();
    ProjectSession& session = window.Session();
    // The new project's folder is locked in place of the old one.
    LockWorkingFolder(window, g_store->NewFileFolder());
    // With an empty folder name the path would become "/space0", at the root of the file system.
    if (!session.Folder().empty()) {
        platform::EnsureFolder(session.Folder() + "/space0");
    }
    session.ClearPadAndDesks();
    session.SetProjectFile("");
    session.SetFileName("");
    session.SetPromptOnClose(false);
    session.ApplyDefaultPaper();
    session.StartNewRecord();
    // Must follow StartNewRecord, since the context goes into the new project's record. It is
    // written to the folder at once instead of waiting for the next save.
    if (session.Project() && g_store->GetPref("context") == "user") {
        session.Project()->contexts.push_back(g_store->GetPref("user_context"));
        session.Project()->SaveProjectInfo(session.Folder());
    }
    session.MarkProjectFileCurrent();
    window.Relayout();
    window.SetTitleFromProject();
    g_store->NotifyPrefsUsers();
}

// The failure is only shown, not returned, so callers carry on either way. A caller that must
// refuse a folder held elsewhere acquires a FolderLock itself and passes it to AdoptFolder, as
// SwitchToFolder does.
void LockWorkingFolder(MainWindow& window, const std::string& folder) {
    if (!window.Session().MoveTo(folder)) {
        ShowError(&window,
                  "Failed to acquire file lock. There might be a conflict with another version "
                  "running. Edits in this window could get lost. Close all windows and try again.",
                  "Error Locking File.", 0);
    }
}

bool LoadProject(MainWindow& window) {
    ProjectSession& session = window.Session();
    // Only kNoPad makes the function return false, and it does so silently. An unreadable pad is
    // reported but still ends in true, so true does not mean the text was read. Damaged notes are
    // checked separately, so one load can show two messages.
    const LoadResult loaded = session.Load();
    if (loaded == LoadResult::kNoPad) {
        return false;
    }
    if (loaded == LoadResult::kPadUnreadable) {
        ShowError(&window, "Penwick could not read " + session.PadFile() +
                               ". The file is left as it is; nothing typed here is saved over it.");
    }
    const std::set<std::string>& damaged = session.DamagedNotes();
    if (!damaged.empty()) {
        ShowError(&window, "Penwick could not read all of " +
                               DescribeFiles({damaged.begin(), damaged.end()}, session.Folder()) +
                               " in " + session.Folder() +
                               ". The desk shows the notes it could read. Before the file is "
                               "saved over, it is kept as it is beside itself, as "
                               "notes.xml_bad.xml.");
    }
    window.Relayout();
    return true;
}

ProjectOpenResult SwitchToFolder(MainWindow& window, const std::string& folder) {
    if (folder.empty() || !platform::FolderExists(folder)) {
        return ProjectOpenResult::kNotFound;
    }
    // The folder already shown counts as opened without being loaded again, so what is typed in
    // the window is not replaced by the copy on disk.
    if (folder == window.Session().Folder()) {
        return ProjectOpenResult::kOpened;
    }
    // Another running copy's folder is never loaded under it: two windows
    // saving into one folder would overwrite each other's work.
    FolderLock incoming;
    if (!incoming.Acquire(folder)) {
        SayHeldElsewhere(window, folder);
        return ProjectOpenResult::kHeldElsewhere;
    }
    std::vector<std::string> unreadable;
    // Looked at while `incoming` holds the lock and before the project shown is saved or asked
    // about, so a refusal leaves the window untouched. A folder without a pad is told by the
    // result alone; a damaged one also gets a message naming its files.
    switch (ProjectSession::Inspect(folder, unreadable)) {
        case FolderState::kNoPad:
            return ProjectOpenResult::kNotFound;
        case FolderState::kDamaged:
            ShowError(&window, "Penwick could not read " + DescribeFiles(unreadable, folder) +
                                   " in " + folder +
                                   ", so that project was not opened. Its files are left as "
                                   "they are.");
            return ProjectOpenResult::kFailed;
        case FolderState::kLoadable:
            break;
    }
    // The typing of the project shown reaches its folder before another
    // folder takes its place.
    if (!SaveWorkingFolder(window, "the other project was not opened")) {
        return ProjectOpenResult::kFailed;
    }
    if (AskAboutChanges(window, false) == SaveAnswer::kCancelled) {
        return ProjectOpenResult::kCancelled;
    }
    // The lock moves into the session together with the folder. Releasing it here and acquiring it
    // again would give another running copy a gap in which to take the folder after it was
    // checked.
    window.Session().AdoptFolder(folder, std::move(incoming));
    LoadShownFolder(window);
    return ProjectOpenResult::kOpened;
}

// Unlike SwitchToFolder this goes on when the lock is held elsewhere, because LockWorkingFolder
// only reports that. False means the name was empty, the folder is gone or it has no pad; only the
// title is refreshed then.
bool ShowWorkingFolder(MainWindow& window, const std::string& folder) {
    // A folder without a pad is no project: the window stays as it is.
    const bool switched = !folder.empty() && platform::FolderExists(folder) && HoldsPadFile(folder);
    if (switched) {
        LockWorkingFolder(window, folder);
        LoadShownFolder(window);
    } else {
        window.SetTitleFromProject();
    }
    return switched;
}

ProjectOpenResult OpenProjectFile(MainWindow& window, const std::string& path, bool ask) {
    if (path.empty() || !platform::FileExists(path)) {
        return ProjectOpenResult::kNotFound;
    }
    // Decides between the two ways below: an .itx is unpacked into the new folder, while a .txt is
    // read into the plain pad and gets a new record.
    bool itx = platform::HasExtension(path, ".itx");
    if (!itx && !platform::HasExtension(path, ".txt")) {
        // Anything else would leave the window on an empty new folder while
        // the pad still shows the previous text.
        window.AskWriter(
            "Penwick opens project files (.itx) and text files (.txt) only. Could not open " + path,
            {"Okay"}, 4);
        return ProjectOpenResult::kFailed;
    }
    if (!SaveWorkingFolder(window, "the file was not opened")) {
        return ProjectOpenResult::kFailed;
    }
    if (ask && AskAboutChanges(window, false) == SaveAnswer::kCancelled) {
        return ProjectOpenResult::kCancelled;
    }
    // Made only after the save and the question, so that a Cancel leaves no unused folder behind.
    // From here on, a path that gives up has to delete the folder again.
    std::string new_folder = g_store->NewFileFolder();
    if (new_folder.empty()) {
        ShowError(&window, "Penwick could not make a working folder for " + path + ".");
        return ProjectOpenResult::kFailed;
    }
    ProjectSession& session = window.Session();
    if (itx) {
        ArchiveProgressDialog progress(&window, "Opening project file...");
        UnpackedProject unpacked = UnpackProjectFile(path, new_folder, progress.Callback());
        // What was unpacked is looked at before the project shown goes.
        std::vector<std::string> unreadable;
        // An archive that did not unpack cleanly and one that did but holds no loadable project
        // end the same way: one message, the new folder deleted, and the session still on its old
        // folder.
        if (!unpacked.unzip.Clean() ||
            ProjectSession::Inspect(new_folder, unreadable) != FolderState::kLoadable) {
            window.AskWriter("Sorry, could not open " + path, {"Okay"}, 4);
            platform::DeleteFolderTree(new_folder);
            window.SetTitleFromProject();
            window.Relayout();
            return ProjectOpenResult::kFailed;
        }
        // The last check is passed, so the undo steps go only when the text they belong to goes
        // too.
        window.GetUndoStack()->clear();
        // The lock that came with the unpacked project is moved along, so the folder changes hands
        // without being unlocked in between.
        session.AdoptFolder(new_folder, std::move(unpacked.lock));
        session.SetProjectFile(path);
        LoadProject(window);
    } else {
        // The text is read before anything in the window changes: a file
        // that cannot be read leaves the window as it was. Only the plain
        // pad, the one a text file goes into, may take it early.
        FolderLock incoming;
        page_view* plain = window.GetProjectsView()->PlainPad();
        // The order matters: the text file is read only when the new folder's lock was obtained,
        // so a lock failure leaves the plain pad untouched.
        if (!incoming.Acquire(new_folder) || !plain->load_file(path)) {
            window.AskWriter("Sorry, could not open " + path, {"Okay"}, 4);
            platform::DeleteFolderTree(new_folder);
            window.SetTitleFromProject();
            return ProjectOpenResult::kFailed;
        }
        // Held here because the pads are cleared below, after the session has taken the new
        // folder; set_text then puts it back.
        wxString text = plain->control()->GetValue();
        window.GetUndoStack()->clear();
        session.AdoptFolder(new_folder, std::move(incoming));
        session.ClearPadAndDesks();
        plain->set_text(text);
        session.SetProjectFile(path);
        // The text becomes a project of its own, not a second folder of the
        // project shown before.
        session.StartNewRecord();
    }
    session.SetFileName(path);
    // The record names the file just opened, whatever path an unpacked record brought along.
    if (session.Project()) {
        session.Project()->project_file = path;
    }
    platform::EnsureFolder(new_folder + "/space0");
    session.SetPromptOnClose(false);
    session.MarkProjectFileCurrent();
    // The file is open either way; the writer learns it is not on disk.
    SaveWorkingFolder(window, "it is kept only in this window until a save succeeds");
    window.SetTitleFromProject();
    window.Relayout();
    return ProjectOpenResult::kOpened;
}

// Asks before the file dialog. ImportProjectFileFrom then calls OpenProjectFile with `ask` left
// false, so the writer does not get the same question twice.
void ImportProjectFile(MainWindow& window) {
    // The question concerns the project file only: the working folder keeps
    // the latest typing whatever the answer.
    if (AskToSave(window, true) == SaveAnswer::kCancelled) {
        return;
    }
    std::string path =
        window.ChooseFile("Choose a file to open", kProjectFileWildcard, false, true);
    if (!path.empty()) {
        ImportProjectFileFrom(window, path);
    }
}

// The tests run from the plainest refusal to the real work. "book.itx" is imported after the save
// question, "book.pwkb" goes on to ToldToOpenNoteBook, and an existing "book.txt" is refused here,
// although OpenProjectFile itself takes text files.
void OpenGivenFile(MainWindow& window, const std::string& path) {
    LogMessage("Opening the file given: " + path);
    // Smaller lines than other warnings: the whole path must show.
    const int lines = 7;
    if (platform::FolderExists(path)) {
        window.AskWriter("Penwick could not open " + path + ": it is a folder, not a file.",
                         {"Okay"}, lines);
        return;
    }
    if (!platform::FileExists(path)) {
        window.AskWriter("Penwick could not find the file " + path + ".", {"Okay"}, lines);
        return;
    }
    if (platform::HasExtension(path, ".itx")) {
        if (AskToSave(window, true) != SaveAnswer::kCancelled) {
            ImportProjectFileFrom(window, path);
        }
        return;
    }
    // The restore refuses such a file too, but only after asking whether to
    // save the note book first.
    if (!platform::HasExtension(path, ".pwkb")) {
        window.ShowRestoreError("Not a Penwick note book file.");
        return;
    }
    ToldToOpenNoteBook(window, path);
}

bool ImportProjectFileFrom(MainWindow& window, const std::string& path) {
    // Must be read before the opening, which changes the session's folder.
    const std::string old_folder = window.Session().Folder();
    if (OpenProjectFile(window, path) != ProjectOpenResult::kOpened) {
        return false;
    }
    // With this preference on, an imported .itx takes the place of the old working folder, which
    // is deleted and dropped from the open ones. The folder comparison keeps the folder now in use
    // from being deleted. An imported text file leaves the old folder alone.
    if (platform::HasExtension(path, ".itx") && g_store->GetBoolPref("always_warn_on_close") &&
        old_folder != window.Session().Folder()) {
        platform::DeleteFolderTree(old_folder);
        g_store->Projects().UnregisterOpenFolder(old_folder);
    }
    return true;
}

// Saving comes before the dialog, so a folder that cannot be written is reported before a name is
// asked for. An empty path from the dialog counts as not saved.
bool SaveExportedProjectFile(MainWindow& window, bool always_ask) {
    if (!SaveWorkingFolder(window, "the project file was not written")) {
        return false;
    }
    if (!always_ask && !window.Session().FileName().empty()) {
        return SaveProjectRenamed(window);
    }
    std::string path = window.ChooseFile("Save File As...", kProjectFileWildcard, true, true);
    return !path.empty() && SaveExportedProjectFileTo(window, path);
}

bool SaveExportedProjectFileTo(MainWindow& window, const std::string& chosen) {
    std::string path = chosen;
    // The dialog also offers any file: "story.txt" is kept, while "story.md" becomes
    // "story.md.itx".
    if (!platform::HasExtension(path, ".itx") && !platform::HasExtension(path, ".txt")) {
        path += ".itx";
    }
    ProjectSession& session = window.Session();
    const std::string previous = session.FileName();
    // SaveProjectRenamed reads its target from the session, so the new name goes in first. The
    // previous one is put back on failure, or later saves would go to a file that was never
    // written.
    session.SetFileName(path);
    if (!SaveProjectRenamed(window)) {
        session.SetFileName(previous);
        return false;
    }
    // SaveProjectRenamed records the file only for an .itx; here a .txt is recorded as well, and
    // the record is written to the folder.
    if (session.Project()) {
        session.Project()->project_file = path;
        session.Project()->SaveProjectInfo(session.Folder());
    }
    session.SetProjectFile(platform::FileNameOf(path));
    window.SetTitleFromProject();
    return true;
}

bool SaveOpenFolderToNewFile(MainWindow& window, const std::string& folder) {
    // The project shown may hold typing that is not on disk yet, so it takes the usual route,
    // which saves first.
    if (folder == window.Session().Folder()) {
        return SaveExportedProjectFile(window, true);
    }
    // A folder the window left: it was saved then, and is written as it is
    // on disk.
    std::string path = window.ChooseFile("Save File As...", kProjectFileWildcard, true, true);
    if (path.empty()) {
        return false;
    }
    if (!platform::HasExtension(path, ".itx") && !platform::HasExtension(path, ".txt")) {
        path += ".itx";
    }
    bool written = false;
    // Only a pad stored as pad.txt can be copied out as text. Without that file the choice of .txt
    // is refused and nothing is written.
    if (platform::HasExtension(path, ".itx")) {
        written = ZipFolder(folder, path);
    } else if (platform::FileExists(folder + "/pad.txt")) {
        written = platform::CopyFileChunked(folder + "/pad.txt", path);
    } else {
        ShowError(&window, "This project holds formatted text: save it as a project file (.itx).");
        return false;
    }
    if (!written) {
        ShowError(&window, "Penwick could not write the project file " + path + ".");
    }
    return written;
}

bool SaveNotebook(MainWindow& window, bool save_as) {
    // Without a known notebook file a plain Save falls through to the dialog, just as Save As
    // does.
    if (!save_as && !window.NotebookFile().empty()) {
        return PackNotebook(window);
    }
    std::string path =
        window.ChooseFile("Save Backup As...", "Penwick Backup files (*.pwkb)|*.pwkb", true, true);
    return !path.empty() && SaveNotebookTo(window, path);
}

bool SaveNotebookTo(MainWindow& window, const std::string& chosen) {
    // PackNotebook takes its target from the window, so the name is set before the call. "backup"
    // becomes "backup.pwkb"; a name that already has the extension is kept.
    window.SetNotebookFile(platform::HasExtension(chosen, ".pwkb") ? chosen : chosen + ".pwkb");
    return PackNotebook(window);
}

void OpenNotebook(MainWindow& window, bool ask, const std::string& path) {
    // Only a plain Yes goes on; closing the box counts as a refusal. Callers that have put their
    // own question pass false.
    if (ask &&
        window.AskYesNo("Warning",
                        "Importing a note book will replace all the projects held by Penwick. "
                        "Make sure you have them backed up.\r\nDo You want to Continue?") !=
            YesNoAnswer::kYes) {
        return;
    }
    std::string notebook = path;
    if (notebook.empty()) {
        notebook = window.ChooseFile("Choose a Penwick note book file",
                                     "Backup files (*.pwkb)|*.pwkb", false, false);
    }
    if (notebook.empty() || !SaveWorkingFolder(window, "the note book was not opened")) {
        return;
    }
    // What was written today stays on disk should the restore fail; the
    // note book's own history is shown once it is in place.
    g_store->SaveHistory();
    ArchiveProgressDialog progress(&window, "Opening note book...");
    // The window holds a bare pointer to this local dialog, so it must be reset to nullptr after
    // the restore, before the dialog is destroyed.
    window.SetRestoreProgress(&progress);
    NotebookRestore restore(NotebookFolders::From(g_store->Paths()), g_store->Projects(), *g_store,
                            window);
    restore.Restore(notebook);
    window.SetRestoreProgress(nullptr);
    // Runs whatever came of the restore, whose outcome is not looked at here, so that the history
    // in memory matches the file now on disk.
    g_store->LoadHistory();
    g_store->NotifyPrefsUsers();
}

void ToldToOpenNoteBook(MainWindow& window, const std::string& path) {
    LogMessage("ToldToOpenNoteBook.");
    LogMessage(path);
    // Three cases follow: another notebook was used last, this same one was, or none is known.
    // Each puts a question of its own before anything is replaced.
    std::string last = g_store->GetPref("notebookfile");
    if (!last.empty()) {
        LogMessage("Last note book file was " + last);
        // Compared as text, so "n.pwkb" and "./n.pwkb" count as different files and lead to the
        // general warning.
        if (last != path) {
            OpenNotebook(window, true, path);
            return;
        }
        LogMessage("Notebook file is the same as saved to.");
        if (window.AskYesNo(
                "Discard edits and replace the current note book?",
                "This is the same file you last saved your current note book to.\n\n"
                "Do you want to discard all your unsaved edits and use the file you clicked "
                "on instead?") == YesNoAnswer::kYes) {
            LogMessage("User said Yes to discard edits.");
            OpenNotebook(window, false, path);
        } else {
            LogMessage("User did not say yes to discard edits so ignore new file.");
        }
        return;
    }
    LogMessage("No last known notebook file.");
    // Only a plain No skips saving; a box closed otherwise saves first.
    if (window.AskYesNo("Save the current note book?",
                        "Do you want to save the current note book?\n\n"
                        "If you do not save the note book all data in it will be lost.") ==
        YesNoAnswer::kNo) {
        LogMessage("User doesn't want to open a new note book.");
        // Here and below `ask` is false, since the question above was the confirmation. When the
        // save fails or its dialog gives no name, neither branch runs and the current notebook
        // stays.
        OpenNotebook(window, false, path);
    } else if (SaveNotebook(window, true)) {
        OpenNotebook(window, false, path);
    }
}

// The main window's file commands: project files (".itx", or a plain
// ".txt" standing in for one), notebooks (".pwkb", the whole data folder)
// and switching between the open working folders.
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <memory>
#include <utility>

#include "desk/main_back.h"
#include "mainwin/archive_progress_dialog.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

const char kProjectFileWildcard[] =
    "Idea files (*.itx)|*.itx|Text files (*.txt)|*.txt|Any file (*.*)|*.*";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string MainWindow::ChooseFile(const std::string& message, const std::string& wildcard,
                                   bool save, bool in_projects_folder) {
    long style = save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    wxString folder =
        in_projects_folder ? wxString::FromUTF8(g_store->Paths().projects_folder) : wxString();
    wxFileDialog dialog(this, wxString::FromUTF8(message), folder, wxEmptyString,
                        wxString::FromUTF8(wildcard), style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK) {
        return {};
    }
    return dialog.GetPath().utf8_string();
}

void MainWindow::ReportFailure(const std::string& message) {
    wxMessageBox(wxString::FromUTF8(message), "Error", wxOK | wxICON_ERROR, this);
}

int MainWindow::AskYesNo(const std::string& title, const std::string& text) {
    wxMessageDialog box(this, wxString::FromUTF8(text), wxString::FromUTF8(title),
                        wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    return box.ShowModal();
}

bool MainWindow::SwitchToFolder(const std::string& folder) {
    // The typing of the project shown reaches its folder before another
    // folder takes its place.
    if (!SaveWorkingFolder("the other project was not opened")) {
        return false;
    }
    return ShowWorkingFolder(folder);
}

void MainWindow::OpenWorkingFolder(const std::string& folder) {
    // The data folder has been replaced: the folder shown before is gone,
    // and saving it now would write into the new data.
    ShowWorkingFolder(folder);
}

bool MainWindow::ShowWorkingFolder(const std::string& folder) {
    std::string old_folder = m_project_folder;
    bool switched = false;
    if (!folder.empty() && platform::FolderExists(folder)) {
        m_project_folder = folder;
        std::string old_file_name = m_current_file_name;
        m_current_file_name.clear();
        if (LoadProject()) {
            m_undo->clear();
            m_current_file_name = m_project ? m_project->project_file : std::string();
            m_project_file = m_current_file_name;
            TakeProjectLock();
            platform::EnsureFolder(m_project_folder + "/space0");
            m_prompt_on_close = false;
            switched = true;
        } else {
            m_current_file_name = old_file_name;
            m_project_folder = old_folder;
        }
    }
    SetTitleFromProject();
    return switched;
}

bool MainWindow::OpenProjectFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    bool itx = EndsWith(path, ".itx");
    if (!itx && !EndsWith(path, ".txt")) {
        // Anything else would leave the window on an empty new folder while
        // the pad still shows the previous text.
        AskWriter(
            "Penwick opens project files (.itx) and text files (.txt) only. Could not open " + path,
            {"Okay"}, 4);
        return false;
    }
    if (!SaveWorkingFolder("the file was not opened")) {
        return false;
    }
    std::string new_folder = g_store->NewFileFolder();
    if (new_folder.empty()) {
        ReportFailure("Penwick could not make a working folder for " + path + ".");
        return false;
    }
    bool opened = false;
    if (itx) {
        ArchiveProgressDialog progress(this, "Opening project file...");
        UnpackedProject unpacked = UnpackProjectFile(path, new_folder, progress.Callback());
        if (unpacked.unzip.Clean() && HoldsPadFile(new_folder)) {
            m_undo->clear();
            m_project_lock = std::move(unpacked.lock);
            m_project_folder = new_folder;
            m_project_file = path;
            LoadProject();
            opened = true;
        } else {
            AskWriter("Sorry, could not open " + path, {"Okay"}, 4);
            platform::DeleteFolderTree(new_folder);
        }
    } else {
        // The text is read before anything in the window changes: a file
        // that cannot be read leaves the window as it was. Only the plain
        // pad, the one a text file goes into, may take it early.
        FolderLock incoming;
        page_view* plain = m_projects_view->PlainPad();
        if (!incoming.Acquire(new_folder) || !plain->load_file(path)) {
            AskWriter("Sorry, could not open " + path, {"Okay"}, 4);
            platform::DeleteFolderTree(new_folder);
            SetTitleFromProject();
            return false;
        }
        wxString text = plain->control()->GetValue();
        m_undo->clear();
        m_project_lock = std::move(incoming);
        m_project_folder = new_folder;
        ClearPadAndDesks();
        plain->set_text(text);
        m_project_file = path;
        // The text becomes a project of its own, not a second folder of the
        // project shown before.
        StartNewProjectRecord();
        opened = true;
    }
    if (opened) {
        m_current_file_name = path;
        if (m_project) {
            m_project->project_file = path;
        }
        platform::EnsureFolder(m_project_folder + "/space0");
        m_prompt_on_close = false;
        MarkProjectFileCurrent();
        // The file is open either way; the writer learns it is not on disk.
        SaveWorkingFolder("it is kept only in this window until a save succeeds");
    }
    SetTitleFromProject();
    Relayout();
    return opened;
}

void MainWindow::ImportProjectFile() {
    // The question concerns the project file only: the working folder keeps
    // the latest typing whatever the answer.
    if (AskToSave(true) == 2) {
        return;
    }
    std::string path = ChooseFile("Choose a file to open", kProjectFileWildcard, false, true);
    if (!path.empty()) {
        ImportProjectFileFrom(path);
    }
}

bool MainWindow::ImportProjectFileFrom(const std::string& path) {
    std::string old_folder = m_project_folder;
    if (!OpenProjectFile(path)) {
        return false;
    }
    if (EndsWith(path, ".itx") && g_store->GetBoolPref("always_warn_on_close") &&
        old_folder != m_project_folder) {
        platform::DeleteFolderTree(old_folder);
        g_store->Projects().UnregisterOpenFolder(old_folder);
    }
    return true;
}

bool MainWindow::SaveProjectRenamed() {
    // A project file packed from a folder that missed the latest changes
    // would pass for a good copy.
    if (!SaveWorkingFolder("the project file was not written")) {
        return false;
    }
    if (EndsWith(m_current_file_name, ".itx")) {
        if (!ZipFolder(m_project_folder, m_current_file_name)) {
            ReportFailure("Penwick could not write the project file " + m_current_file_name + ".");
            return false;
        }
        if (m_project) {
            m_project->project_file = m_current_file_name;
        }
    } else if (!m_projects_view->ActivePad()->save_file(m_current_file_name)) {
        ReportFailure("Penwick could not write " + m_current_file_name + ".");
        return false;
    }
    m_prompt_on_close = false;
    return true;
}

bool MainWindow::SaveExportedProjectFile(bool always_ask) {
    if (!SaveWorkingFolder("the project file was not written")) {
        return false;
    }
    if (!always_ask && !m_current_file_name.empty()) {
        return SaveProjectRenamed();
    }
    std::string path = ChooseFile("Save File As...", kProjectFileWildcard, true, true);
    return !path.empty() && SaveExportedProjectFileTo(path);
}

bool MainWindow::SaveExportedProjectFileTo(const std::string& chosen) {
    std::string path = chosen;
    if (!EndsWith(path, ".itx") && !EndsWith(path, ".txt")) {
        path += ".itx";
    }
    std::string previous = m_current_file_name;
    m_current_file_name = path;
    if (!SaveProjectRenamed()) {
        m_current_file_name = previous;
        return false;
    }
    if (m_project) {
        m_project->project_file = path;
        m_project->SaveProjectInfo(m_project_folder);
    }
    m_project_file = platform::FileNameOf(path);
    SetTitleFromProject();
    return true;
}

bool MainWindow::SaveOpenFolderToNewFile(const std::string& folder) {
    if (folder == m_project_folder) {
        return SaveProjectToNewFile();
    }
    // A folder the window left: it was saved then, and is written as it is
    // on disk.
    std::string path = ChooseFile("Save File As...", kProjectFileWildcard, true, true);
    if (path.empty()) {
        return false;
    }
    if (!EndsWith(path, ".itx") && !EndsWith(path, ".txt")) {
        path += ".itx";
    }
    bool written = false;
    if (EndsWith(path, ".itx")) {
        written = ZipFolder(folder, path);
    } else if (platform::FileExists(folder + "/pad.txt")) {
        written = platform::CopyFileChunked(folder + "/pad.txt", path);
    } else {
        ReportFailure("This project holds formatted text: save it as a project file (.itx).");
        return false;
    }
    if (!written) {
        ReportFailure("Penwick could not write the project file " + path + ".");
    }
    return written;
}

bool MainWindow::PackNotebook() {
    // The notebook is packed from the disk: everything held in memory goes
    // there first, or no notebook is written.
    if (!SaveWorkingFolder("the note book was not written")) {
        return false;
    }
    if (!g_store->SavePreferences()) {
        ReportFailure("Penwick could not save its preferences into " +
                      g_store->Paths().InData("conf") + ", so the note book was not written.");
        return false;
    }
    if (!g_store->Projects().SaveProjectLists()) {
        ReportFailure("Penwick could not save the list of projects into " +
                      g_store->Projects().OpenFilesPath() + ", so the note book was not written.");
        return false;
    }
    ArchiveProgressDialog progress(this, "Saving note book...");
    if (!ZipFolder(g_store->Paths().data_folder, m_notebook_file, progress.Callback())) {
        ReportFailure("Penwick could not write the note book file " + m_notebook_file + ".");
        return false;
    }
    return true;
}

bool MainWindow::SaveNotebook(bool save_as) {
    if (!save_as && !m_notebook_file.empty()) {
        return PackNotebook();
    }
    std::string path =
        ChooseFile("Save Backup As...", "Penwick Backup files (*.pwkb)|*.pwkb", true, true);
    return !path.empty() && SaveNotebookTo(path);
}

bool MainWindow::SaveNotebookTo(const std::string& chosen) {
    m_notebook_file = EndsWith(chosen, ".pwkb") ? chosen : chosen + ".pwkb";
    return PackNotebook();
}

void MainWindow::OpenNotebook(bool ask, const std::string& path) {
    if (ask &&
        AskYesNo("Warning",
                 "Importing a note book will replace all the projects held by Penwick. "
                 "Make sure you have them backed up.\r\nDo You want to Continue?") != wxID_YES) {
        return;
    }
    std::string notebook = path;
    if (notebook.empty()) {
        notebook = ChooseFile("Choose a Penwick note book file", "Backup files (*.pwkb)|*.pwkb",
                              false, false);
    }
    if (notebook.empty() || !SaveWorkingFolder("the note book was not opened")) {
        return;
    }
    ArchiveProgressDialog progress(this, "Opening note book...");
    m_restore_progress = &progress;
    NotebookRestore restore(NotebookFolders::From(g_store->Paths()), g_store->Projects(), *g_store,
                            *this);
    restore.Restore(notebook);
    m_restore_progress = nullptr;
}

void MainWindow::ShowRestoreError(const std::string& message) {
    wxMessageBox(wxString::FromUTF8(message), "Error", wxOK | wxICON_EXCLAMATION, this);
}

void MainWindow::ShowRestoreProgress(std::size_t done, std::size_t total) {
    if (m_restore_progress) {
        m_restore_progress->Update(done, total);
    }
}

void MainWindow::ClearUndo() {
    m_undo->clear();
}

void MainWindow::ToldToOpenNoteBook(const std::string& path) {
    LogMessage("ToldToOpenNoteBook.");
    LogMessage(path);
    std::string last = g_store->GetPref("notebookfile");
    if (!last.empty()) {
        LogMessage("Last note book file was " + last);
        if (last != path) {
            OpenNotebook(true, path);
            return;
        }
        LogMessage("Notebook file is the same as saved to.");
        if (AskYesNo("Discard edits and replace the current note book?",
                     "This is the same file you last saved your current note book to.\n\n"
                     "Do you want to discard all your unsaved edits and use the file you clicked "
                     "on instead?") == wxID_YES) {
            LogMessage("User said Yes to discard edits.");
            OpenNotebook(false, path);
        } else {
            LogMessage("User did not say yes to discard edits so ignore new file.");
        }
        return;
    }
    LogMessage("No last known notebook file.");
    // Only a plain No skips saving; a box closed otherwise saves first.
    if (AskYesNo("Save the current note book?",
                 "Do you want to save the current note book?\n\n"
                 "If you do not save the note book all data in it will be lost.") == wxID_NO) {
        LogMessage("User doesn't want to open a new note book.");
        OpenNotebook(false, path);
    } else if (SaveNotebook(true)) {
        OpenNotebook(false, path);
    }
}

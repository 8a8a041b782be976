// The main window's saving: the project into its working folder (also on
// the autosave timer and a few seconds after the writer pauses), failed
// saves said in words, the save question about the project file, and
// closing.
#include <wx/event.h>

#include <functional>

#include "desk/main_back.h"
#include "desk/notes_file.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"
#include "widgets/timer.h"

namespace {

// The quick save looks every two seconds for what changed; the pad is
// written once the writer has not typed for as long, the notes once they
// stayed the same between two looks.
const std::chrono::milliseconds kTypingPause(MainWindow::kQuickSaveMilliseconds);
// Lines of the warning box for the save questions: fewer make the font so
// large that the question is cut off.
const int kSaveQuestionLines = 5;

// "pad.txt, space1/notes.xml" from the paths of files: those in the working
// folder are named from it.
std::string DescribeFiles(const std::vector<std::string>& files, const std::string& folder) {
    std::string text;
    for (const std::string& file : files) {
        std::string name = file.compare(0, folder.size() + 1, folder + "/") == 0
                               ? file.substr(folder.size() + 1)
                               : file;
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

}  // namespace

std::string MainWindow::PadFile() const {
    return m_project_folder + (m_pad_is_rich ? "/pad.rtf" : "/pad.txt");
}

void MainWindow::SetTitleFromProject() {
    std::string title = m_project ? m_project->project_title : std::string();
    SetTitle(wxString::FromUTF8("Penwick - " + title + " : " + m_project_file));
    if (m_project) {
        g_store->SetPref("selected_project", m_project->uuid);
    }
}

bool MainWindow::SaveProject() {
    m_unsaved_files.clear();
    if (m_project_folder.empty()) {
        return true;
    }
    // A quick save under way writes some of the same files: it lands first.
    m_background_writes.Wait();
    // Every desk that holds notes, or held some: an item moved to a desk
    // that is not shown lives only in memory until it is written.
    for (int desk = 0; desk < kDeskCount; ++desk) {
        if (desk == m_current_desk || !m_projects_view->Desk()->DeskList(desk).empty() ||
            platform::FolderExists(DeskFolder(m_project_folder, desk))) {
            if (!SaveDeskNotes(desk)) {
                m_unsaved_files.push_back(NotesFilePath(DeskFolder(m_project_folder, desk)));
            }
        }
    }
    const std::string pad_file = PadFile();
    m_pad_changed = false;
    if (!m_projects_view->ActivePad()->save_file(pad_file)) {
        m_unsaved_files.push_back(pad_file);
    }
    if (!m_paper->write_paper(m_project_folder + "/paper.xml")) {
        m_unsaved_files.push_back(m_project_folder + "/paper.xml");
    }
    if (m_project && !m_project->SaveProjectInfo(m_project_folder)) {
        m_unsaved_files.push_back(m_project_folder + "/pinfo.xml");
    }
    return m_unsaved_files.empty();
}

bool MainWindow::SaveProjectOrSay() {
    if (SaveProject()) {
        m_failed_save_said = false;
        return true;
    }
    SayUnsaved(m_unsaved_files);
    return false;
}

bool MainWindow::SaveWorkingFolder(const std::string& consequence) {
    if (SaveProject()) {
        m_failed_save_said = false;
        return true;
    }
    LogMessage("Could not save " + DescribeFiles(m_unsaved_files, m_project_folder));
    ReportFailure("Penwick could not save " + DescribeFiles(m_unsaved_files, m_project_folder) +
                  " in " + m_project_folder + ", so " + consequence + ".");
    return false;
}

void MainWindow::SayUnsaved(const std::vector<std::string>& files) {
    LogMessage("Could not save " + DescribeFiles(files, m_project_folder));
    if (m_failed_save_said) {
        return;  // said already; the next save that works ends the quiet
    }
    m_failed_save_said = true;
    ReportFailure("Penwick could not save " + DescribeFiles(files, m_project_folder) + " in " +
                  m_project_folder +
                  ". The disk may be full or the folder not writable. Your text is still in the "
                  "window; Penwick tries again at the next save.");
}

void MainWindow::CollectQuickSave() {
    std::vector<std::string> failed = m_background_writes.Wait();
    if (!failed.empty()) {
        SayUnsaved(failed);
    }
}

void MainWindow::QuickSave() {
    if (m_project_folder.empty() || m_background_writes.Busy()) {
        return;
    }
    CollectQuickSave();
    std::vector<platform::BackgroundWriter::File> batch;
    // The pad, once the writer has paused.
    if (m_pad_changed && std::chrono::steady_clock::now() - m_pad_changed_at >= kTypingPause) {
        m_pad_changed = false;
        const std::string pad_file = PadFile();
        std::string bytes;
        if (m_projects_view->ActivePad()->file_bytes(pad_file, bytes)) {
            batch.push_back({pad_file, std::move(bytes)});
        }
    }
    // The shown desk, once it stayed the same between two looks.
    const std::string desk_folder = DeskFolder(m_project_folder, m_current_desk);
    DeskItems items = m_projects_view->Desk()->Records(m_current_desk);
    if (desk_folder != m_desk_written_key) {
        m_desk_written_key = desk_folder;
        m_desk_written = ReadNotesFile(NotesFilePath(desk_folder));
    }
    std::string notes_bytes;
    if (items != m_desk_written && items == m_desk_seen && platform::EnsureFolder(desk_folder) &&
        FormatNotesFile(items, notes_bytes)) {
        batch.push_back({NotesFilePath(desk_folder), std::move(notes_bytes)});
        m_desk_written = items;
    }
    m_desk_seen = std::move(items);
    if (!batch.empty()) {
        m_background_writes.Start(std::move(batch));
    }
}

void MainWindow::OnTextChanged(wxCommandEvent& event) {
    event.Skip();
    if (m_projects_view && event.GetEventObject() == m_projects_view->ActivePad()->control()) {
        m_pad_changed = true;
        m_pad_changed_at = std::chrono::steady_clock::now();
    }
}

std::size_t MainWindow::ProjectFingerprint() const {
    std::string all = m_projects_view->ActivePad()->control()->GetValue().utf8_string();
    for (int desk = 0; desk < kDeskCount; ++desk) {
        std::string notes;
        FormatNotesFile(m_projects_view->Desk()->Records(desk), notes);
        all += '\0' + notes;
    }
    all += '\0' + std::to_string(m_paper->lines) + '\0' + std::to_string(m_paper->visible_lines);
    return std::hash<std::string>()(all);
}

bool MainWindow::ChangedSinceProjectFile() const {
    return ProjectFingerprint() != m_project_file_fingerprint;
}

void MainWindow::MarkProjectFileCurrent() {
    m_project_file_fingerprint = ProjectFingerprint();
}

int MainWindow::AskToSave(bool forced) {
    // Leaving a project whose typing is not on disk would drop it.
    if (!SaveWorkingFolder("the window stays on it")) {
        return 2;
    }
    if (!m_prompt_on_close && !forced) {
        return 0;
    }
    if (!forced && !g_store->GetBoolPref("always_warn_on_close")) {
        return 0;
    }
    if (!ChangedSinceProjectFile()) {
        return 0;
    }
    int answer = AskWriter("Do You Want To Save Your Changed Document?",
                           {"Yes, Save", "No", "Cancel Close"}, kSaveQuestionLines);
    if (answer == 0) {
        return SaveExportedProjectFile(false) ? 0 : 2;
    }
    return answer == 1 ? 1 : 2;
}

void MainWindow::OnClose(wxCloseEvent& event) {
    SaveProject();
    std::vector<std::string> unsaved = m_unsaved_files;
    if (!g_store->SavePreferences()) {
        unsaved.push_back(g_store->Paths().data_folder + "/conf");
    }
    if (!g_store->Projects().SaveProjectLists()) {
        unsaved.push_back(g_store->Paths().data_folder + "/open_files");
    }
    if (!unsaved.empty() && event.CanVeto()) {
        int answer =
            AskWriter("Penwick could not save " + DescribeFiles(unsaved, m_project_folder) +
                          ". If you close now, what was not saved is lost.",
                      {"Close Anyway", "Stay"}, kSaveQuestionLines);
        if (answer != 0) {
            event.Veto();
            return;
        }
    }
    if (m_prompt_on_close && g_store->GetBoolPref("always_warn_on_close") &&
        ChangedSinceProjectFile()) {
        int answer = AskWriter("Do You Want To Save Your Changed Document?",
                               {"Yes, Save", "Don't Save", "Cancel Close"}, kSaveQuestionLines);
        if ((answer != 0 && answer != 1) || (answer == 0 && !SaveExportedProjectFile(false))) {
            if (event.CanVeto()) {
                event.Veto();
                return;
            }
        }
    }
    m_autosave->Stop();
    m_quick_save->Stop();
    Destroy();
    m_project_lock.Release();
}

#include "mainwin/main_window.h"

#include <wx/iconbndl.h>
#include <wx/msgdlg.h>

#include "app/app_store.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "projects/project_info.h"

MainWindow::MainWindow(const std::string& title, int x, int y, int width, int height, bool)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(x, y), wxSize(width, height)) {
    m_notebook_file = g_store->GetPref("notebookfile");
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
}

MainWindow::MainWindow(const std::string& title, const std::string& working_folder, int x, int y,
                       int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    m_project_folder = working_folder;
    m_project_file = g_store->Projects().ProjectFileOfOpenFolder(working_folder).value_or("");
    m_prompt_on_close = true;
    CommonInit();
    LoadProject();
    SetTitleFromProject();
}

MainWindow::MainWindow(const std::string& title, int x, int y, int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    m_project_folder = g_store->NewFileFolder();
    m_prompt_on_close = false;
    CommonInit();
    if (!m_project_folder.empty()) {
        ProjectStore& projects = g_store->Projects();
        auto record = std::make_unique<ProjectInfo>();
        record->LoadProjectInfo(m_project_folder, "", projects);
        m_project = projects.AddProject(this, std::move(record), true);
        if (m_project) {
            projects.RegisterOpenFolder(m_project_folder, *m_project);
            m_project->SaveProjectInfo(m_project_folder);
        }
    } else {
        LogMessage("No working folder could be made for a new project.");
    }
    SetTitleFromProject();
}

MainWindow::~MainWindow() {
    m_project_lock.Release();
}

namespace {

// The program's icon at every size it comes in, for the window manager to
// choose from.
wxIconBundle ProgramIcons() {
    wxIconBundle icons;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        wxBitmap picture = LoadPicture(g_store->Paths().resource_folder + "icons/penwick-" +
                                       std::to_string(size) + ".png");
        if (picture.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(picture);
            icons.AddIcon(icon);
        }
    }
    return icons;
}

}  // namespace

void MainWindow::CommonInit() {
    TakeProjectLock();
    SetIcons(ProgramIcons());
    if (!m_project_folder.empty()) {
        platform::EnsureFolder(m_project_folder + "/space0");
    }
    SetMinSize(wxSize(500, 450));
}

void MainWindow::TakeProjectLock() {
    m_project_lock.Release();
    if (m_project_folder.empty()) {
        return;  // nothing on disk to guard
    }
    if (!m_project_lock.Acquire(m_project_folder)) {
        wxMessageBox(
            "Failed to acquire file lock. There might be a conflict with another version running. "
            "Edits in this window could get lost. Close all windows and try again.",
            "Error Locking File.", wxOK, this);
    }
}

void MainWindow::LoadProject() {
    if (!HoldsPadFile(m_project_folder)) {
        return;
    }
    m_project = g_store->Projects().RecordForWorkingFolder(this, m_project_folder, m_project_file);
}

void MainWindow::SetTitleFromProject() {
    std::string title = m_project ? m_project->project_title : std::string();
    SetTitle(wxString::FromUTF8("Penwick - " + title + " : " + m_project_file));
}

bool MainWindow::SaveProject() {
    if (m_project_folder.empty()) {
        return true;
    }
    return !m_project || m_project->SaveProjectInfo(m_project_folder);
}

void MainWindow::ToldToOpenNoteBook(const std::string& path) {
    wxMessageBox(wxString::FromUTF8("Penwick could not open the notebook file \"" + path + "\"."),
                 "Error", wxOK | wxICON_ERROR, this);
}

int MainWindow::AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                          int line_count) {
    long style = buttons.size() > 2 ? (wxYES_NO | wxCANCEL) : wxYES_NO;
    wxMessageDialog box(this, wxString::FromUTF8(message), "Warning", style | wxICON_WARNING);
    auto label = [&](size_t i) { return wxString::FromUTF8(i < buttons.size() ? buttons[i] : ""); };
    if (buttons.size() > 2) {
        box.SetYesNoCancelLabels(label(0), label(1), label(2));
    } else {
        box.SetYesNoLabels(label(0), label(1));
    }
    switch (box.ShowModal()) {
        case wxID_YES:
            return 0;
        case wxID_NO:
            return 1;
        case wxID_CANCEL:
            return buttons.size() > 2 ? 2 : -1;
        default:
            return -1;
    }
}

bool MainWindow::SaveProjectToNewFile() {
    wxMessageBox("The active project could not be saved to a new project file.", "Error",
                 wxOK | wxICON_ERROR, this);
    return false;
}

void MainWindow::OnClose(wxCloseEvent&) {
    SaveProject();
    m_project_lock.Release();
    Destroy();
}

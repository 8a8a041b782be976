#include "mainwin/main_window.h"

#include <wx/iconbndl.h>
#include <wx/msgdlg.h>

#include <future>
#include <vector>

#include "desk/main_back.h"
#include "desk/poloroid.h"
#include "mainwin/export_commands.h"
#include "mainwin/main_menus.h"
#include "mainwin/menu_bar_builder.h"
#include "mainwin/paper_picker.h"
#include "mainwin/projects_view.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "projects/project_info.h"
#include "store/app_store.h"
#include "store/picture_decode.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/rtf_page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "widgets/about_dialog.h"
#include "widgets/cover_dialog.h"
#include "widgets/timer.h"
#include "widgets/warn_box.h"

namespace {

const int kAutosaveTimerId = 0;
const int kAutosaveMilliseconds = 300000;
const int kQuickSaveTimerId = 1;

// The program's icon at the sizes window managers draw (title bars, task
// switchers), for them to choose from; larger sizes come from the installed
// desktop icon. Every size given travels to the display server as the
// window is shown; the 256-pixel one alone cost about 12 ms of each start.
// Decoded on a worker thread while the window is built.
std::vector<wxImage> DecodeProgramIcons(const std::string& folder) {
    std::vector<wxImage> icons;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        wxImage icon = platform::DecodePicture(folder + "penwick-" + std::to_string(size) + ".png");
        if (icon.IsOk()) {
            icons.push_back(std::move(icon));
        }
    }
    return icons;
}

}  // namespace

MainWindow::MainWindow(const std::string& title, int x, int y, int width, int height, bool)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(x, y), wxSize(width, height)) {
    m_notebook_file = g_store->GetPref("notebookfile");
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_MOVE, &MainWindow::OnMove, this);
    // Text events rise from the pad and the notes to the frame.
    Bind(wxEVT_TEXT, &MainWindow::OnTextChanged, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Relayout();
        event.Skip();
    });
}

MainWindow::MainWindow(const std::string& title, const std::string& working_folder, int x, int y,
                       int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    m_project_folder = working_folder;
    m_project_file = g_store->Projects().ProjectFileOfOpenFolder(working_folder).value_or("");
    m_prompt_on_close = true;
    CommonInit();
    if (!LoadProject()) {
        MarkProjectFileCurrent();  // an empty project, as opened
    }
    SetTitleFromProject();
}

MainWindow::MainWindow(const std::string& title, int x, int y, int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    m_project_folder = g_store->NewFileFolder();
    m_prompt_on_close = false;
    CommonInit();
    if (m_project_folder.empty()) {
        LogMessage("No working folder could be made for a new project.");
    }
    ApplyPaper(g_store->Paths().resource_folder + g_store->GetPref("paper"));
    StartNewProjectRecord();
    MarkProjectFileCurrent();
    SetTitleFromProject();
}

MainWindow::~MainWindow() {
    m_autosave.reset();
    m_quick_save.reset();
    m_background_writes.Wait();
    // Undo records can own desk items with windows of their own: they go
    // while the desk those windows lie on still stands.
    if (m_undo) {
        m_undo->clear();
    }
    // The views reach the undo stack and the paper until they are gone, so
    // they go before either.
    if (m_projects_view) {
        m_projects_view->Destroy();
        m_projects_view = nullptr;
    }
    m_project_lock.Release();
    if (g_store && g_store->GetBoolPref("always_warn_on_close") && !m_project_folder.empty()) {
        platform::DeleteFolderTree(m_project_folder);
    }
    m_menus.reset();
}

void MainWindow::CommonInit() {
    TakeProjectLock();
    m_paper = std::make_unique<PaperInfo>();
    m_paper->read_paper(g_store->Paths().resource_folder + g_store->GetPref("paper"));
    m_undo = std::make_unique<UndoStack>(this);
    m_current_desk = 0;
    auto icons = std::async(std::launch::async, DecodeProgramIcons,
                            g_store->Paths().resource_folder + "icons/");
    if (!m_project_folder.empty()) {
        platform::EnsureFolder(m_project_folder + "/space0");
    }
    m_projects_view = new ProjectsView(this, wxPoint(50, 50), wxSize(500, 500));
    BuildMenus();
    InstallMainAccelerators(this);
    SetMinSize(wxSize(500, 450));
    m_autosave = std::make_unique<Timer>(this, kAutosaveTimerId);
    m_autosave->Start(kAutosaveMilliseconds);
    m_quick_save = std::make_unique<Timer>(this, kQuickSaveTimerId);
    m_quick_save->Start(kQuickSaveMilliseconds);
    // The pad fills the window when the writer left it so.
    if (g_store->GetBoolPref("full_page")) {
        ToggleShowingNotes(false);
    }
    Relayout();
    wxIconBundle bundle;
    for (const wxImage& picture : icons.get()) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(picture));
        bundle.AddIcon(icon);
    }
    SetIcons(bundle);
}

void MainWindow::BuildMenus() {
    std::vector<const Mood*> moods;
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        moods.push_back(mood.get());
    }
    m_menus = std::make_unique<MenuBarBuilder>(this);
    BuildMainMenus(*m_menus, moods, m_mood_commands);
    m_menus->Attach(this);
    // Commands whose windows are not part of the program yet stay visible
    // but cannot be chosen.
    for (const auto& menu : m_menus->Menus()) {
        for (int id : menu->ItemIds()) {
            menu->GetMenu()->Enable(id, IsCommandAvailable(id));
        }
    }
}

bool MainWindow::IsCommandAvailable(int command) const {
    switch (command) {
        case kCmdNew:
        case kCmdUndo:
        case kCmdCut:
        case kCmdCopy:
        case kCmdPaste:
        case kCmdSelectAll:
        case kCmdCleanUpProjects:
        case kCmdManual:
        case kCmdCheckUpdates:
        case kCmdFaq:
        case kCmdFeedback:
        case kCmdAbout:
        case kCmdChangePaper:
        case kCmdOpen:
        case kCmdSave:
        case kCmdSaveAs:
        case kCmdSaveProjectFile:
        case kCmdImportProjectFile:
        case kCmdExportText:
        case kCmdExportTextWithNotes:
        case kCmdExportRtf:
        case kCmdExportRtfWithNotes:
        case kCmdYellowNote:
        case kCmdYellowNote + 1:
        case kCmdYellowNote + 2:
        case kCmdYellowNote + 3:
        case kCmdYellowNote + 4:
        case kCmdOrangeNote:
        case kCmdAddPicture:
        case kCmdPrint:
        case kCmdPageSetup:
        case kCmdPrintPreview:
        case kCmdTogglePad:
        case kCmdToggleNotes:
        case kCmdShowDesks:
        case kCmdDesk1:
        case kCmdDesk1 + 1:
        case kCmdDesk1 + 2:
        case kCmdDesk4:
            return true;
        default:
            return false;
    }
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

void MainWindow::StartNewProjectRecord() {
    if (m_project_folder.empty()) {
        m_project = nullptr;
        return;
    }
    ProjectStore& projects = g_store->Projects();
    auto record = std::make_unique<ProjectInfo>();
    record->LoadProjectInfo(m_project_folder, "", projects);
    m_project = projects.AddProject(this, std::move(record), true);
    if (m_project) {
        projects.RegisterOpenFolder(m_project_folder, *m_project);
        m_project->SaveProjectInfo(m_project_folder);
    }
}

bool MainWindow::LoadProject() {
    bool plain = platform::FileExists(m_project_folder + "/pad.txt");
    if (!plain && !platform::FileExists(m_project_folder + "/pad.rtf")) {
        return false;
    }
    m_pad_is_rich = !plain;
    m_projects_view->SetRichText(m_pad_is_rich);
    base_text_view* pad = m_projects_view->ActivePad();
    pad->set_text("");
    const std::string pad_file = PadFile();
    if (!pad->load_file(pad_file)) {
        // The pad shows nothing of it, and is never saved over it.
        ReportFailure("Penwick could not read " + pad_file +
                      ". The file is left as it is; nothing typed here is saved over it.");
    }
    m_project = g_store->Projects().RecordForWorkingFolder(this, m_project_folder, m_project_file);
    m_current_desk = 0;
    MainBack* desk = m_projects_view->Desk();
    desk->LoadNotes(m_project_folder);
    desk->SetDesk(0);
    if (platform::FileExists(m_project_folder + "/paper.xml")) {
        ApplyPaper(m_project_folder + "/paper.xml");
    } else {
        ApplyPaper(g_store->Paths().resource_folder + g_store->GetPref("paper"));
    }
    MarkProjectFileCurrent();
    Relayout();
    return true;
}

void MainWindow::ApplyPaper(const std::string& paper_file) {
    m_paper->read_paper(paper_file);
    if (!m_project_folder.empty()) {
        m_paper->write_paper(m_project_folder + "/paper.xml");
    }
    page_view* pad = m_projects_view->PlainPad();
    if (m_paper->lines > 0) {
        pad->set_line_count(pad->font_face(), m_paper->lines);
    }
    pad->show_lines(m_paper->visible_lines);
    Relayout();
}

void MainWindow::NewProject() {
    if (AskToSave(false) == 2) {
        return;
    }
    m_undo->clear();
    // The new project's folder is locked in place of the old one.
    m_project_folder = g_store->NewFileFolder();
    TakeProjectLock();
    if (!m_project_folder.empty()) {
        platform::EnsureFolder(m_project_folder + "/space0");
    }
    ClearPadAndDesks();
    m_project_file.clear();
    m_current_file_name.clear();
    m_prompt_on_close = false;
    ApplyPaper(g_store->Paths().resource_folder + g_store->GetPref("paper"));
    StartNewProjectRecord();
    if (m_project && g_store->GetPref("context") == "user") {
        m_project->contexts.push_back(g_store->GetPref("user_context"));
        m_project->SaveProjectInfo(m_project_folder);
    }
    MarkProjectFileCurrent();
    SetTitleFromProject();
    g_store->NotifyPrefsUsers();
}

void MainWindow::ClearPadAndDesks() {
    m_pad_is_rich = false;
    m_current_desk = 0;
    m_projects_view->Desk()->ClearDesks();
    m_projects_view->Desk()->SetDesk(0);
    m_projects_view->SetRichText(false);
    m_projects_view->ActivePad()->set_text("");
}

void MainWindow::AddNote(int colour_index) {
    static const char* const kColours[] = {"yellow", "blue", "green", "purple", "pink", "orange"};
    g_store->SetStickyColour(kColours[colour_index]);
    ShowNotes();
    m_projects_view->Desk()->AddNextNote();
    Relayout();
    m_projects_view->Desk()->Refresh(false);
}

void MainWindow::Relayout() {
    if (m_projects_view) {
        m_projects_view->SetSize(GetClientSize());
        m_projects_view->Layout();
    }
    CoverDialog::LayOutCoveringDialogs(this);
}

void MainWindow::MenuCommand(int command) {
    if (!IsCommandAvailable(command)) {
        return;  // its window is not part of the program yet
    }
    MainBack* desk = m_projects_view->Desk();
    // Edit commands act on the note being written in, else on the pad.
    TextEntryWindow* entry = desk->TextTarget();
    if (!entry || std::string(entry->kind_name()) != "Sticky") {
        entry = desk;
    }
    switch (command) {
        case kCmdNew:
            NewProject();
            break;
        case kCmdOpen:
            OpenNotebook(true, "");
            break;
        case kCmdSave:
        case kCmdSaveAs:
            SaveNotebook(command == kCmdSaveAs);
            break;
        case kCmdSaveProjectFile:
            SaveExportedProjectFile(true);
            break;
        case kCmdImportProjectFile:
            ImportProjectFile();
            break;
        case kCmdExportText:
        case kCmdExportTextWithNotes:
            ExportText(*this, command == kCmdExportTextWithNotes);
            break;
        case kCmdExportRtf:
        case kCmdExportRtfWithNotes:
            ExportRtf(*this, command == kCmdExportRtfWithNotes);
            break;
        case kCmdPrint:
            PrintPad(*this, m_print_settings);
            break;
        case kCmdYellowNote:
        case kCmdYellowNote + 1:
        case kCmdYellowNote + 2:
        case kCmdYellowNote + 3:
        case kCmdYellowNote + 4:
        case kCmdOrangeNote:
            AddNote(command - kCmdYellowNote);
            break;
        case kCmdAddPicture:
            ShowNotes();
            desk->AddPictureFromChooser();
            Relayout();
            desk->Refresh(false);
            break;
        case kCmdPageSetup:
            PageSetup(*this, m_print_settings);
            break;
        case kCmdPrintPreview:
            PrintPreview(*this, m_print_settings);
            break;
        case kCmdUndo:
            m_undo->undo();
            break;
        case kCmdCut:
            entry->cut();
            break;
        case kCmdCopy:
            entry->copy();
            break;
        case kCmdPaste:
            entry->paste();
            break;
        case kCmdSelectAll:
            if (entry->target()) {
                entry->target()->control()->SetSelection(-1, -1);
            }
            break;
        case kCmdCleanUpProjects:
            g_store->Projects().ScanProjectFolders(this, false);
            g_store->NotifyPrefsUsers();
            break;
        case kCmdManual:
            g_store->OpenWebPage("/docs", this);
            break;
        case kCmdCheckUpdates:
            g_store->OpenWebPage(std::string("/update.php?version=") + kPenwickVersion, this);
            break;
        case kCmdFaq:
            g_store->OpenWebPage("/faq/", this);
            break;
        case kCmdFeedback:
            g_store->OpenWebPage("/suggestions.php", this);
            break;
        case kCmdTogglePad:
            ToggleShowingPad();
            break;
        case kCmdToggleNotes:
            ToggleShowingNotes(true);
            break;
        case kCmdShowDesks:
            ShowDesks();
            break;
        case kCmdDesk1:
        case kCmdDesk1 + 1:
        case kCmdDesk1 + 2:
        case kCmdDesk4:
            ChangeDesk(command - kCmdDesk1, true);
            break;
        case kCmdChangePaper: {
            PaperPicker picker(this);
            picker.ShowCovering();
            break;
        }
        case kCmdAbout: {
            AboutDialog about;
            about.ShowModal();
            break;
        }
        default:
            break;
    }
}

void MainWindow::TimerFired(int timer_id) {
    if (m_restore_progress) {
        return;  // a note book is replacing the data folder under the window
    }
    if (timer_id == kAutosaveTimerId) {
        SaveProjectOrSay();
    } else if (timer_id == kQuickSaveTimerId) {
        QuickSave();
    }
}

int MainWindow::AskWriter(const std::string& message, const std::vector<std::string>& buttons,
                          int line_count) {
    wxRect area = CoverDialog::ClientAreaOnScreen(this);
    WarnBox* box =
        new WarnBox(this, area.GetPosition(), area.GetSize(), message, buttons, line_count);
    box->ShowCovering();
    int result = box->Result();
    box->Destroy();
    return result;
}

bool MainWindow::SaveProjectToNewFile() {
    return SaveExportedProjectFile(true);
}

void MainWindow::OnMove(wxMoveEvent& event) {
    wxPoint position = GetPosition();
    wxSize size = GetSize();
    g_store->SetIntPref("win_x", position.x);
    g_store->SetIntPref("win_y", position.y);
    if (size.GetWidth() > 100) {
        g_store->SetIntPref("win_width", size.GetWidth());
    }
    if (size.GetHeight() > 100) {
        g_store->SetIntPref("win_height", size.GetHeight());
    }
    event.Skip();
}

#include "mainwin/main_window.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/iconbndl.h>
#include <wx/msgdlg.h>

#include <future>
#include <vector>

#include "desk/main_back.h"
#include "desk/search_win.h"
#include "mainwin/archive_progress_dialog.h"
#include "mainwin/command_table.h"
#include "mainwin/desk_commands.h"
#include "mainwin/error_box.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_menus.h"
#include "mainwin/menu_bar_builder.h"
#include "mainwin/menu_styles.h"
#include "mainwin/menu_win.h"
#include "mainwin/project_session.h"
#include "mainwin/project_switching.h"
#include "mainwin/projects_view.h"
#include "mainwin/save_commands.h"
#include "mainwin/spelling_languages_menu.h"
#include "mainwin/user_moods_menu.h"
#include "mainwin/view_commands.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/web_page.h"
#include "projects_ui/context_win.h"
#include "store/app_store.h"
#include "store/picture_decode.h"
#include "text/base_text_view.h"
#include "text/spell_checking.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "tools/free_write_timer.h"
#include "widgets/cover_dialog.h"
#include "widgets/timer.h"
#include "widgets/warn_box.h"

namespace {

const int kAutosaveTimerId = 0;
const int kAutosaveMilliseconds = 300000;
const int kQuickSaveTimerId = 1;
// The quick save looks for what changed as often as the pause it waits for.
const int kQuickSaveMilliseconds = static_cast<int>(ProjectSession::kTypingPause.count());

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
    Bind(wxEVT_SIZE, &MainWindow::OnSize, this);
    // Text events rise from the pad and the notes to the frame.
    Bind(wxEVT_TEXT, &MainWindow::OnTextChanged, this);
    // A menu dropping down goes over the fade menu.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        HideFadeMenu();
        event.Skip();
    });

    auto icons = std::async(std::launch::async, DecodeProgramIcons,
                            g_store->Paths().resource_folder + "icons/");
    m_undo = std::make_unique<UndoStack>();
    m_projects_view = new ProjectsView(this, wxPoint(50, 50), wxSize(500, 500));
    m_session = std::make_unique<ProjectSession>(*m_projects_view->Desk(), *this);
    m_float_menu = new MenuWin(this, MenuWin::Kind::kFloat);
    m_fade_menu = new MenuWin(this, MenuWin::Kind::kFade);
    RestoreMenuStyle(*this);
    BuildMenus();
    InstallMainAccelerators(this);
    SetMinSize(wxSize(500, 450));
    m_autosave = std::make_unique<Timer>(this, kAutosaveTimerId);
    m_autosave->Start(kAutosaveMilliseconds);
    m_quick_save = std::make_unique<Timer>(this, kQuickSaveTimerId);
    m_quick_save->Start(kQuickSaveMilliseconds);
    // The pad fills the window when the writer left it so.
    if (g_store->GetBoolPref("full_page")) {
        ToggleShowingNotes(*this, false);
    }
    // Hidden until its menu command shows it.
    m_free_write_clock = new FreeWriteTimer(this);
    m_projects_window = new ContextWin(this, *this);
    Relayout();
    // Full screen as the writer left it, once the frame is on the display.
    if (g_store->GetBoolPref("is_full_screen")) {
        CallAfter([this] { SetFullScreen(*this, true, false); });
    }
    wxIconBundle bundle;
    for (const wxImage& picture : icons.get()) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(picture));
        bundle.AddIcon(icon);
    }
    SetIcons(bundle);
}

MainWindow::MainWindow(const std::string& title, const std::string& working_folder, int x, int y,
                       int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    LockWorkingFolder(*this, working_folder);
    m_session->SetProjectFile(
        g_store->Projects().ProjectFileOfOpenFolder(working_folder).value_or(""));
    m_session->SetPromptOnClose(true);
    if (!working_folder.empty()) {
        platform::EnsureFolder(working_folder + "/space0");
    }
    if (!LoadProject(*this)) {
        m_session->MarkProjectFileCurrent();  // an empty project, as opened
    }
    SetTitleFromProject();
    ShowProjectsWindowAtStart();
}

MainWindow::MainWindow(const std::string& title, int x, int y, int width, int height)
    : MainWindow(title, x, y, width, height, true) {
    LockWorkingFolder(*this, g_store->NewFileFolder());
    if (m_session->Folder().empty()) {
        LogMessage("No working folder could be made for a new project.");
    } else {
        platform::EnsureFolder(m_session->Folder() + "/space0");
    }
    m_session->ApplyDefaultPaper();
    m_session->StartNewRecord();
    m_session->MarkProjectFileCurrent();
    Relayout();
    SetTitleFromProject();
    ShowProjectsWindowAtStart();
}

MainWindow::~MainWindow() {
    SpellChecking::Get().SetChangedHandler(nullptr);
    // The Twitter window reaches this window for its notes. One already
    // scheduled for destruction (every frame closed at once) goes by
    // itself, hidden.
    if (m_twitter_window) {
        m_twitter_window->Unbind(wxEVT_DESTROY, &MainWindow::OnTwitterWindowDestroyed, this);
        if (!wxTheApp->IsScheduledForDestruction(m_twitter_window)) {
            delete m_twitter_window;
        }
        m_twitter_window = nullptr;
    }
    // The Projects window asks this window for its project whenever the
    // store changes: it goes before anything it could ask about.
    delete m_projects_window;
    m_projects_window = nullptr;
    // The find window acts on the desk surface and listens to the store.
    delete m_search_win;
    m_search_win = nullptr;
    m_autosave.reset();
    m_quick_save.reset();
    m_session->WaitForWrites();
    // Undo records can own desk items with windows of their own: they go
    // while the desk those windows lie on still stands.
    m_undo->clear();
    // The left menu's panel goes back to its window, which the frame
    // destroys with its other children.
    m_float_menu->Undock();
    // The views reach the undo stack and the paper until they are gone, so
    // they go before either.
    m_projects_view->Destroy();
    m_projects_view = nullptr;
    m_session->ReleaseLock();
    if (g_store && g_store->GetBoolPref("always_warn_on_close") && !m_session->Folder().empty()) {
        platform::DeleteFolderTree(m_session->Folder());
    }
    m_menus.reset();
}

twitter::TwitterWindow& MainWindow::ShowTwitterWindow() {
    if (!m_twitter_window) {
        const StorePaths& paths = g_store->Paths();
        twitter::TwitterSettings settings;
        settings.twitter_folder = paths.extra_folder + "/twitter";
        settings.textures_folder = paths.resource_folder + "textures/";
        settings.api_base = g_store->GetPref("twitter_api");
        settings.account_key = twitter::AccountKey(g_store->GetPref("twitter_key_1"),
                                                   g_store->GetPref("twitter_key_2"));
        m_twitter_window = new twitter::TwitterWindow(*this, settings);
        // Whoever destroys it, this window never reaches it afterwards.
        m_twitter_window->Bind(wxEVT_DESTROY, &MainWindow::OnTwitterWindowDestroyed, this);
    }
    m_twitter_window->Show();
    m_twitter_window->Raise();
    return *m_twitter_window;
}

void MainWindow::OnTwitterWindowDestroyed(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == m_twitter_window) {
        m_twitter_window = nullptr;
    }
    event.Skip();
}

void MainWindow::TweetText(const std::string& text) {
    ShowTwitterWindow().TweetText(text);
}

void MainWindow::MakeNoteOnCurrentDesk(const std::string& text) {
    AddNoteWithText(*this, text);
}

void MainWindow::OpenWebAddress(const std::string& url) {
    platform::OpenWebPage(url, this);
}

void MainWindow::ShowProjectsWindowAtStart() {
    m_projects_window->PrefsChanged();
    if (g_store->GetBoolPref("show_projects_dialog")) {
        m_projects_window->Show();
    }
}

bool MainWindow::ProjectsWindowShown() const {
    return m_projects_window && m_projects_window->IsShown();
}

void MainWindow::ShowProjectsWindow(bool show) {
    if (m_projects_window) {
        m_projects_window->Show(show);
    }
}

void MainWindow::ShowSearchWindow() {
    MainBack& surface = *m_projects_view->Desk();
    surface.SetTextTarget(&surface);
    surface.SetPadHidden(false);
    if (!m_search_win) {
        m_search_win = new SearchWin(this, surface);
    }
    m_search_win->RenderBackground();
    m_search_win->Show();
    Relayout();
}

void MainWindow::BuildMenus() {
    std::vector<std::shared_ptr<const Mood>> moods;
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        moods.push_back(mood);
    }
    m_menus = std::make_unique<MenuBarBuilder>(this);
    m_user_moods_menu = new user_moods_menu(*this);
    m_spelling_menu = new spelling_languages_menu;
    BuildMainMenus(*m_menus, moods, m_mood_commands, m_user_moods_menu, m_spelling_menu);
    EnableMainMenus(*m_menus, m_mood_commands);
    m_menus->Attach(this);
    // Before the pad's text comes in, so that its first check is a sliced one.
    m_spelling_menu->Apply();
    // The notes' drawn forms follow what the editors underline.
    SpellChecking::Get().SetChangedHandler([this] {
        if (m_projects_view) {
            m_projects_view->Desk()->RedrawNoteTexts();
        }
    });
}

void MainWindow::SetTitleFromProject() {
    const ProjectInfo* project = m_session->Project();
    std::string title = project ? project->project_title : std::string();
    SetTitle(wxString::FromUTF8("Penwick - " + title + " : " + m_session->ProjectFile()));
    if (m_projects_window) {
        m_projects_window->SetTitleText(title);
    }
    if (project) {
        g_store->SetPref("selected_project", project->uuid);
    }
}

YesNoAnswer MainWindow::AskYesNo(const std::string& title, const std::string& text) {
    wxMessageDialog box(this, wxString::FromUTF8(text), wxString::FromUTF8(title),
                        wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    switch (box.ShowModal()) {
        case wxID_YES:
            return YesNoAnswer::kYes;
        case wxID_NO:
            return YesNoAnswer::kNo;
        default:
            return YesNoAnswer::kClosed;
    }
}

std::string MainWindow::ChooseFile(const std::string& message, const std::string& wildcard,
                                   bool save, bool in_projects_folder) {
    // An open dialog previews the picture files among what it lists.
    long style = save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT)
                      : (wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_PREVIEW);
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

void MainWindow::Relayout() {
    if (m_projects_view) {
        m_projects_view->SetSize(GetClientSize());
        m_projects_view->Layout();
    }
    CoverDialog::LayOutCoveringDialogs(this);
}

void MainWindow::FadeMenuIn() {
    m_fade_menu->FadeIn();
}

void MainWindow::FadeMenuOut() {
    m_fade_menu->FadeOut();
}

void MainWindow::HideFadeMenu() {
    m_fade_menu->HideMenu();
}

void MainWindow::ChangeFontInStandardDialog(bool notes, bool override_face) {
    ::ChangeFont(*this, notes, override_face, true);
}

void MainWindow::RebuildMenus() {
    m_float_menu->Rebuild();
    m_fade_menu->Rebuild();
}

void MainWindow::SetPadHideScroll(bool hide) {
    m_projects_view->Desk()->SetHideScroll(hide);
}

bool MainWindow::LeftMenuShown() const {
    return m_float_menu->IsDocked();
}

void MainWindow::ShowLeftMenu(bool show) {
    if (show) {
        m_float_menu->Dock();
    } else {
        m_float_menu->Undock();
    }
}

PaperInfo* MainWindow::GetPaper() {
    return m_session ? &m_session->Paper() : nullptr;
}

wxFont MainWindow::ChooseFont(const wxFont& initial) {
    wxFontData data;
    data.SetInitialFont(initial);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) {
        return wxNullFont;
    }
    return dialog.GetFontData().GetChosenFont();
}

void MainWindow::ShowFrameFullScreen(bool on, bool keep_menu_bar) {
    if (on) {
        m_full_screen_style =
            keep_menu_bar ? (wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR) : wxFULLSCREEN_ALL;
        m_windowed_rect = GetRect();
    }
    // Leaving brings back what entering hid.
    ShowFullScreen(on, m_full_screen_style);
    // Without a window manager the frame stays where it was: it is laid
    // over the display here, and put back when full screen ends.
    if (on) {
        const wxRect display = wxDisplay(this).GetGeometry();
        if (!GetRect().Contains(display)) {
            SetSize(display);
            m_sized_to_display = true;
        }
    } else if (m_sized_to_display) {
        SetSize(m_windowed_rect);
        m_sized_to_display = false;
    }
    Relayout();
}

void MainWindow::MenuCommand(int command) {
    if (command >= kCmdFirstUserMood && command <= kCmdLastUserMood) {
        m_user_moods_menu->MenuCommand(command);
        return;
    }
    if (command >= kCmdFirstSpellingLanguage && command <= kCmdLastSpellingLanguage) {
        m_spelling_menu->MenuCommand(command);
        return;
    }
    auto mood = m_mood_commands.find(command);
    if (mood != m_mood_commands.end()) {
        ApplyMood(mood->second);
        return;
    }
    RunCommand(*this, command);
    ShowCheckedItems(*m_menus);
}

void MainWindow::ApplyMood(const std::shared_ptr<const Mood>& mood) {
    m_projects_view->Desk()->SetDeskMood(mood);
}

void MainWindow::TimerFired(int timer_id) {
    if (m_restore_progress) {
        return;  // a note book is replacing the data folder under the window
    }
    if (timer_id == kAutosaveTimerId) {
        SaveProjectOrSay(*this);
        g_store->SaveHistory();
    } else if (timer_id == kQuickSaveTimerId) {
        QuickSave(*this);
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

bool MainWindow::SaveOpenFolderToNewFile(const std::string& folder) {
    return ::SaveOpenFolderToNewFile(*this, folder);
}

std::string MainWindow::GetProjectFolder() const {
    return m_session->Folder();
}

ProjectInfo* MainWindow::CurrentProject() const {
    return m_session->Project();
}

void MainWindow::SetCurrentProject(ProjectInfo* project) {
    m_session->SetProject(project);
}

bool MainWindow::SaveProjectQuietly(bool with_project_file) {
    return ::SaveProjectQuietly(*this, with_project_file);
}

SaveChangesAnswer MainWindow::AskToSaveChanges() {
    return AskSaveChanges(*this, "No");
}

void MainWindow::CloseCurrentProject() {
    ::CloseCurrentProject(*this);
}

ProjectOpenResult MainWindow::SwitchToOpenProject(const std::string& folder) {
    return SwitchToFolder(*this, folder);
}

ProjectOpenResult MainWindow::OpenProjectFromFile(const std::string& path) {
    return OpenProjectFile(*this, path, true);
}

void MainWindow::StartNewProject() {
    NewProject(*this);
}

void MainWindow::ShowRestoreError(const std::string& message) {
    ::ShowError(this, message, "Error", wxICON_EXCLAMATION);
}

void MainWindow::ShowRestoreProgress(std::size_t done, std::size_t total) {
    if (m_restore_progress) {
        m_restore_progress->Update(done, total);
    }
}

void MainWindow::ClearUndo() {
    m_undo->clear();
}

void MainWindow::ReleaseProjectLock() {
    m_session->ReleaseLock();
}

void MainWindow::RetakeProjectLock() {
    LockWorkingFolder(*this, m_session->Folder());
}

void MainWindow::OpenWorkingFolder(const std::string& folder) {
    // The data folder has been replaced: the folder shown before is gone,
    // and saving it now would write into the new data.
    ShowWorkingFolder(*this, folder);
}

void MainWindow::OnClose(wxCloseEvent& event) {
    if (!ReadyToClose(*this, event.CanVeto())) {
        event.Veto();
        return;
    }
    m_autosave->Stop();
    m_quick_save->Stop();
    Destroy();
    m_session->ReleaseLock();
}

void MainWindow::OnMove(wxMoveEvent& event) {
    RememberGeometry();
    event.Skip();
}

void MainWindow::OnSize(wxSizeEvent& event) {
    Relayout();
    RememberGeometry();
    event.Skip();
}

void MainWindow::OnTextChanged(wxCommandEvent& event) {
    event.Skip();
    if (m_projects_view && event.GetEventObject() == m_projects_view->ActivePad()->control()) {
        m_session->PadChanged();
    }
}

void MainWindow::RememberGeometry() {
    if (IsFullScreen()) {
        return;  // the display's size is no window's size to start with
    }
    // The frame's place and its size, menu bar included: the size the frame
    // is made with at the next start. A client area of 100 pixels or less
    // is no size to come back at.
    const wxPoint position = GetPosition();
    const wxSize size = GetSize();
    const wxSize client = GetClientSize();
    g_store->SetIntPref("win_x", position.x);
    g_store->SetIntPref("win_y", position.y);
    if (client.GetWidth() > 100) {
        g_store->SetIntPref("win_width", size.GetWidth());
    }
    if (client.GetHeight() > 100) {
        g_store->SetIntPref("win_height", size.GetHeight());
    }
}

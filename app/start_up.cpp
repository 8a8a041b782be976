#include "app/start_up.h"

#include <wx/app.h>
#include <wx/gdicmn.h>

#include "app/window_geometry.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "platform/diagnostic_log.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/user_folders.h"
#include "projects/working_folder_choice.h"
#include "store/app_store.h"

StartUp::StartUp(std::vector<std::string> command_line_files)
    : m_command_line_files(std::move(command_line_files)) {}

void StartUp::PrepareStore() {
    // A notebook restore that was cut off between moving the writer's data
    // aside and putting the new data in place leaves the data only in the
    // swap folder: bring it back before anything else touches the data.
    StorePaths paths_before = MakeStorePaths(platform::GetUserFolders());
    if (!platform::FolderExists(paths_before.data_folder) &&
        platform::FolderExists(paths_before.restore_swap)) {
        platform::RenamePath(paths_before.restore_swap, paths_before.data_folder);
    }
    if (!g_store) {
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
    const StorePaths& paths = g_store->Paths();
    OpenLog(paths.log_file);
    if (!platform::FolderExists(paths.data_folder)) {
        LogMessage("Could not create the data folder " + paths.data_folder);
    }
    platform::DeleteFolderTree(paths.restore_work);
    platform::DeleteFolderTree(paths.restore_swap);
    wxSize screen = wxGetDisplaySize();
    m_screen_width = screen.GetWidth();
    m_screen_height = screen.GetHeight();
    m_main_window = nullptr;
}

MainWindow* StartUp::Open(MainWindow* window) {
    window->Show();
    wxTheApp->SetTopWindow(window);
    if (!m_main_window) {
        m_main_window = window;
    }
    return window;
}

MainWindow* StartUp::ShowMainWindow() {
    LogMessage("ShowMainWindow()");
    WindowGeometry saved{g_store->GetIntPref("win_x"), g_store->GetIntPref("win_y"),
                         g_store->GetIntPref("win_width"), g_store->GetIntPref("win_height")};
    WindowGeometry g = ClampToScreen(saved, m_screen_width, m_screen_height);

    ProjectStore& projects = g_store->Projects();
    std::string selected =
        projects.OpenFolderOfUuid(g_store->GetPref("selected_project")).value_or("");

    // The process lock stays held until the window holds its folder.
    FolderLock process_lock;
    WorkingFolderChoice choice =
        ChooseWorkingFolder(projects, process_lock, selected, !m_command_line_files.empty());
    MainWindow* window = nullptr;
    switch (choice.kind) {
        case WorkingFolderChoice::Kind::SelectedProject:
            window =
                Open(new MainWindow(choice.folder, choice.folder, g.x, g.y, g.width, g.height));
            break;
        case WorkingFolderChoice::Kind::FirstFree:
            window = Open(new MainWindow("", choice.folder, g.x, g.y, g.width, g.height));
            break;
        case WorkingFolderChoice::Kind::NewProject:
            break;
    }
    process_lock.Release();
    if (!window) {
        LogMessage("Opening MainWindow (4 - creating new project file)");
        window = Open(new MainWindow("New Project", g.x, g.y, g.width, g.height));
    }

    LogMessage("Checking count from cmd line.");
    if (!m_command_line_files.empty()) {
        LogMessage("We have command line files to open.");
        OpenGivenFile(*window, m_command_line_files.front());
    }
    return window;
}

void StartUp::SaveAfterLoop() {
    // Each window saved these as it closed and asked when that failed; this
    // is the last try for a loop that ended otherwise, and only the log is
    // left to tell.
    if (!g_store->SavePreferences()) {
        LogMessage("Could not save the preferences at exit.");
    }
    if (!g_store->Projects().SaveProjectLists()) {
        LogMessage("Could not save the list of open projects at exit.");
    }
}

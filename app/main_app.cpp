#include "app/main_app.h"

#include "app/start_up.h"
#include "mainwin/main_window.h"
#include "platform/diagnostic_log.h"
#include "platform/font_aliases.h"
#include "platform/session_end.h"
#include "store/app_store.h"

// The application object is made before the toolkit starts.
MainApp::MainApp(std::vector<std::string> command_line_files)
    : m_command_line_files(std::move(command_line_files)) {
    platform::StartLoadingFontAliases();
}
MainApp::~MainApp() = default;

bool MainApp::OnInit() {
    if (!wxApp::OnInit()) {
        return false;
    }
    platform::LoadFontAliases();
    // The session ending (log-out, shutdown) closes the windows the
    // ordinary way, so the writer's project and preferences are saved.
    platform::WhenSessionEnds([] {
        for (wxWindow* window : wxTopLevelWindows) {
            window->Close(true);
        }
        wxWakeUpIdle();  // closed windows are destroyed when the loop idles
    });
    return true;
}

int MainApp::OnRun() {
    m_start_up = std::make_unique<StartUp>(m_command_line_files);
    m_start_up->PrepareStore();
    m_start_up->ShowMainWindow();
    LogMessage("Running Main Loop");
    int result = RunMainLoop();
    CloseLog();
    return result;
}

int MainApp::RunMainLoop() {
    int result = 1;
    try {
        result = wxApp::OnRun();
    } catch (...) {
        // The loop ended on an error nobody handled; still save what the
        // writer has.
    }
    m_start_up->SaveAfterLoop();
    return result;
}

int MainApp::OnExit() {
    delete g_store;
    g_store = nullptr;
    return wxApp::OnExit();
}

/*
 * Opens and closes a real MainWindow, draining the event queue after each so that pending work is
 * handled before control returns.
 */
#include "bench_main_window.h"

#include "gui_events.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "store/app_store.h"

BenchMainWindow::BenchMainWindow() {
    if (!g_store) {
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
    m_window = new MainWindow("New Project", 0, 0, 1024, 768);
    m_window->Show();
    DrainEvents();
}

BenchMainWindow::~BenchMainWindow() {
    // True tells the close handler that it cannot veto.
    m_window->Close(true);
    DrainEvents();
}

MainBack* BenchMainWindow::Desk() const {
    return m_window->GetProjectsView()->Desk();
}

// Start-up to the first painted window: Penwick's start (store, lists,
// preferences, folder choice, main window with menus and the pad) beside a
// bare frame with a multi-line text control, shown the same way in the same
// run. Each case ends when the toolkit has nothing left to draw.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_store.h"
#include "app/start_up.h"
#include "mainwin/main_window.h"
#include "platform/font_aliases.h"

namespace {

void DrainEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();  // closed windows are deleted when idle
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
}

// A home of its own, so the benchmark never touches a writer's data.
void UseScratchHome() {
    static const std::string home = [] {
        std::string folder =
            (std::filesystem::temp_directory_path() / "penwick-bench-home").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/Documents");
        return folder;
    }();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

void BM_StartBareFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxPoint(50, 100), wxSize(500, 600));
        new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        frame->Show();
        DrainEvents();
        state.PauseTiming();
        frame->Destroy();
        DrainEvents();
        state.ResumeTiming();
    }
}

void BM_StartPenwick(benchmark::State& state) {
    UseScratchHome();
    platform::LoadFontAliases();  // as the program does before its first window
    for (auto _ : state) {
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        DrainEvents();
        state.PauseTiming();
        window->Close(true);
        DrainEvents();
        start_up.SaveAfterLoop();
        delete g_store;
        g_store = nullptr;
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StartBareFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartPenwick)->Unit(benchmark::kMillisecond)->Iterations(10);

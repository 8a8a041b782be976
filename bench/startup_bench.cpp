// Start-up to the first painted window: Penwick's start (store, lists,
// preferences, folder choice, main window with menus and the pad) beside a
// bare frame with a multi-line text control, shown the same way in the same
// run, and the same bare frame carrying Penwick's menu bar, which shows what
// the toolkit itself spends on the menus. Each case ends when the toolkit
// has nothing left to draw.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <map>
#include <memory>
#include <vector>

#include "app/app_store.h"
#include "app/start_up.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/menu_bar_builder.h"
#include "platform/font_aliases.h"
#include "projects/mood.h"
#include "scratch_home.h"
#include "widgets/callback_interfaces.h"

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

// Takes the menu commands and does nothing with them.
class IgnoreCommands : public IMenuUser {
  public:
    void MenuCommand(int) override {}
};

void BM_StartFrameWithMenuBar(benchmark::State& state) {
    IgnoreCommands user;
    const std::vector<Mood> built_in = {{"Blue Sky Ideas", "bluesky.jpg", true},
                                        {"Basic Brown Card", "card.jpg", true},
                                        {"Sharp Green Lime", "lime.jpg", true},
                                        {"Passion Red Roses", "roses.jpg", true},
                                        {"Far Out Space", "space.jpg", true}};
    std::vector<const Mood*> moods;
    for (const Mood& mood : built_in) {
        moods.push_back(&mood);
    }
    for (auto _ : state) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(50, 100), wxSize(500, 600));
        auto builder = std::make_unique<MenuBarBuilder>(&user);
        std::map<int, const Mood*> mood_commands;
        BuildMainMenus(*builder, moods, mood_commands);
        builder->Attach(frame);
        new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        frame->Show();
        DrainEvents();
        state.PauseTiming();
        builder.reset();  // takes its command handler off the frame first
        frame->Destroy();
        DrainEvents();
        state.ResumeTiming();
    }
}

void BM_StartPenwick(benchmark::State& state) {
    UseScratchHome("penwick-bench-home");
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
BENCHMARK(BM_StartFrameWithMenuBar)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartPenwick)->Unit(benchmark::kMillisecond)->Iterations(10);

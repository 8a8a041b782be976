// Switching the main window between two open projects, each with a 1 MB pad
// and 50 notes on each of its four desks: from the call until the window has
// repainted (goal: under 250 ms). Each switch saves the project left into
// its working folder first, then loads the other one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_main_window.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "gui_events.h"
#include "mainwin/desk_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "scratch_home.h"
#include "text/base_text_view.h"

namespace {

constexpr int kNotesPerDesk = 50;
constexpr std::size_t kPadBytes = 1024 * 1024;

// About 1 MB of prose in lines of about 70 characters.
wxString MegabytePad(const std::string& name) {
    const std::string line =
        name + ": the quick brown fox jumps over the lazy dog, again and again.\n";
    std::string text;
    text.reserve(kPadBytes + line.size());
    while (text.size() < kPadBytes) {
        text += line;
    }
    return wxString::FromUTF8(text);
}

// Fills the window's project: the pad, and the notes of every desk.
void FillProject(MainWindow* window, const std::string& name) {
    window->GetProjectsView()->ActivePad()->set_text(MegabytePad(name));
    MainBack* desk = window->GetProjectsView()->Desk();
    for (int shown = kDeskCount - 1; shown >= 0; --shown) {
        ChangeDesk(*window, shown, false);
        for (int i = 0; i < kNotesPerDesk; ++i) {
            const double u = (i % 2 ? 1.2 : -1.2) + (i % 7) * 0.02;
            const double v = -1.0 + 2.0 * i / kNotesPerDesk;
            desk->AddNoteAt(u, v, "yellow")
                ->set_text(wxString::FromUTF8(name + " note " + std::to_string(i) +
                                              "\nwith a second line"));
        }
    }
}

void BM_SwitchBetweenTwoProjects(benchmark::State& state) {
    UseScratchHome("penwick-project-switch-bench");
    auto bench_window = std::make_unique<BenchMainWindow>();
    MainWindow* window = bench_window->Window();
    FillProject(window, "first");
    const std::string first = window->Session().Folder();
    window->StartNewProject();
    FillProject(window, "second");
    const std::string second = window->Session().Folder();
    window->SaveProjectQuietly(false);
    DrainEvents();

    // The toolkit lays out the rest of a long pad in the background once
    // the window is drawn; that is left out of the time, and each switch
    // starts once it is done.
    bool to_first = true;
    for (auto _ : state) {
        if (window->SwitchToOpenProject(to_first ? first : second) != ProjectOpenResult::kOpened) {
            state.SkipWithError("the switch failed");
            break;
        }
        window->Update();
        state.PauseTiming();
        DrainEvents();
        state.ResumeTiming();
        to_first = !to_first;
    }
}

}  // namespace

BENCHMARK(BM_SwitchBetweenTwoProjects)->Unit(benchmark::kMillisecond)->UseRealTime();

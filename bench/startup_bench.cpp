// Start-up to the first painted window: Penwick's start (store, lists,
// preferences, folder choice, main window with menus, desk and pad) beside a
// bare frame with a multi-line text control, started the same way in the
// same run. Each case ends when the toolkit has nothing left to draw.
//
// Two ways of starting are timed:
// - as the writer starts it: a new process for every start, timed from its
//   launch (loading the libraries, starting the toolkit) to the drawn
//   window: bare_frame_child (which links only the toolkit) and
//   penwick_start_child, launched and drawn the same way. This process
//   stays connected to the display meanwhile, as a desktop's panels are:
//   when a program is the display server's only client, the server sets up
//   its OpenGL side again for it (over 100 ms here), which no writer's
//   start meets.
// - window building alone, repeated in this process: the toolkit is already
//   started and warm, so this shows what each program's own windows cost.
//   A third case, the bare frame carrying Penwick's menu bar, shows what the
//   toolkit itself spends on the menus.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_frame.h"
#include "gui_events.h"
#include "mainwin/main_menus.h"
#include "mainwin/menu_bar_builder.h"
#include "penwick_start.h"
#include "projects/mood.h"
#include "scratch_home.h"
#include "widgets/callback_interfaces.h"

extern char** environ;

namespace {

// Launches the program `name`, built beside this benchmark, and returns the
// milliseconds from its launch to its drawn window, or a negative number
// when it never drew one. Returns once the program has ended.
double TimeOneStart(const std::string& name) {
    static const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string program = (folder / name).string();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    const int report_fd = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], report_fd);
    std::string fd_text = std::to_string(report_fd);
    char* argv[] = {program.data(), fd_text.data(), nullptr};

    const auto launched = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char drawn = 0;
    const bool reported = started && read(fds[0], &drawn, 1) == 1;
    const std::chrono::duration<double, std::milli> taken =
        std::chrono::steady_clock::now() - launched;

    close(fds[0]);
    if (started) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return reported ? taken.count() : -1;
}

// Penwick and the bare frame started in turn, so that both meet the machine
// in the same state (timings drift by a fifth between runs here). The time
// is Penwick's; the counters give the bare frame's and the ratio of the
// two.
void BM_ProcessStarts(benchmark::State& state) {
    UseScratchHome("penwick-bench-process-home");  // the children inherit it
    // One start of each before timing: Penwick's very first start makes the
    // project (a writer's usual start reopens it), and both programs' files
    // come into the disk cache.
    TimeOneStart("bare_frame_child");
    TimeOneStart("penwick_start_child");
    double bare_total = 0;
    double penwick_total = 0;
    for (auto _ : state) {
        const double bare = TimeOneStart("bare_frame_child");
        const double penwick = TimeOneStart("penwick_start_child");
        if (bare < 0 || penwick < 0) {
            state.SkipWithError("a program did not draw its window");
            break;
        }
        bare_total += bare;
        penwick_total += penwick;
        state.SetIterationTime(penwick / 1000);
    }
    if (bare_total > 0) {
        state.counters["bare_frame_ms"] = bare_total / static_cast<double>(state.iterations());
        state.counters["penwick_over_bare"] = penwick_total / bare_total;
    }
}

void BM_StartBareFrame(benchmark::State& state) {
    for (auto _ : state) {
        wxFrame* frame = ShowBareFrame();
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
    const std::vector<std::shared_ptr<const Mood>> moods = {
        std::make_shared<Mood>("Blue Sky Ideas", "bluesky.jpg", true),
        std::make_shared<Mood>("Basic Brown Card", "card.jpg", true),
        std::make_shared<Mood>("Sharp Green Lime", "lime.jpg", true),
        std::make_shared<Mood>("Passion Red Roses", "roses.jpg", true),
        std::make_shared<Mood>("Far Out Space", "space.jpg", true)};
    for (auto _ : state) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(50, 100), wxSize(500, 600));
        auto builder = std::make_unique<MenuBarBuilder>(&user);
        MoodCommands mood_commands;
        BuildMainMenus(*builder, moods, mood_commands, new wxMenu);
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
    for (auto _ : state) {
        PenwickStart penwick;
        penwick.Open();
        state.PauseTiming();
        penwick.Close();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ProcessStarts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_StartBareFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartFrameWithMenuBar)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartPenwick)->Unit(benchmark::kMillisecond)->Iterations(10);

// Start-up to the first painted window: Penwick's start (store, lists,
// preferences, folder choice, main window with menus, desk and pad) beside a
// bare frame with a multi-line text control, started the same way in the
// same run. Each case ends when the toolkit has nothing left to draw.
//
// Two ways of starting are timed:
// - as the writer starts it: a new process for every start, timed from its
//   launch (loading the libraries, starting the toolkit) to the drawn
//   window. Both programs run from the same executable, startup_child.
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

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui_events.h"
#include "mainwin/main_menus.h"
#include "mainwin/menu_bar_builder.h"
#include "projects/mood.h"
#include "scratch_home.h"
#include "start_cases.h"
#include "widgets/callback_interfaces.h"

extern char** environ;

namespace {

// One start of startup_child: launched by the constructor, drawn when
// WaitDrawn() returns true.
class ChildStart {
  public:
    explicit ChildStart(const char* program) {
        static const std::string child =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_child")
                .string();
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
        std::string fd_text = std::to_string(kReportFd);
        char* argv[] = {const_cast<char*>(child.c_str()), const_cast<char*>(program),
                        fd_text.data(), nullptr};
        if (posix_spawn(&m_pid, child.c_str(), &actions, nullptr, argv, environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_read_fd = fds[0];
    }

    ~ChildStart() { WaitClosed(); }

    // Waits until the program has closed its window and ended.
    void WaitClosed() {
        if (m_read_fd >= 0) {
            close(m_read_fd);
            m_read_fd = -1;
        }
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

    bool WaitDrawn() {
        char drawn = 0;
        return m_pid > 0 && read(m_read_fd, &drawn, 1) == 1;
    }

  private:
    static constexpr int kReportFd = 3;
    pid_t m_pid = -1;
    int m_read_fd = -1;
};

void BM_ProcessStart(benchmark::State& state, const char* program) {
    UseScratchHome("penwick-bench-process-home");  // the children inherit it
    // One start before timing: Penwick's very first start makes the project
    // (a writer's usual start reopens it), and both programs' files come
    // into the disk cache.
    ChildStart(program).WaitDrawn();
    for (auto _ : state) {
        ChildStart child(program);
        if (!child.WaitDrawn()) {
            state.SkipWithError("the program did not draw its window");
            break;
        }
        state.PauseTiming();
        child.WaitClosed();
        state.ResumeTiming();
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
    for (auto _ : state) {
        PenwickStart penwick;
        penwick.Open();
        state.PauseTiming();
        penwick.Close();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ProcessStart, bare_frame, "bare")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ProcessStart, penwick, "penwick")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK(BM_StartBareFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartFrameWithMenuBar)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartPenwick)->Unit(benchmark::kMillisecond)->Iterations(10);

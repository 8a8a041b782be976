// Moods in a real main window. Choosing a built-in mood until the desk has
// repainted with it (goal: under 50 ms). Adding a 6000 x 4000 photo as a
// user mood, from the picture's files to the desk showing it: the longest
// stretch the window's thread went without handling events (goal: none
// above 100 ms, so the window never looks frozen). Making the mood's files
// alone, with how much more memory the process held at most meanwhile (goal:
// about one decoded copy, 72 MB), and the same job on the window's thread
// beside it for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "bench_main_window.h"
#include "desk/main_back.h"
#include "gui_events.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/user_moods_menu.h"
#include "moods/new_user_mood_dialog.h"
#include "platform/file_system.h"
#include "scratch_home.h"
#include "store/app_store.h"
#include "store/user_mood_files.h"
#include "widgets/busy_work.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

std::string Folder() {
    return UseScratchHome("penwick-mood-bench");
}
std::string MoodsFolder() {
    return Folder() + "/user_moods";
}

// A photo-like picture: smooth colour with grain, so that it compresses as
// a camera's picture does (a few MB), made once.
std::string LargePhoto() {
    const std::string path = Folder() + "/photo.jpg";
    if (platform::FileExists(path)) {
        return path;
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) {
        wxInitAllImageHandlers();
    }
    wxImage photo(kWidth, kHeight);
    unsigned char* pixel = photo.GetData();
    std::mt19937 random(11);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int grain = static_cast<int>(random() % 24);
            *pixel++ = static_cast<unsigned char>(x * 200 / kWidth + grain);
            *pixel++ = static_cast<unsigned char>(y * 200 / kHeight + grain);
            *pixel++ = static_cast<unsigned char>(120 + grain);
        }
    }
    photo.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_JPEG);
    platform::EnsureFolder(MoodsFolder());
    return path;
}

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Ticks every millisecond on the window's thread while it lives: the
// longest time between two ticks is the longest the thread was kept from
// its events, and each tick samples the memory the process holds.
class LoopWatch {
  public:
    LoopWatch() : m_last(Clock::now()), m_base_memory(ResidentBytes()) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(1);
    }
    // Ends the watch, counting the stretch up to now.
    void Stop() {
        Tick();
        m_timer.Stop();
    }
    double LongestGapMs() const { return m_longest.count() / 1000.0; }
    double ExtraMemoryMb() const { return (m_peak_memory - m_base_memory) / 1e6; }

  private:
    void Tick() {
        const Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest,
                             std::chrono::duration_cast<std::chrono::microseconds>(now - m_last));
        m_last = now;
        m_peak_memory = std::max(m_peak_memory, ResidentBytes());
    }

    wxTimer m_timer;
    Clock::time_point m_last;
    std::chrono::microseconds m_longest{0};
    long m_base_memory;
    long m_peak_memory = 0;
};

// `samples_memory`: the job leaves the thread free to sample the memory
// while it runs; otherwise only its ends are seen, and no figure is given.
template <class Make>
void MeasureMoodMaking(benchmark::State& state, Make make, bool samples_memory) {
    const std::string photo = LargePhoto();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "mood", wxPoint(0, 0), wxSize(400, 300));
    frame->Show();
    DrainEvents();
    double longest_gap = 0;
    double extra_memory = 0;
    for (auto _ : state) {
        LoopWatch watch;
        const UserMoodFiles made = make(photo);
        watch.Stop();
        if (made.result != UserMoodFilesResult::kMade) {
            state.SkipWithError("the mood's files were not made");
            break;
        }
        longest_gap = std::max(longest_gap, watch.LongestGapMs());
        extra_memory = std::max(extra_memory, watch.ExtraMemoryMb());
        state.PauseTiming();
        platform::DeleteFolderTree(MoodsFolder() + "/mood_0");
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest_gap;
    if (samples_memory) {
        state.counters["extra_memory_MB"] = extra_memory;
    }
    frame->Destroy();
    DrainEvents();
}

// As the program does it: on a worker while the window waits.
void BM_MakeUserMood6000x4000(benchmark::State& state) {
    MeasureMoodMaking(
        state,
        [](const std::string& photo) {
            return RunWhileBusy([&photo] { return MakeUserMoodFiles(photo, MoodsFolder()); });
        },
        true);
}

// For comparison: the same on the window's thread, which freezes it.
void BM_MakeUserMood6000x4000OnTheWindowThread(benchmark::State& state) {
    MeasureMoodMaking(
        state, [](const std::string& photo) { return MakeUserMoodFiles(photo, MoodsFolder()); },
        false);
}

// Lets the chosen mood's picture finish decoding, then paints the desk.
void WaitUntilPainted(const BenchMainWindow& window) {
    while (g_store->MoodPicturePending()) {
        wxTheApp->Yield(true);
    }
    window.Desk()->Refresh(false);
    window.Desk()->Update();
}

void BM_ChooseBuiltInMoodUntilPainted(benchmark::State& state) {
    UseScratchHome("penwick-mood-bench");
    BenchMainWindow window;
    int next = 0;
    for (auto _ : state) {
        window.Window()->MenuCommand(kCmdFirstMood + next);
        WaitUntilPainted(window);
        next = (next + 1) % static_cast<int>(g_store->BuiltInMoods().size());
    }
}

// The whole of "Add...": the files made, the name given (the naming dialog
// is answered as soon as it shows), the list saved and the picture decoded
// and painted on the desk.
void BM_AddUserMood6000x4000(benchmark::State& state) {
    const std::string photo = LargePhoto();
    BenchMainWindow window;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<NewUserMoodDialog*>(top); dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_OK);
            }
        }
    });
    answer.Start(20);
    double longest_gap = 0;
    for (auto _ : state) {
        LoopWatch watch;
        if (!window.Window()->UserMoodsMenu()->AddUserMood(photo, false)) {
            state.SkipWithError("the mood was not added");
            break;
        }
        WaitUntilPainted(window);
        watch.Stop();
        longest_gap = std::max(longest_gap, watch.LongestGapMs());
        state.PauseTiming();
        g_store->RemoveUserMood(g_store->UserMoods().back().get());
        window.Window()->MenuCommand(kCmdFirstMood);
        WaitUntilPainted(window);
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest_gap;
}

}  // namespace

BENCHMARK(BM_ChooseBuiltInMoodUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AddUserMood6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MakeUserMood6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MakeUserMood6000x4000OnTheWindowThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

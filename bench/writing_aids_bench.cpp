// The writing aids (the word count under the pad, and the spelling check
// when it is built in) against both off, in a main window with a 1 MB pad:
// typing single characters, each handled to the end and the work it
// schedules included (the copy of the text a tenth of a second after a
// change, and the count on the worker thread, waited for at the end), and
// opening the project's working folder until the count is shown (goals: a
// keystroke at most 1.2 times its cost with both off, opening at most
// 300 ms more). The preferences "spell_check" and "word_count" are set in
// the scratch home's conf before the window is made.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>

#include "bench_main_window.h"
#include "desk/main_back.h"
#include "desk/word_count_label.h"
#include "gui_events.h"
#include "mainwin/file_commands.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "scratch_home.h"
#include "store/app_store.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "text/word_count.h"

namespace {

constexpr std::size_t kPadBytes = 1024 * 1024;

// About 1 MB of prose in lines of about 70 characters.
wxString MegabytePad() {
    const std::string line =
        "The quick brown fox jumps over the lazy dog, again and again, well-known.\n";
    std::string text;
    text.reserve(kPadBytes + line.size());
    while (text.size() < kPadBytes) {
        text += line;
    }
    return wxString::FromUTF8(text);
}

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// A main window with a 1 MB pad, the aids on or off.
std::unique_ptr<BenchMainWindow> PadWindow(bool aids) {
    UseScratchHome("penwick-writing-aids-bench");
    if (!g_store) {
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
    g_store->SetBoolPref("spell_check", aids);
    g_store->SetBoolPref("word_count", aids);
    g_store->SetIntPref("daily_goal", aids ? 1000 : 0);
    auto window = std::make_unique<BenchMainWindow>();
    window->Window()->GetProjectsView()->ActivePad()->set_text(MegabytePad());
    window->Window()->SaveProjectQuietly(false);
    DrainEvents();
    return window;
}

// Waits until the count asked for last has come back.
void WaitForCount(WordCountLabel* label) {
    while (label->Counting()) {
        DrainEvents();
    }
}

// The count alone, on the worker's side: 1 MB of prose.
void BM_CountWords_Megabyte(benchmark::State& state) {
    const std::string text = MegabytePad().utf8_string();
    std::size_t words = 0;
    for (auto _ : state) {
        words = CountWords(text);
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void TypeIntoMegabytePad(benchmark::State& state, bool aids) {
    auto bench_window = PadWindow(aids);
    MainWindow* window = bench_window->Window();
    WordCountLabel* label = bench_window->Desk()->WordCount();
    WaitForCount(label);
    text_panel* pad = window->GetProjectsView()->ActivePad()->control();
    long at = pad->GetLastPosition() / 2;
    pad->SetFocus();
    const double thread_start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process_start = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        pad->replace_range(at, at, "a");
        ++at;
        DrainEvents();
    }
    // The count the last keystrokes asked for is part of their work.
    WaitForCount(label);
    const double keystrokes = static_cast<double>(state.iterations());
    state.counters["ui_cpu_us"] =
        (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread_start) * 1e6 / keystrokes;
    state.counters["all_cpu_us"] =
        (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_start) * 1e6 / keystrokes;
    state.counters["counted_words"] = static_cast<double>(label->Words());
    state.SetItemsProcessed(state.iterations());
}

void BM_Type_AidsOff(benchmark::State& state) {
    TypeIntoMegabytePad(state, false);
}
void BM_Type_AidsOn(benchmark::State& state) {
    TypeIntoMegabytePad(state, true);
}

// Opening the working folder of a project with a 1 MB pad until the window
// is drawn, and with the count on until the count is shown.
void OpenMegabytePad(benchmark::State& state, bool aids) {
    auto bench_window = PadWindow(aids);
    MainWindow* window = bench_window->Window();
    WordCountLabel* label = bench_window->Desk()->WordCount();
    const std::string folder = window->Session().Folder();
    WaitForCount(label);
    for (auto _ : state) {
        if (!ShowWorkingFolder(*window, folder)) {
            state.SkipWithError("the folder did not open");
            break;
        }
        window->Update();
        DrainEvents();
        WaitForCount(label);
    }
    state.counters["counted_words"] = static_cast<double>(label->Words());
}

void BM_Open_AidsOff(benchmark::State& state) {
    OpenMegabytePad(state, false);
}
void BM_Open_AidsOn(benchmark::State& state) {
    OpenMegabytePad(state, true);
}

}  // namespace

BENCHMARK(BM_CountWords_Megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Type_AidsOff)->Unit(benchmark::kMicrosecond)->Iterations(1000)->UseRealTime();
BENCHMARK(BM_Type_AidsOn)->Unit(benchmark::kMicrosecond)->Iterations(1000)->UseRealTime();
BENCHMARK(BM_Open_AidsOff)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_Open_AidsOn)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

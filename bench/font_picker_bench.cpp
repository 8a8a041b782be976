// The covering font picker over a real main window: opening it until it
// has painted (goal: under 150 ms, and under 30 MB of extra memory), and
// its list scrolled a row at a time through the whole list (goal: under
// 16 ms a step), with the installed faces and with 5,000 made-up
// face names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_main_window.h"
#include "gui_events.h"
#include "mainwin/main_window.h"
#include "platform/font_faces.h"
#include "scratch_home.h"
#include "tools/font_box.h"
#include "tools/font_picker.h"
#include "tools/font_picker_host.h"
#include "tools/font_picker_panel.h"

namespace {

// The memory the process holds now, in MB.
double ResidentMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

// The picker only lists and scrolls here; what it would put on the window
// is left out.
class IdleHost : public IFontPickerHost {
  public:
    void SetPadFace(const std::string&) override {}
    void SetNotesFace(const std::string&) override {}
    int PadViewHeight() const override { return 600; }
    void ShowLines(int) override {}
};

// The installed faces (range 0) or 5,000 made-up names (range 1).
std::vector<std::string> BenchFaces(int which) {
    if (which == 0) {
        return platform::InstalledTrueTypeFaces();
    }
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        names.push_back("Synthetic Face " + std::to_string(10000 + i));
    }
    return names;
}

class PickerWindow {
  public:
    PickerWindow() {
        UseScratchHome("penwick-font-picker-bench");
        m_window = std::make_unique<BenchMainWindow>();
    }
    // Makes the picker over the client area, set up on the middle face, and
    // shows it until it has painted.
    FontPicker* Open(const std::vector<std::string>& faces) const {
        auto* picker = new FontPicker(m_window->Window(), std::make_unique<IdleHost>(),
                                      CoverDialog::ClientAreaOnScreen(m_window->Window()), faces);
        picker->Panel()->SetUp(faces[faces.size() / 2], 20, false, false);
        picker->Show();
        picker->Update();
        DrainEvents();
        return picker;
    }

  private:
    std::unique_ptr<BenchMainWindow> m_window;
};

void BM_OpenFontPicker(benchmark::State& state) {
    PickerWindow window;
    const std::vector<std::string> faces = BenchFaces(static_cast<int>(state.range(0)));
    double extra_mb = 0;
    for (auto _ : state) {
        const double before = ResidentMemoryMb();
        FontPicker* picker = window.Open(faces);
        state.PauseTiming();
        extra_mb = std::max(extra_mb, ResidentMemoryMb() - before);
        picker->Destroy();
        DrainEvents();
        state.ResumeTiming();
    }
    state.counters["faces"] = static_cast<double>(faces.size());
    state.counters["extra_memory_MB"] = extra_mb;
}

// The list scrolled from the top to the end a row at a time, each step
// repainted: the time per step on average and at worst.
void BM_ScrollFontListThrough(benchmark::State& state) {
    PickerWindow window;
    const std::vector<std::string> faces = BenchFaces(static_cast<int>(state.range(0)));
    FontPicker* picker = window.Open(faces);
    FontBox* box = picker->Panel()->List();
    double slowest_ms = 0;
    int steps = 0;
    for (auto _ : state) {
        box->ScrollTo(0);
        DrainEvents();
        while (box->ScrollOffset() < box->MaxScrollOffset()) {
            const auto start = std::chrono::steady_clock::now();
            box->ScrollTo(box->ScrollOffset() + FontBox::kRowHeight);
            box->Update();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest_ms = std::max(slowest_ms, took.count());
            ++steps;
        }
    }
    state.counters["faces"] = static_cast<double>(faces.size());
    state.counters["steps"] = steps;
    state.counters["step_ms"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_step_ms"] = slowest_ms;
    state.counters["cached_rows"] = static_cast<double>(box->CachedRows());
    picker->Destroy();
    DrainEvents();
}

}  // namespace

BENCHMARK(BM_OpenFontPicker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollFontListThrough)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The view state in a real main window whose desks hold 200 items each:
// one zoom step, and one change of desk, each from the command until the
// window has repainted (goal: under 50 ms each), and the program's peak
// memory once the window is zoomed to 800 % (goal: under 300 MB).
#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench_main_window.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "gui_events.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "scratch_home.h"
#include "store/app_store.h"

namespace {

constexpr int kItems = 200;

// The most memory the process has held, in MB.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

// A 1024 x 768 main window on a fresh store in the scratch home, with 200
// notes and photos around the pad on desks 1 and 2.
class ViewWindow {
  public:
    ViewWindow() {
        const std::string home = UseScratchHome("penwick-view-bench");
        m_window = std::make_unique<BenchMainWindow>();

        const std::string picture = home + "/sample.png";
        wxImage sample(300, 200);
        sample.SetRGB(wxRect(0, 0, 300, 200), 90, 140, 200);
        sample.SaveFile(picture, wxBITMAP_TYPE_PNG);
        static const char* const kColours[] = {"yellow", "blue", "green",
                                               "purple", "pink", "orange"};
        for (int desk : {1, 0}) {
            Window()->MenuCommand(kCmdDesk1 + desk);
            std::mt19937 random(7 + desk);
            std::uniform_real_distribution<double> margin(1.0, 1.5);
            std::uniform_real_distribution<double> height(-1.0, 1.0);
            for (int i = 0; i < kItems; ++i) {
                const double u = (i % 2 ? 1 : -1) * margin(random);
                if (i % 5 == 4) {
                    Desk()
                        ->AddPhotoAt(u, height(random))
                        ->OpenPicture(picture, false, PhotoStyle::kNormal);
                } else {
                    Desk()
                        ->AddNoteAt(u, height(random), kColours[i % 6])
                        ->set_text(wxString::Format("Note %d\nwith a second line", i));
                }
            }
        }
        Window()->Relayout();
        DrainEvents();
    }
    MainWindow* Window() const { return m_window->Window(); }
    MainBack* Desk() const { return m_window->Desk(); }

    // Runs the command and lets the window repaint what it changed.
    void Command(int command) const {
        Window()->MenuCommand(command);
        Desk()->Update();
        DrainEvents();
    }

  private:
    std::unique_ptr<BenchMainWindow> m_window;
};

// Zoom In and Zoom Out in turn, each one step.
void BM_ZoomStep200Items(benchmark::State& state) {
    ViewWindow window;
    window.Command(kCmdStandardZoom);
    bool in = true;
    for (auto _ : state) {
        window.Command(in ? kCmdZoomIn : kCmdZoomOut);
        in = !in;
    }
}

// Desk 1 and Desk 2 in turn; each change writes the notes of the desk left.
void BM_DeskChange200Items(benchmark::State& state) {
    ViewWindow window;
    int next = 1;
    for (auto _ : state) {
        window.Command(kCmdDesk1 + next);
        next = 1 - next;
    }
}

// The window zoomed to 800 %, scrolled through from the top left to the
// bottom right so that every part of the desk has been painted.
void BM_PeakMemoryAt800Percent(benchmark::State& state) {
    ViewWindow window;
    for (auto _ : state) {
        window.Command(kCmdStandardZoom);
        for (int step = 0; step < 4; ++step) {
            window.Command(kCmdZoomIn);  // 1.2 ^ 12 is past 800 %: it stops there
            window.Command(kCmdZoomIn);
            window.Command(kCmdZoomIn);
        }
        wxScrolledWindow* area = window.Window()->GetProjectsView()->Area();
        area->Scroll(area->GetVirtualSize().GetWidth(), area->GetVirtualSize().GetHeight());
        DrainEvents();
    }
    state.counters["scale"] = g_store->GetDoublePref("scale");
    state.counters["peak_memory_MB"] = PeakMemoryMb();
}

}  // namespace

BENCHMARK(BM_ZoomStep200Items)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeskChange200Items)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeakMemoryAt800Percent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Find and replace in the pad view: "Replace All" of 10,000 occurrences in
// a 1 MB pad beside setting the same pad's whole text once, and "Next" from
// the start to a word at the end of a 5 MB pad, with and without case.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <string>

#include "text/page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "text/view_search.h"

namespace {

void Pump() {
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
}

// 10,000 lines of 104 bytes with one "fox" each: about 1 MB.
wxString TextWithFoxes() {
    const std::string line =
        "The writer kept a fox on the desk, a small clay one, and looked at it whenever a "
        "sentence would not end.\n";
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += line;
    }
    return wxString::FromUTF8(text);
}

// About 5 MB of prose with "needle" at its very end.
wxString TextWithNeedleAtTheEnd() {
    const std::string paragraph =
        "It was the kind of evening that asks for a pot of tea and a long chapter; "
        "Mara cleared the desk, pinned the plan beside the page and began to write.\n";
    std::string text;
    while (text.size() < 5 * 1024 * 1024) {
        text += paragraph;
    }
    return wxString::FromUTF8(text + "needle");
}

// A shown frame with a pad view.
struct Pad {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(700, 800));
    UndoStack undo;
    page_view* view = new page_view(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 700), &undo, true);

    Pad() {
        view->set_font_face("DejaVu Sans");
        view->set_geometry(0, 0, 600, 700);
        frame->Show();
        Pump();
    }
    ~Pad() {
        frame->Destroy();
        Pump();
    }
};

void BM_SetWholeText_1MB(benchmark::State& state) {
    Pad pad;
    const wxString text = TextWithFoxes();
    for (auto _ : state) {
        pad.view->set_text(text);
        Pump();
    }
}

void BM_ReplaceAll_10000Hits_1MB(benchmark::State& state) {
    Pad pad;
    const wxString text = TextWithFoxes();
    for (auto _ : state) {
        state.PauseTiming();
        pad.view->set_text(text);
        Pump();
        state.ResumeTiming();
        long count = ReplaceAllIn(*pad.view, "fox", "cat", false);
        Pump();
        if (count != 10000) {
            state.SkipWithError("not every occurrence replaced");
        }
    }
}

void BM_FindNext_ToTheEnd_5MB(benchmark::State& state) {
    const bool ignore_case = state.range(0) != 0;
    Pad pad;
    pad.view->set_text(TextWithNeedleAtTheEnd());
    Pump();
    for (auto _ : state) {
        pad.view->set_insertion_point(0);
        if (!FindNextIn(*pad.view, ignore_case ? "NEEDLE" : "needle", ignore_case)) {
            state.SkipWithError("not found");
        }
        Pump();
    }
}

}  // namespace

BENCHMARK(BM_SetWholeText_1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReplaceAll_10000Hits_1MB)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FindNext_ToTheEnd_5MB)
    ->ArgName("ignore_case")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

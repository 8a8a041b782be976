// The pad view against a bare text control doing the same work in the same
// run: loading a 5 MB text file, and typing single characters into a 1 MB
// pad with every listener attached. Compare each pair's times.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "text/page_view.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"

namespace {

std::string Prose(size_t bytes) {
    const std::string paragraph =
        "It was the kind of evening that asks for a pot of tea and a long chapter; "
        "Mara cleared the desk, pinned the plan beside the page and began to write.\n";
    std::string text;
    while (text.size() < bytes) {
        text += paragraph;
    }
    text.resize(bytes);
    return text;
}

void Pump() {
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending()) {
        wxTheApp->Dispatch();
    }
}

// A shown frame with a pad view, its listeners registered as the desk
// registers them, or with a bare multi-line control.
struct Pad : i_event_callback {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(700, 800));
    UndoStack undo;
    page_view* view = nullptr;
    wxTextCtrl* bare = nullptr;
    int told = 0;

    explicit Pad(bool with_view) {
        if (with_view) {
            view = new page_view(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 700), &undo, false);
            view->set_font_face("DejaVu Sans");
            view->set_geometry(0, 0, 600, 700);
            view->set_hide_scroll(true);
            view->overflow_listeners().add(this, 1);
            view->fits_listeners().add(this, 2);
            view->own_listeners().add(this, 3);
            for (TextEvent kind :
                 {TextEvent::key_typed, TextEvent::updated, TextEvent::focus_lost}) {
                view->control()->events(kind).add(this, 4);
            }
        } else {
            bare = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(600, 700),
                                  wxTE_MULTILINE | wxBORDER_NONE);
        }
        frame->Show();
        Pump();
    }
    ~Pad() override {
        frame->Destroy();
        Pump();
    }
    void callback(int) override { ++told; }
};

const std::string& FiveMegabyteFile() {
    static const std::string path = [] {
        std::string file = "/tmp/penwick_bench_pad.txt";
        std::ofstream(file, std::ios::binary) << Prose(5 * 1024 * 1024);
        return file;
    }();
    return path;
}

void BM_LoadFile_PadView(benchmark::State& state) {
    Pad pad(true);
    for (auto _ : state) {
        pad.view->load_file(FiveMegabyteFile());
        Pump();
    }
    state.SetBytesProcessed(state.iterations() * 5 * 1024 * 1024);
}

void BM_LoadFile_BareControl(benchmark::State& state) {
    Pad pad(false);
    for (auto _ : state) {
        std::ifstream in(FiveMegabyteFile(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pad.bare->SetValue(wxString::FromUTF8(bytes));
        Pump();
    }
    state.SetBytesProcessed(state.iterations() * 5 * 1024 * 1024);
}

// Single characters typed into the middle of a 1 MB pad, each one handled
// to the end (events, listeners, layout) before the next.
void BM_TypeCharacters_PadView(benchmark::State& state) {
    Pad pad(true);
    pad.view->set_text(wxString::FromUTF8(Prose(1024 * 1024)));
    Pump();
    long at = pad.view->last_position() / 2;
    for (auto _ : state) {
        pad.view->control()->replace_range(at, at, "a");
        ++at;
        Pump();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypeCharacters_BareControl(benchmark::State& state) {
    Pad pad(false);
    pad.bare->SetValue(wxString::FromUTF8(Prose(1024 * 1024)));
    Pump();
    long at = pad.bare->GetLastPosition() / 2;
    for (auto _ : state) {
        pad.bare->Replace(at, at, "a");
        ++at;
        Pump();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_LoadFile_BareControl)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadFile_PadView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TypeCharacters_BareControl)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_TypeCharacters_PadView)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The desk with 200 items: repainting the whole surface (as after every drag
// step or note edit) and writing and reading the notes files. Goals: a
// repaint under 16 ms and a save under 20 ms, so that neither ever stutters
// typing.
#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <memory>
#include <random>
#include <string>

#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/notes_file.h"
#include "desk/poloroid.h"
#include "gui_events.h"
#include "platform/file_system.h"
#include "scratch_home.h"
#include "store/app_store.h"
#include "text/undo_stack.h"

namespace {

constexpr int kItems = 200;

// The main window as the desk needs it: an undo stack and a project folder.
class BenchHost : public IDeskHost {
  public:
    explicit BenchHost(std::string folder) : m_folder(std::move(folder)) {}
    UndoStack* GetUndoStack() override { return &m_undo; }
    void SetNotesShown(bool) override {}
    void FadeMenuIn() override {}
    void FadeMenuOut() override {}
    void Relayout() override {}
    void FocusFrame() override {}
    std::string GetProjectFolder() const override { return m_folder; }
    void TweetText(const std::string&) override {}
    void ShowError(const std::string&) override {}

  private:
    std::string m_folder;
    UndoStack m_undo;
};

// A 1280 x 900 window with a pad and 200 items in its margins: notes of
// every colour with a few lines each, some scratched out, and photos with
// a picture.
class Desk {
  public:
    Desk() : m_host(ProjectFolder()) {
        platform::EnsureFolder(ProjectFolder() + "/space0", true);
        m_frame = new wxFrame(nullptr, wxID_ANY, "desk", wxPoint(0, 0), wxSize(1280, 900));
        m_back = new MainBack(&m_host, m_frame, wxID_ANY, wxPoint(0, 0), wxSize(1280, 900));
        m_frame->Show();
        m_frame->SetClientSize(1280, 900);
        m_back->SetSize(0, 0, 1280, 900);
        m_back->SetScale(1.0);
        m_back->SetPadRect(420, 20, 430, 860);

        const std::string picture = ProjectFolder() + "/sample.png";
        wxImage sample(300, 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                sample.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                              120);
            }
        }
        sample.SaveFile(picture, wxBITMAP_TYPE_PNG);

        static const char* const kColours[] = {"yellow", "blue",   "green", "purple",
                                               "pink",   "orange", "red"};
        std::mt19937 random(7);
        std::uniform_real_distribution<double> margin(1.0, 1.5);
        std::uniform_real_distribution<double> height(-1.0, 1.0);
        for (int i = 0; i < kItems; ++i) {
            const double u = (i % 2 ? 1 : -1) * margin(random);
            const double v = height(random);
            if (i % 5 == 4) {
                Poloroid* photo = m_back->AddPhotoAt(u, v);
                photo->OpenPicture(picture, i < 20, static_cast<PhotoStyle>(i % 3));
            } else {
                NoteWindow* note = m_back->AddNoteAt(u, v, kColours[i % 7]);
                note->set_text(wxString::Format("Note %d\nwith a second line\nand a third", i));
                if (i % 11 == 0) {
                    note->SetScratch(1 + i % 6);
                }
            }
        }
        m_back->LayoutDesk();
        DrainEvents();
    }
    ~Desk() {
        m_frame->Destroy();
        DrainEvents();  // deletes the closed frame
    }

    MainBack* Back() const { return m_back; }
    static std::string ProjectFolder() { return UseScratchHome("penwick-desk-bench") + "/project"; }

  private:
    BenchHost m_host;
    wxFrame* m_frame;
    MainBack* m_back;
};

void StartStore() {
    if (!g_store) {
        UseScratchHome("penwick-desk-bench");
        g_store = new AppStore;
        g_store->LoadPreferences();
    }
}

// The whole surface painted, as after a drag step: into a picture of the
// window's size, as the window's own buffer receives it.
void BM_RepaintDesk200Items(benchmark::State& state) {
    StartStore();
    Desk desk;
    wxBitmap buffer(desk.Back()->GetClientSize());
    for (auto _ : state) {
        wxMemoryDC dc(buffer);
        desk.Back()->paint(dc);
    }
}

void BM_SaveNotes200Items(benchmark::State& state) {
    StartStore();
    Desk desk;
    const std::string space = Desk::ProjectFolder() + "/space0";
    // One note changes between saves, so every save really writes.
    auto* note = static_cast<NoteWindow*>(desk.Back()->DeskList(0).front().get());
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        note->set_text(wxString::Format("Edited %d times", ++edits));
        state.ResumeTiming();
        if (!desk.Back()->SaveNotes(space)) {
            state.SkipWithError("the notes file could not be written");
        }
    }
}

// Reading the four notes files back into items, notes with their editors.
void BM_LoadNotes200Items(benchmark::State& state) {
    StartStore();
    Desk desk;
    desk.Back()->SaveNotes(Desk::ProjectFolder() + "/space0");
    for (auto _ : state) {
        desk.Back()->LoadNotes(Desk::ProjectFolder());
    }
}

}  // namespace

BENCHMARK(BM_RepaintDesk200Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNotes200Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNotes200Items)->Unit(benchmark::kMillisecond);

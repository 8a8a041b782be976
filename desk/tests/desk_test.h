#pragma once

// A desk surface in a shown frame, lying under a stand-in main window that
// records what the desk tells it. Header-only, for the desk's GUI tests.

#include <wx/frame.h>

#include <vector>

#include "desk/main_back.h"
#include "mainwin/i_top_window.h"
#include "tests/support/app_store_test.h"
#include "text/undo_stack.h"

namespace penwick::test {

// The main window as the desk sees it, counting what it is told.
class RecordingTop : public iTopWindow {
  public:
    void HideCoverPanel() override {}
    UndoStack* GetUndoStack() override { return &undo; }
    void SetNotesShown(bool shown) override { shown_calls.push_back(shown); }
    void FadeMenuIn() override { ++fade_in; }
    void FadeMenuOut() override { ++fade_out; }
    void Relayout() override { ++relayouts; }
    void FocusFrame() override {}
    PaperInfo* GetPaper() override { return nullptr; }
    const char* GetProjectFolder() override { return ""; }
    void TweetText(const char*) override {}

    UndoStack undo{this};
    std::vector<bool> shown_calls;
    int fade_in = 0;
    int fade_out = 0;
    int relayouts = 0;
};

class DeskTest : public AppStoreTest {
  protected:
    // A 1000 x 700 desk at the given zoom with the pad page where given.
    void MakeDesk(double scale, double pad_left, double pad_top, double pad_width,
                  double pad_height) {
        frame = new wxFrame(nullptr, wxID_ANY, "desk", wxPoint(0, 0), wxSize(1000, 700));
        back = new MainBack(&top, frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 700));
        frame->Show();
        frame->SetClientSize(1000, 700);
        back->SetSize(0, 0, 1000, 700);
        back->SetScale(scale);
        back->SetPadRect(pad_left, pad_top, pad_width, pad_height);
        back->LayoutDesk();
        Yield();
    }
    void TearDown() override {
        // Undo records may own items whose editors are children of the surface.
        top.undo.clear();
        AppStoreTest::TearDown();
    }

    RecordingTop top;
    wxFrame* frame = nullptr;
    MainBack* back = nullptr;
};

}  // namespace penwick::test

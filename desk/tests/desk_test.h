#pragma once

// A desk surface in a shown frame, lying under a stand-in main window that
// records what the desk tells it. Header-only, for the desk's GUI tests.

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "desk/i_desk_host.h"
#include "desk/item_menus.h"
#include "desk/main_back.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "text/undo_stack.h"

namespace penwick::test {

// The main window as the desk sees it, counting what it is told.
class RecordingHost : public IDeskHost {
  public:
    UndoStack* GetUndoStack() override { return &undo; }
    void SetNotesShown(bool shown) override { shown_calls.push_back(shown); }
    void FadeMenuIn() override { ++fade_in; }
    void FadeMenuOut() override { ++fade_out; }
    void Relayout() override { ++relayouts; }
    void FocusFrame() override { ++focus_frames; }
    std::string GetProjectFolder() const override { return project_folder; }
    void TweetText(const std::string& text) override { tweets.push_back(text); }
    void ShowError(const std::string& message) override { errors.push_back(message); }

    UndoStack undo;
    // The working folder the desk's photos go into; none by default.
    std::string project_folder;
    std::vector<bool> shown_calls;
    int fade_in = 0;
    int fade_out = 0;
    int relayouts = 0;
    int focus_frames = 0;
    std::vector<std::string> tweets;
    // The errors the desk asked the window to tell the writer, in order.
    std::vector<std::string> errors;
};

// The desk surface with its item menus answered by the test: each opening is
// recorded by the menu's first label and answered with `choice`.
class TestDesk : public MainBack {
  public:
    using MainBack::MainBack;

    std::vector<std::string> menus_opened;
    int choice = wxID_NONE;

  protected:
    int ShowItemMenu(ItemMenu& menu, const wxPoint&) override {
        menus_opened.push_back(menu.FindItemByPosition(0)->GetItemLabelText().utf8_string());
        return choice;
    }
};

class DeskTest : public AppStoreTest {
  protected:
    // A 1000 x 700 desk at the given zoom with the pad page where given.
    void MakeDesk(double scale, double pad_left, double pad_top, double pad_width,
                  double pad_height) {
        frame = new wxFrame(nullptr, wxID_ANY, "desk", wxPoint(0, 0), wxSize(1000, 700));
        back = new TestDesk(&host, frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 700));
        frame->Show();
        frame->SetClientSize(1000, 700);
        back->SetSize(0, 0, 1000, 700);
        back->SetScale(scale);
        back->SetPadRect(pad_left, pad_top, pad_width, pad_height);
        back->LayoutDesk();
        Yield();
    }
    // A mouse event of `type` at (x, y) handed straight to the surface.
    void Mouse(wxEventType type, int x, int y) { SendMouse(back, type, x, y); }
    void Click(int x, int y) {
        Mouse(wxEVT_LEFT_DOWN, x, y);
        Mouse(wxEVT_LEFT_UP, x, y);
    }
    // The surface as it paints, without the display.
    wxImage Render() {
        wxBitmap bitmap(back->GetClientSize());
        wxMemoryDC dc(bitmap);
        back->paint(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    void TearDown() override {
        // Undo records may own items whose editors are children of the surface.
        host.undo.clear();
        AppStoreTest::TearDown();
    }

    RecordingHost host;
    wxFrame* frame = nullptr;
    TestDesk* back = nullptr;
};

}  // namespace penwick::test

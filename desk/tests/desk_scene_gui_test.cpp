// A whole desk as the writer sees it: the pad, notes of several colours, a
// scratched-out note, a photo in each style and a note carried over the pad
// in its floating window. The screenshot is kept in the build folder.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "desk/float_windows.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "desk/tests/desk_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/page_view.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::MakeScratchFolder;
using penwick::test::Yield;

wxColour At(const wxImage& image, wxPoint at) {
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                    image.GetBlue(at.x, at.y));
}

// Each channel may be off by up to 29, so a slightly different shade still counts as the same
// colour.
bool Near(const wxColour& a, const wxColour& b) {
    return std::abs(a.Red() - b.Red()) < 30 && std::abs(a.Green() - b.Green()) < 30 &&
           std::abs(a.Blue() - b.Blue()) < 30;
}

class DeskSceneTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
        // The host starts without a project folder, and the desk's photos go into it, so it is set
        // before a test opens a picture.
        host.project_folder = MakeScratchFolder("project");
    }
};

TEST_F(DeskSceneTest, ADeskWithNotesPhotosAndAFloatingNote) {
    back->PlainPadView()->set_text("It was the last ferry of the season.");
    // A u beyond 1 either way lies in a side margin, so these four notes stay clear of the pad,
    // two on each side.
    const struct {
        double u, v;
        const char* colour;
        const char* text;
    } notes[] = {{-1.45, -0.9, "yellow", "Ring Jo about the map"},
                 {-1.1, -0.15, "blue", "Chapter 3: the lighthouse"},
                 {1.1, -0.95, "green", "Why does she stay?"},
                 {1.45, -0.2, "pink", "Cut the storm scene"}};
    NoteWindow* scratched = nullptr;
    for (const auto& n : notes) {
        NoteWindow* note = back->AddNoteAt(n.u, n.v, n.colour);
        note->set_text(n.text);
        // After the loop this points at the last note, the pink one, which is then scratched out.
        scratched = note;
    }
    scratched->SetScratch(3);

    wxImage picture(240, 180);
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 240; ++x) {
            // The horizon slopes: sky ends at row 89 on the left edge and at row 118 on the right,
            // as 239 / 8 is 29.
            const bool sky = y < 90 + x / 8;
            picture.SetRGB(x, y, sky ? 90 : 40, sky ? 160 : 130, sky ? 230 : 60);
        }
    }
    const std::string file = MakeScratchFolder("pictures") + "/coast.png";
    ASSERT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG));
    const PhotoStyle styles[] = {PhotoStyle::kNormal, PhotoStyle::kBlackAndWhite,
                                 PhotoStyle::kSepia};
    const double heights[] = {0.35, 1.0, 0.6};
    for (int i = 0; i < 3; ++i) {
        // The photos get u -1.3, -1.15 and 1.3: two in the left margin, one in the right.
        Poloroid* photo = back->AddPhotoAt(i == 2 ? 1.3 : -1.3 + 0.15 * i, heights[i]);
        ASSERT_EQ(photo->OpenPicture(file, true, styles[i]), PictureResult::kOpened);
    }

    // A u between -1 and 1 lies over the pad, where the note needs its floating window to be seen.
    NoteWindow* carried = back->AddNoteAt(0.2, -0.3, "orange");
    carried->set_text("Over the page");
    // The layout comes first, so that the floating window is placed from the note's current
    // pixels.
    back->LayoutDesk();
    carried->UpdateFloatingPosition();
    ASSERT_NE(carried->Float(), nullptr);
    carried->Float()->Raise();
    back->Refresh();
    // Refresh only marks the surface for painting. The events have to run before the capture, or
    // the picture may show an older state.
    Yield();

    const wxImage shot = CaptureWindow(frame);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(penwick::test::SaveScreenshot(shot, "desk_scene.png"));
    // The floating note shows above the pad's text.
    const wxPoint over_pad = carried->PixelPosition() + wxPoint(70, 100);
    EXPECT_TRUE(Near(At(shot, over_pad), g_store->StickyColour("orange")))
        << At(shot, over_pad).GetAsString().utf8_string();
    // The blue note lies in the left margin, drawn by the surface.
    const wxPoint blue = back->DeskList(0)[1]->PixelPosition() + wxPoint(70, 120);
    // Index 1 is the blue note, because the desk's list is bottom first and the notes were added
    // in the table's order.
    EXPECT_TRUE(Near(At(shot, blue), g_store->StickyColour("blue")));
}

}  // namespace

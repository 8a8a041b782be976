// Folding the pad away into the strip down the middle of the desk and
// bringing it back: the animation's steps, where the items go meanwhile,
// what is painted, and the pad filling the whole surface.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/stopwatch.h>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "text/page_view.h"
#include "text/rtf_page_view.h"
#include "widgets/picture_box.h"

namespace {

using penwick::test::Yield;

constexpr int kHideTimer = 2;

class PadHidingTest : public penwick::test::DeskTest {
  protected:
    // A 1000 x 700 desk with the page 385 x 560 at (300, 20), at zoom 0.5;
    // the pad's scroll bar, shown only when its text overflows, takes no room.
    void SetUp() override {
        AppStoreTest::SetUp();
        g_store->SetBoolPref("hide_scroll", true);
        MakeDesk(0.5, 300, 20, 770, 1120);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            back->TimerFired(kHideTimer);
        }
    }
};

TEST_F(PadHidingTest, ThePadFoldsIntoTheMiddleStripInTenSteps) {
    struct Case {
        int steps;  // since SetPadHidden(true)
        int pad_x, pad_y;
        double pad_width, pad_height;
    };
    // c = 500; origin x = c - (c - 300)(1 - t), y = 20 (1 - t);
    // width (1 - t) 770, height 1120 + (700 / 0.5 - 1120) t.
    const Case cases[] = {
        {0, 300, 20, 770, 1120}, {1, 320, 18, 693, 1148}, {5, 400, 10, 385, 1260},
        {9, 480, 2, 77, 1372},   {10, 500, 0, 0, 1400},
    };
    int done = 0;
    back->SetPadHidden(true);
    EXPECT_TRUE(back->PadHidden());
    EXPECT_FALSE(back->PlainPadView()->IsShown()) << "hidden from the first step";
    for (const Case& c : cases) {
        Steps(c.steps - done);
        done = c.steps;
        const DeskGeometry desk = back->Geometry();
        EXPECT_EQ(desk.pad_x, c.pad_x) << c.steps;
        EXPECT_EQ(desk.pad_y, c.pad_y) << c.steps;
        EXPECT_NEAR(desk.pad_width, c.pad_width, 1e-6) << c.steps;
        EXPECT_NEAR(desk.pad_height, c.pad_height, 1e-6) << c.steps;
        EXPECT_DOUBLE_EQ(desk.scale, 0.5);
    }
    EXPECT_DOUBLE_EQ(back->HideProgress(), 1);
    // A step more changes nothing: the animation has ended.
    Steps(1);
    EXPECT_DOUBLE_EQ(back->HideProgress(), 1);
    EXPECT_EQ(back->Geometry().pad_x, 500);
    EXPECT_FALSE(back->PlainPadView()->IsShown());
}

TEST_F(PadHidingTest, ItemsKeepTheirDeskCoordinatesAndFollowThePad) {
    NoteWindow* left = back->AddNoteAt(-1, 0.5, "yellow");
    NoteWindow* over = back->AddNoteAt(0.2, -0.4, "blue");
    const wxPoint left_before = left->PixelPosition();
    const wxPoint over_before = over->PixelPosition();

    back->SetPadHidden(true);
    for (int step = 1; step <= 10; ++step) {
        Steps(1);
        const DeskGeometry desk = back->Geometry();
        for (NoteWindow* note : {left, over}) {
            const PixelPoint placed = DeskToPixels(note->U(), note->V(), 140, desk);
            EXPECT_EQ(note->PixelPosition(), wxPoint(placed.x, placed.y)) << "step " << step;
        }
    }
    EXPECT_DOUBLE_EQ(left->U(), -1);
    EXPECT_DOUBLE_EQ(left->V(), 0.5);
    EXPECT_DOUBLE_EQ(over->U(), 0.2);
    // Folded, the pad is a strip 15 pixels wide at the middle, as high as
    // the desk: a note just left of the pad lies just left of the strip.
    EXPECT_EQ(left->PixelPosition(), wxPoint(500 - 140, static_cast<int>(0.75 * 700 - 0.25 * 140)));

    back->SetPadHidden(false);
    EXPECT_TRUE(back->PadHidden()) << "until it has come back";
    Steps(9);
    EXPECT_TRUE(back->PadHidden());
    EXPECT_FALSE(back->PlainPadView()->IsShown());
    Steps(1);
    EXPECT_FALSE(back->PadHidden());
    EXPECT_DOUBLE_EQ(back->HideProgress(), 0);
    EXPECT_TRUE(back->PlainPadView()->IsShown());
    EXPECT_EQ(left->PixelPosition(), left_before);
    EXPECT_EQ(over->PixelPosition(), over_before);
    EXPECT_EQ(back->PlainPadView()->GetRect(), wxRect(300, 20, 385, 560));
}

TEST_F(PadHidingTest, TurningBackHalfWayRunsTheOtherWayFromThere) {
    back->SetPadHidden(true);
    Steps(4);
    back->SetPadHidden(false);
    EXPECT_FALSE(back->PadHiding());
    Steps(1);
    EXPECT_NEAR(back->HideProgress(), 0.3, 1e-9);
    Steps(3);
    EXPECT_FALSE(back->PadHidden());
    EXPECT_TRUE(back->PlainPadView()->IsShown());
    // Showing a pad that is shown starts nothing.
    back->SetPadHidden(false);
    Steps(1);
    EXPECT_FALSE(back->PadHidden());
    EXPECT_DOUBLE_EQ(back->HideProgress(), 0);
}

TEST_F(PadHidingTest, TheTimerRunsTheAnimationByItself) {
    back->SetPadHidden(true);
    wxStopWatch watch;
    while (back->HideProgress() < 1 && watch.Time() < 5000) {
        Yield(1);
    }
    EXPECT_DOUBLE_EQ(back->HideProgress(), 1);
    back->SetPadHidden(false);
    while (back->PadHidden() && watch.Time() < 10000) {
        Yield(1);
    }
    EXPECT_FALSE(back->PadHidden());
    EXPECT_TRUE(back->PlainPadView()->IsShown());
}

TEST_F(PadHidingTest, TheMiddleStripIsPaintedInPlaceOfThePageAndItsShadow) {
    const wxImage strip = PictureBox::SharedTexture("midpage.png").ConvertToImage();
    ASSERT_TRUE(strip.IsOk());
    ASSERT_EQ(strip.GetHeight(), 146);
    // An opaque pixel of the strip, and where it falls on the desk in the
    // second copy down.
    wxPoint solid(-1, -1);
    for (int y = 0; y < strip.GetHeight() && solid.x < 0; ++y) {
        for (int x = 0; x < strip.GetWidth() && solid.x < 0; ++x) {
            if (!strip.HasAlpha() || strip.GetAlpha(x, y) == 255) {
                solid = wxPoint(x, y);
            }
        }
    }
    ASSERT_GE(solid.x, 0);
    const wxPoint on_desk(500 - 15 + solid.x, 146 + solid.y);
    const wxColour strip_colour(strip.GetRed(solid.x, solid.y), strip.GetGreen(solid.x, solid.y),
                                strip.GetBlue(solid.x, solid.y));
    auto colour_at = [](const wxImage& image, wxPoint at) {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                        image.GetBlue(at.x, at.y));
    };

    const wxImage shown = Render();
    back->SetPadHidden(true);
    Steps(10);
    const wxImage hidden = Render();
    EXPECT_EQ(colour_at(hidden, on_desk), strip_colour);
    EXPECT_NE(colour_at(shown, on_desk), strip_colour);
    // No frame around the page while it is away.
    EXPECT_EQ(colour_at(shown, wxPoint(299, 300)), *wxBLACK);
    EXPECT_NE(colour_at(hidden, wxPoint(299, 300)), *wxBLACK);
    // Back again, the strip goes.
    back->SetPadHidden(false);
    Steps(10);
    EXPECT_EQ(colour_at(Render(), on_desk), colour_at(shown, on_desk));
}

TEST_F(PadHidingTest, SwitchingToTheRichPadWhileHiddenShowsItOnlyWhenThePadComesBack) {
    back->SetPadHidden(true);
    Steps(10);
    back->SetRichTextMode(true);
    EXPECT_FALSE(back->RichPadView()->IsShown());
    EXPECT_FALSE(back->PlainPadView()->IsShown());
    back->SetPadHidden(false);
    Steps(10);
    EXPECT_TRUE(back->RichPadView()->IsShown());
    EXPECT_FALSE(back->PlainPadView()->IsShown());
}

TEST_F(PadHidingTest, WithoutTheDeskLayoutThePadFillsTheSurface) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    back->SetTextTarget(note);
    back->SetDeskLayout(false);
    EXPECT_FALSE(back->DeskLayout());
    EXPECT_EQ(back->TextTarget(), nullptr);
    EXPECT_FALSE(note->Editing());
    EXPECT_EQ(back->PlainPadView()->GetRect(), wxRect(0, 0, 1000, 700));
    EXPECT_EQ(back->RichPadView()->GetRect(), wxRect(0, 0, 1000, 700));
    EXPECT_EQ(back->Geometry().pad_x, 0);

    back->SetDeskLayout(true);
    EXPECT_EQ(back->PlainPadView()->GetRect(), wxRect(300, 20, 385, 560));
    EXPECT_EQ(back->Geometry().pad_x, 300);
}

}  // namespace

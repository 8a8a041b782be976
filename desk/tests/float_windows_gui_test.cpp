/*
 * Moves notes and photos over the pad and checks the windows in which they then float above it.
 * Some tests drag an item with mouse events sent to the surface, while others set its position and
 * call UpdateFloatingPosition() themselves. A position U() between -1 and 1 lies over the pad, and
 * leaving that range ends the floating. The item and the surface each keep a pointer to the
 * floating window, so the tests look at both ends when it opens and when it goes.
 */
#include <gtest/gtest.h>

#include "desk/float_windows.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/poloroid.h"
#include "desk/tests/desk_test.h"
#include "tests/support/gui_test_support.h"
#include "text/note_view.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::Yield;

class FloatWindowsTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
    }

    // Starts dragging the item by its middle and moves the pointer to x.
    void DragTo(WeeWin* item, int x) {
        const wxPoint at = item->PixelPosition();
        Mouse(wxEVT_LEFT_DOWN, at.x + 60, at.y + 60);
        Mouse(wxEVT_MOTION, x, 300);
    }
    // pad_x is already in pixels, while the width still has to be scaled. A pad at 300 that is 385
    // wide gives 300 + 192 = 492 at scale 1.
    int PadMiddle() const {
        const DeskGeometry desk = back->Geometry();
        return desk.pad_x + static_cast<int>(desk.pad_width * desk.scale / 2);
    }
};

TEST_F(FloatWindowsTest, ANoteDraggedOntoThePadFloatsAboveItAndLandsWhenDraggedOff) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "blue");
    DragTo(note, PadMiddle());
    ASSERT_NE(note->Float(), nullptr);
    EXPECT_EQ(back->FloatingNote(), note->Float());
    EXPECT_EQ(note->Float()->GetSize(), wxSize(150, 150));
    // The floating window is placed in screen coordinates and the note in those of the surface,
    // hence the conversion.
    EXPECT_EQ(note->Float()->GetPosition(), back->ClientToScreen(note->PixelPosition()));
    EXPECT_TRUE(note->Float()->IsShown());
    // The surface leaves the note to its window.
    const wxPoint middle = note->PixelPosition() + wxPoint(70, 70);
    // While the note floats, its place on the surface must show something other than its colour,
    // or it would be drawn twice.
    wxImage surface = Render();
    const wxColour blue = g_store->StickyColour("blue");
    EXPECT_NE(wxColour(surface.GetRed(middle.x, middle.y), surface.GetGreen(middle.x, middle.y),
                       surface.GetBlue(middle.x, middle.y)),
              blue);

    // Following the pointer across the pad the window moves with the note.
    Mouse(wxEVT_MOTION, PadMiddle() + 40, 300);
    EXPECT_EQ(note->Float()->GetPosition(), back->ClientToScreen(note->PixelPosition()));

    Mouse(wxEVT_MOTION, 40, 300);  // the left margin
    // The window goes as soon as the note leaves the pad, with the button still down, and not only
    // at the release.
    EXPECT_EQ(note->Float(), nullptr);
    EXPECT_EQ(back->FloatingNote(), nullptr);
    Mouse(wxEVT_LEFT_UP, 40, 300);
    // A note let go in the margin stays where it was dropped; it is not moved to the edge at
    // exactly -1.
    EXPECT_LT(note->U(), -1);
}

// The sign of the position picks the side: 0.2 lands at 1 and -0.3 at -1. The exact middle, 0.0,
// goes to the right.
TEST_F(FloatWindowsTest, ClosingAFloatPushesTheItemOutToTheNearerSide) {
    const struct {
        double u;
        double landed;
    } cases[] = {{0.2, 1}, {0.0, 1}, {0.99, 1}, {-0.3, -1}, {-0.99, -1}};
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        note->SetDeskPosition(c.u, 0);
        note->UpdateFloatingPosition();
        ASSERT_NE(back->FloatingNote(), nullptr);
        // The count runs on through all the cases, so each one compares with its own start: one
        // close asks for the focus exactly once.
        const int focus_before = host.focus_frames;
        back->CloseFloats();
        EXPECT_EQ(note->U(), c.landed);
        EXPECT_EQ(note->Float(), nullptr);
        EXPECT_EQ(back->FloatingNote(), nullptr);
        EXPECT_EQ(host.focus_frames, focus_before + 1);
    }
}

TEST_F(FloatWindowsTest, DroppingANoteOnThePadPutsItBesideThePad) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    DragTo(note, PadMiddle() + 60);
    ASSERT_NE(note->Float(), nullptr);
    Mouse(wxEVT_LEFT_UP, PadMiddle() + 60, 300);
    // Released to the right of the middle, the note is set to the right edge. It then becomes the
    // text target, with its editor laid out at the new place.
    EXPECT_EQ(note->U(), 1);
    EXPECT_EQ(note->Float(), nullptr);
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_TRUE(note->Editing());
    EXPECT_EQ(note->Editor()->GetPosition(),
              note->PixelPosition() + wxPoint(BaseNoteWindow::kTextLeft, BaseNoteWindow::kTextTop));
}

TEST_F(FloatWindowsTest, OneFloatingNoteAndOneFloatingPhotoAtATime) {
    NoteWindow* first = back->AddNoteAt(0.5, -0.5, "yellow");
    NoteWindow* second = back->AddNoteAt(-0.5, 0.5, "pink");
    Poloroid* photo = back->AddPhotoAt(0.1, 0);
    // The photo comes between the two notes to show that the kinds do not displace each other:
    // only the second note takes the first one's place.
    for (WeeWin* item : std::initializer_list<WeeWin*>{first, photo, second}) {
        item->UpdateFloatingPosition();
    }
    // The second note's window replaced the first's, which landed beside the pad.
    EXPECT_EQ(first->Float(), nullptr);
    EXPECT_EQ(first->U(), 1);
    EXPECT_EQ(back->FloatingNote(), second->Float());
    ASSERT_NE(back->FloatingPhoto(), nullptr);
    EXPECT_EQ(back->FloatingPhoto(), photo->Float());
    EXPECT_EQ(photo->Float()->GetSize(), wxSize(170, 170));
    // No green arrow while something floats.
    back->SetTextTarget(first);
    Render();
    EXPECT_FALSE(back->ArrowShown());

    // Freeing an item takes its window with it.
    back->ClearDesks();
    // The items are gone after ClearDesks(), so only the surface may be asked here, not the note
    // or photo pointers.
    EXPECT_EQ(back->FloatingNote(), nullptr);
    EXPECT_EQ(back->FloatingPhoto(), nullptr);
}

TEST_F(FloatWindowsTest, TheFloatingNoteShowsTheNoteInItsShape) {
    NoteWindow* note = back->AddNoteAt(0.0, 0, "green");
    note->UpdateFloatingPosition();
    ASSERT_NE(note->Float(), nullptr);
    // The window has to have painted before it is captured, hence the refresh and the Yield().
    note->Float()->Refresh();
    Yield();
    wxImage shown = CaptureWindow(note->Float());
    ASSERT_TRUE(shown.IsOk());
    const wxColour green = g_store->StickyColour("green");
    const int x = 70;
    const int y = 100;
    // Each channel may differ by up to 40, so the point only has to be close to the note's green.
    EXPECT_NEAR(shown.GetRed(x, y), green.Red(), 40);
    EXPECT_NEAR(shown.GetGreen(x, y), green.Green(), 40);
    EXPECT_NEAR(shown.GetBlue(x, y), green.Blue(), 40);
    penwick::test::SaveScreenshot(shown, "float_note.png");
}

TEST_F(FloatWindowsTest, NothingFloatsOverAHiddenPad) {
    back->SetPadHidden(true);
    // The timer steps are fired by hand, so the test need not wait for real time to pass while the
    // pad hides.
    for (int step = 0; step < 12; ++step) {
        back->TimerFired(2);
    }
    NoteWindow* note = back->AddNoteAt(0.0, 0, "yellow");
    // The same position, 0.0, opens a window when the pad is in view, so the hidden pad alone
    // makes the difference.
    note->UpdateFloatingPosition();
    EXPECT_EQ(note->Float(), nullptr);
}

}  // namespace

// The desks overview over a window: its pictures of the four desks, the
// highlight that follows the pointer, and how a click, "Done" and the close
// button end it.
#include "desk/desks_view.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statline.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/host_frame.h"
#include "tests/support/modal_watchdog.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

namespace {

using penwick::test::ModalWatchdog;
using penwick::test::SendMouse;
using penwick::test::Yield;

using penwick::test::HostFrame;

// The down and the up go to the same point, so together they make one whole click on the button.
// The desk pictures need less: a left button down alone chooses one.
void Press(ImageButton* button) {
    SendMouse(button, wxEVT_LEFT_DOWN, 10, 10);
    SendMouse(button, wxEVT_LEFT_UP, 10, 10);
}

class DesksViewTest : public penwick::test::AppStoreTest {
  protected:
    // The window is shown and sized before the surface is made to fill it. Scale and pad rectangle
    // are set before LayoutDesk(), which has to see them. The 800 x 600 size is what the
    // rectangles expected below are worked out from.
    void SetUp() override {
        AppStoreTest::SetUp();
        frame = new HostFrame;
        frame->Show();
        frame->SetClientSize(800, 600);
        back = new MainBack(&host, frame, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        back->SetSize(0, 0, 800, 600);
        back->SetScale(1.0);
        back->SetPadRect(250, 20, 300, 560);
        back->LayoutDesk();
        Yield();
    }
    void TearDown() override {
        // The host is a member of the fixture and outlives this call. Without the clear its undo
        // entries would still be there after AppStoreTest::TearDown() has run.
        host.undo.clear();
        AppStoreTest::TearDown();
    }

    // The view is a window of its own, so it takes its place in screen coordinates, laid exactly
    // over the frame's client area. The caller ends each view with Destroy().
    DesksView* NewView() {
        const wxRect area = CoverDialog::ClientAreaOnScreen(frame);
        return new DesksView(frame, back, area.GetPosition(), area.GetSize());
    }

    // Shows the overview modally and runs `action` inside its modal loop;
    // returns ShowCovering's result.
    int ShowCoveringWhile(DesksView* view, std::function<void()> action) {
        // The watchdog stays in scope until ShowCovering() has returned, so it spans the whole
        // modal loop.
        ModalWatchdog watchdog(view);
        // ShowCovering() does not return until the overview ends, so the action must be queued
        // before it is called. The lambda holds its own copy of the action, and its Yield() lets
        // waiting events run before the action does.
        wxTheApp->CallAfter([action] {
            Yield();
            action();
        });
        return view->ShowCovering();
    }

    penwick::test::RecordingHost host;
    // Neither pointer is deleted here. The surface is a child of the frame, and wxWidgets deletes
    // children with their parent.
    HostFrame* frame = nullptr;
    MainBack* back = nullptr;
};

// Reads the bitmap the box holds, not the screen, so it also works on a view that was never shown.
// Desks count from 0.
wxImage PictureOf(DesksView* view, int desk) {
    return view->DeskPicture(desk)->BackgroundPicture().ConvertToImage();
}

// Drops any alpha: two pixels compare equal when their red, green and blue agree.
wxColour PixelOf(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST_F(DesksViewTest, ThePartsLieWhereTheLayoutPutsThem) {
    DesksView* view = NewView();
    ASSERT_EQ(view->GetSize(), wxSize(800, 600));
    const wxRect expected[] = {
        {97, 101, 253, 190}, {97, 307, 253, 190}, {447, 101, 253, 190}, {447, 307, 253, 190}};
    // Desks run down the left column and then down the right, so 0 and 1 share x = 97. Each bitmap
    // has exactly the size of its box, 253 x 190.
    for (int desk = 0; desk < 4; ++desk) {
        EXPECT_EQ(view->DeskPicture(desk)->GetRect(), expected[desk]) << desk;
        EXPECT_EQ(view->DeskPicture(desk)->BackgroundPicture().GetSize(), wxSize(253, 190));
    }
    EXPECT_EQ(view->UpperLine()->GetRect(), wxRect(150, 80, 500, 2));
    EXPECT_EQ(view->LowerLine()->GetRect(), wxRect(150, 520, 500, 2));
    EXPECT_EQ(view->CloseButton()->GetPosition(), wxPoint(714, 5));
    EXPECT_EQ(view->DoneButton()->GetPosition(), wxPoint(365, 530));
    // "staticLine" is the default name wxWidgets gives a wxStaticLine, so this holds only while
    // the rule is created without another name.
    EXPECT_EQ(view->UpperLine()->GetName(), "staticLine");
    view->Destroy();
}

// Desks 1 and 2 get a note at the same place in different colours, while 0 and 3 stay empty. One
// sample point can therefore tell all the cases apart.
TEST_F(DesksViewTest, EachPictureShowsItsDeskWithAWhitePageAndItsLabel) {
    back->SetDesk(1);
    back->AddNoteAt(-1.3, 0, "blue");
    back->SetDesk(2);
    NoteWindow* edited = back->AddNoteAt(-1.3, 0, "pink");
    // Making the note the text target starts editing it. That is the state the new view has to
    // end, so the assertion below makes sure it was reached first.
    back->SetTextTarget(edited);
    ASSERT_TRUE(edited->Editing());

    DesksView* view = NewView();
    // The surface shows the desk it showed, and nothing is edited any more.
    EXPECT_EQ(back->CurrentDesk(), 2);
    EXPECT_FALSE(edited->Editing());
    EXPECT_EQ(back->TextTarget(), back);

    // Surface pixels times this scale give picture pixels. At 190 / 600 the middle of the pad,
    // (400, 300), lands near (126, 95) in each picture.
    const double s = view->ViewLayout().scale;
    // The page: the pad rectangle at the picture's scale, white.
    const int page_x = static_cast<int>(s * (250 + 150));
    const int page_y = static_cast<int>(s * (20 + 280));
    // Where the notes lie on desks 1 and 2 (indices), away from the label.
    const wxPoint note = back->DeskList(2).front()->PixelPosition() + wxPoint(70, 100);
    // Both notes were added at the same desk position, so the point taken from desk 2's note
    // serves for desk 1's as well.
    const int note_x = static_cast<int>(s * note.x);
    const int note_y = static_cast<int>(s * note.y);

    const wxImage label = PictureBox::SharedTexture("desk1.png").ConvertToImage();
    ASSERT_TRUE(label.IsOk());
    // A fully opaque pixel of the label.
    wxPoint solid(-1, -1);
    // Stops at the first opaque pixel, with solid.x < 0 meaning "none yet" in both loops. A
    // translucent pixel would not do: drawn over the desk it mixes with what lies below and no
    // longer equals the texture.
    for (int y = 0; y < label.GetHeight() && solid.x < 0; ++y) {
        for (int x = 0; x < label.GetWidth() && solid.x < 0; ++x) {
            if (!label.HasAlpha() || label.GetAlpha(x, y) == 255) {
                solid = wxPoint(x, y);
            }
        }
    }
    ASSERT_GE(solid.x, 0);

    wxImage pictures[4];
    for (int desk = 0; desk < 4; ++desk) {
        pictures[desk] = PictureOf(view, desk);
        EXPECT_EQ(PixelOf(pictures[desk], page_x, page_y), *wxWHITE) << desk;
        // The label files count from 1 and the desks from 0, so desk 2 is compared with desk3.png.
        // The same coordinates are used in label and picture, which requires the label to be drawn
        // unscaled at the picture's top left corner.
        const wxImage own_label =
            PictureBox::SharedTexture(wxString::Format("desk%d.png", desk + 1).ToStdString())
                .ConvertToImage();
        EXPECT_EQ(PixelOf(pictures[desk], solid.x, solid.y), PixelOf(own_label, solid.x, solid.y))
            << desk;
    }
    // The empty desks look alike where the notes lie on the others.
    EXPECT_EQ(PixelOf(pictures[0], note_x, note_y), PixelOf(pictures[3], note_x, note_y));
    // The first two lines show that each note is drawn at all. The third shows that each picture
    // has its own desk's note and not the same one twice.
    EXPECT_NE(PixelOf(pictures[1], note_x, note_y), PixelOf(pictures[0], note_x, note_y));
    EXPECT_NE(PixelOf(pictures[2], note_x, note_y), PixelOf(pictures[0], note_x, note_y));
    EXPECT_NE(PixelOf(pictures[1], note_x, note_y), PixelOf(pictures[2], note_x, note_y));
    view->Destroy();
}

TEST_F(DesksViewTest, ThePointerHighlightsAPictureAndDoneChoosesNothing) {
    back->SetDesk(1);
    const struct {
        bool done;  // "Done", else the close button
    } cases[] = {{true}, {false}};
    // Both ways out run through the same steps, each with a new view, and must leave the same
    // result.
    for (const auto& c : cases) {
        DesksView* view = NewView();
        // The desk shown is highlighted first.
        EXPECT_EQ(view->GetChosenDesk(), 1);
        EXPECT_EQ(view->DeskPicture(1)->OverlayPosition(), wxPoint(0, 0));

        // The view is not shown yet: the highlight follows the motion event itself and needs no
        // modal loop.
        SendMouse(view->DeskPicture(2), wxEVT_MOTION, 40, 40);  // desk 3
        EXPECT_EQ(view->GetChosenDesk(), 2);
        // Exactly one overlay may lie at (0, 0). The others are parked at kHiddenOverlay in both
        // directions, so a highlight left behind on desk 1 would fail here.
        for (int desk = 0; desk < 4; ++desk) {
            EXPECT_EQ(view->DeskPicture(desk)->OverlayPosition(),
                      desk == 2 ? wxPoint(0, 0)
                                : wxPoint(DesksView::kHiddenOverlay, DesksView::kHiddenOverlay))
                << desk;
        }
        const int result = ShowCoveringWhile(
            view, [&] { Press(c.done ? view->DoneButton() : view->CloseButton()); });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_FALSE(view->IsShown());
        // The pointer had already set the choice to 2. Leaving by a button must put it back to -1,
        // or the caller would take the highlighted desk for a chosen one.
        EXPECT_EQ(view->GetChosenDesk(), -1) << (c.done ? "done" : "close");
        view->Destroy();
    }
    EXPECT_EQ(back->CurrentDesk(), 1);
}

TEST_F(DesksViewTest, AClickOnAPictureChoosesItsDeskAndBringsTheProjectsWindowBack) {
    g_store->SetBoolPref("show_projects_dialog", true);
    DesksView* view = NewView();
    ShowCoveringWhile(view, [&] { SendMouse(view->DeskPicture(1), wxEVT_LEFT_DOWN, 30, 30); });
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(view->GetChosenDesk(), 1);
    EXPECT_EQ(view->DeskPicture(1)->OverlayPosition(), wxPoint(0, 0));
    // The whole record is compared: the projects window is hidden once and then shown once, in
    // that order, with the preference set above.
    EXPECT_EQ(frame->projects_shown, (std::vector<bool>{false, true}));
    // Choosing is the window's business: the surface stays where it was.
    EXPECT_EQ(back->CurrentDesk(), 0);
    view->Destroy();
}

}  // namespace

/*
 * Exercises the desk window as a whole: layout of the pad and the items around it, focus, hit
 * testing, dragging, painting, saving and loading. Items live in one list per desk, drawn from
 * front to back of the list, so the last one is on top. Their U and V are measured against the
 * pad, with -1 and 1 at its edges, and are turned into pixels by the layout. One text target,
 * either the pad, an item or nothing, ties the tests together: clicks, drags, desk changes and
 * removals all have to leave it valid. Mouse input is sent as events, and the host records what
 * the desk asks of it.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <fstream>
#include <sstream>

#include "desk/i_desk_host.h"
#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/tests/desk_test.h"
#include "platform/file_system.h"
#include "tests/support/app_store_test.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_home.h"
#include "text/note_view.h"
#include "text/page_view.h"
#include "text/rtf_page_view.h"
#include "text/undo_stack.h"

namespace {

using penwick::test::Yield;

class MainBackTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        // The store must be ready before the desk is made, since the desk reads its font
        // preferences while it is being constructed.
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
    }
};

TEST_F(MainBackTest, PadViewsLieOnThePageAtTheScale) {
    const DeskGeometry desk = back->Geometry();
    // The pad's size is kept unscaled and is cut to whole pixels after scaling; its position is
    // already in pixels.
    wxRect page(desk.pad_x, desk.pad_y, static_cast<int>(desk.pad_width * desk.scale),
                static_cast<int>(desk.pad_height * desk.scale));
    EXPECT_EQ(back->PlainPadView()->GetRect(), page);
    EXPECT_EQ(back->PadView(), back->PlainPadView());
    EXPECT_EQ(back->TextTarget(), back);
    EXPECT_EQ(back->target(), back->PlainPadView());

    back->SetScale(0.5);
    back->LayoutDesk();
    // The 560 of the page height times the scale of 0.5.
    EXPECT_EQ(back->PlainPadView()->GetSize().GetHeight(), 280);

    back->SetRichTextMode(true);
    EXPECT_EQ(back->target(), back->PadView());
    EXPECT_FALSE(back->PlainPadView()->IsShown());
}

TEST_F(MainBackTest, ItemsFollowThePadWhenItMoves) {
    NoteWindow* note = back->AddNoteAt(-1, 0, "yellow");
    const int before = note->PixelPosition().x;
    back->SetPadRect(400, 20, 385, 560);
    back->LayoutDesk();
    // The pad moved from x 300 to 400 at the same width, so the note moves by 100 pixels while its
    // U, being relative to the pad, stays as it was.
    EXPECT_EQ(note->PixelPosition().x, before + 100);
    EXPECT_DOUBLE_EQ(note->U(), -1);
}

TEST_F(MainBackTest, CascadeWalksThroughTheLeftMargin) {
    NoteWindow* first = back->AddNextNote();
    EXPECT_NEAR(first->U(), -1.25, 1e-9);
    EXPECT_NEAR(first->V(), -0.6, 1e-9);
    EXPECT_EQ(back->TextTarget(), first);
    EXPECT_EQ(first->Colour(), g_store->CurrentStickyColour());

    NoteWindow* second = back->AddNextNote();
    EXPECT_NEAR(second->U(), -1.2, 1e-9);
    EXPECT_NEAR(second->V(), -0.55, 1e-9);
    EXPECT_EQ(back->TextTarget(), second);
    EXPECT_FALSE(first->Editing());

    // Past the pad's edge the next row starts further down.
    NoteWindow* previous = second;
    NoteWindow* wrapped = nullptr;
    // The next places are U -1.15, -1.1 and -1.05, and the fourth note wraps to -1.4. The limit of
    // six only keeps a cascade that never wraps from looping forever.
    for (int i = 0; i < 6 && !wrapped; ++i) {
        NoteWindow* next = back->AddNextNote();
        if (next->U() < previous->U()) {
            wrapped = next;
        }
        previous = next;
    }
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NEAR(wrapped->U(), -1.4, 1e-9);
    EXPECT_NEAR(wrapped->V(), -0.55, 1e-9);
    for (const auto& item : back->DeskList(0)) {
        EXPECT_LT(item->U(), -1);
    }
}

TEST_F(MainBackTest, RemovingItemsHandsThemOverAndReportsAnEmptyDesk) {
    NoteWindow* a = back->AddNoteAt(-1.2, 0, "yellow");
    NoteWindow* b = back->AddNoteAt(-1.2, 0.5, "blue");
    back->SetTextTarget(b);

    // RemoveItem gives up ownership to the caller. `taken` keeps the note alive, which is why `b`
    // can still be passed and compared below.
    std::unique_ptr<WeeWin> taken = back->RemoveItem(b, true);
    EXPECT_EQ(taken.get(), b);
    EXPECT_EQ(back->TextTarget(), nullptr);  // never left pointing at a removed note
    // The host hears nothing yet because the first note is still on the desk; the single `false`
    // comes once the last one has gone.
    EXPECT_TRUE(host.shown_calls.empty());
    EXPECT_EQ(back->RemoveItem(b, false), nullptr);  // no longer on the desk

    std::unique_ptr<WeeWin> last = back->RemoveItem(a, false);
    EXPECT_EQ(last.get(), a);
    EXPECT_EQ(host.shown_calls, std::vector<bool>{false});
    EXPECT_TRUE(back->DeskList(0).empty());

    // The desk list takes removed items back.
    EXPECT_TRUE(back->AddItemToDesk(std::move(last), 2));
    EXPECT_EQ(back->DeskList(2).size(), 1u);
}

TEST_F(MainBackTest, AddItemToDeskRefusesUnknownDesks) {
    // Valid desks run from 0 to 3; the cases take both ends and the first value outside each.
    const struct {
        int desk;
        bool added;
    } cases[] = {{-1, false}, {0, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        auto note = std::make_unique<NoteWindow>(&host, back, 0, 0, "green");
        EXPECT_EQ(back->AddItemToDesk(std::move(note), c.desk), c.added) << c.desk;
    }
    EXPECT_EQ(back->DeskList(0).size() + back->DeskList(3).size(), 2u);
}

TEST_F(MainBackTest, SwitchingDesksEndsEditingAndShowsTheOtherDesk) {
    NoteWindow* first = back->AddNoteAt(-1.2, 0, "yellow");
    back->SetTextTarget(first);
    EXPECT_TRUE(first->Editing());

    back->SetDesk(2);
    EXPECT_FALSE(first->Editing());
    EXPECT_FALSE(first->Editor()->IsShown());
    // The focus does not stay with a note on a desk that is out of sight; it returns to the pad.
    EXPECT_EQ(back->TextTarget(), back);
    EXPECT_EQ(back->CurrentDesk(), 2);
    NoteWindow* other = back->AddNoteAt(1.2, 0, "pink");
    // New items go to the current desk, at the end of its list, and desk 0 keeps its one note
    // meanwhile.
    EXPECT_EQ(back->DeskList(2).back().get(), other);
    EXPECT_EQ(back->DeskList(0).size(), 1u);

    back->SetDesk(5);  // no such desk
    EXPECT_EQ(back->CurrentDesk(), 2);
}

TEST_F(MainBackTest, ClearDesksFreesEveryItem) {
    back->AddNoteAt(-1.2, 0, "yellow");
    back->SetDesk(1);
    // The hardest case for clearing: items on two desks, and the one on the current desk is the
    // text target.
    back->SetTextTarget(back->AddNoteAt(1.2, 0, "yellow"));
    back->ClearDesks();
    for (int desk = 0; desk < kDeskCount; ++desk) {
        EXPECT_TRUE(back->DeskList(desk).empty());
    }
    EXPECT_EQ(back->TextTarget(), nullptr);
    // Forces a paint after the items have been freed, which would touch freed memory if the desk
    // still held a pointer to one of them.
    back->Refresh();
    Yield();
}

TEST_F(MainBackTest, ClickOnOverlappingNotesGoesToTheTopOneAndRaisesIt) {
    // The second note is added later and so starts on top. HitTestItems is more than a query: a
    // hit moves the item to the end of the list and makes it the text target, so the order of the
    // checks below matters.
    NoteWindow* lower = back->AddNoteAt(-1.25, 0, "yellow");
    NoteWindow* upper = back->AddNoteAt(-1.2, 0.05, "blue");
    wxPoint l = lower->PixelPosition();
    wxPoint u = upper->PixelPosition();
    ASSERT_LT(l.x, u.x);

    // Where both lie, the upper one is hit.
    EXPECT_EQ(back->HitTestItems(u.x + 5, u.y + 10), upper);
    EXPECT_EQ(back->DeskList(0).back().get(), upper);
    // Where only the lower one lies, it is hit and drawn last from now on.
    EXPECT_EQ(back->HitTestItems(l.x + 2, l.y + 5), lower);
    EXPECT_EQ(back->DeskList(0).back().get(), lower);
    EXPECT_EQ(back->TextTarget(), lower);
    // Outside every note nothing is hit.
    EXPECT_EQ(back->HitTestItems(l.x - 20, l.y), nullptr);
}

TEST_F(MainBackTest, ClickingANoteFocusesItAndClickingTheDeskGivesThePadBack) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    wxPoint at = note->PixelPosition();
    // The note is 140 pixels wide, so 70 is its middle, well clear of the edges.
    Click(at.x + 70, at.y + 70);
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_TRUE(note->Editing());
    EXPECT_TRUE(note->Editor()->IsShown());
    // A click is a press and a release, and the press alone starts a drag. These two checks show
    // that the release has ended it.
    EXPECT_FALSE(back->HasCapture());
    EXPECT_EQ(back->DraggedItem(), nullptr);

    Click(5, 680);  // the bare desk
    EXPECT_EQ(back->TextTarget(), back);
    EXPECT_FALSE(note->Editing());
    EXPECT_FALSE(note->Editor()->IsShown());
}

TEST_F(MainBackTest, ClickingTheGreenArrowOpensTheMenuAndKeepsTheFocus) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    back->SetTextTarget(note);
    Render();
    ASSERT_TRUE(back->ArrowShown());
    wxPoint arrow = back->ArrowPosition();
    // Left of the pad the arrow lies on the note's left, away from the pad.
    EXPECT_EQ(arrow, wxPoint(note->PixelPosition().x - 16, note->PixelPosition().y));

    // This point is 8 pixels left of the note itself. If the arrow were not tested for, the click
    // would count as one on the bare desk and give the focus back to the pad.
    Click(arrow.x + 8, arrow.y + 8);
    EXPECT_EQ(back->menus_opened, std::vector<std::string>{"Yellow"});  // the note menu
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_TRUE(note->Editing());
    EXPECT_EQ(back->DraggedItem(), nullptr);
}

TEST_F(MainBackTest, DraggingANoteMovesItAcrossTheDesk) {
    NoteWindow* note = back->AddNoteAt(-1.2, 0, "yellow");
    wxPoint at = note->PixelPosition();
    Mouse(wxEVT_LEFT_DOWN, at.x + 50, at.y + 50);
    EXPECT_EQ(back->DraggedItem(), note);
    EXPECT_TRUE(back->HasCapture());
    EXPECT_FALSE(note->Editing());  // drawn, not edited, while it moves

    const DeskGeometry desk = back->Geometry();
    // With the page at x 300 and 385 wide this is 300 + 385 + 15 = 700, a little past the page's
    // right edge.
    const int right_edge = desk.pad_x + static_cast<int>(desk.pad_width * desk.scale) + 15;
    // At the pad's left edge the note lies fully left of the pointer...
    Mouse(wxEVT_MOTION, desk.pad_x, 300);
    // The pointer at the left edge means U -1 and at the right edge U 1. Between the two, the
    // note's offset from the pointer goes from its full width on the left to none, so that it can
    // lie wholly beside the pad on either side.
    EXPECT_NEAR(note->U(), -1, 1e-9);
    EXPECT_LE(note->PixelPosition().x + 140, desk.pad_x);
    // ...at its right edge fully right of it.
    Mouse(wxEVT_MOTION, right_edge, 300);
    EXPECT_NEAR(note->U(), 1, 1e-9);
    EXPECT_GE(note->PixelPosition().x, right_edge);
    EXPECT_FALSE(note->OverPad());  // just beside it
    // Into the right margin.
    Mouse(wxEVT_MOTION, 990, 600);
    // The release is sent where the last motion ended, so the final place comes from the motion
    // and the release just ends the drag.
    Mouse(wxEVT_LEFT_UP, 990, 600);
    EXPECT_FALSE(back->HasCapture());
    EXPECT_EQ(back->DraggedItem(), nullptr);
    EXPECT_GT(note->U(), 1);
    EXPECT_FALSE(note->OverPad());
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_TRUE(note->Editing());
    // The editor is a child window of the desk and does not move with the drawn note by itself;
    // after the drop it has to be placed over the note's writing area again.
    EXPECT_EQ(note->Editor()->GetPosition(),
              note->PixelPosition() + wxPoint(BaseNoteWindow::kTextLeft, BaseNoteWindow::kTextTop));
}

TEST_F(MainBackTest, PointerAtTheLeftEdgeFadesTheMenu) {
    // The limit lies between x 44 and 45. Below it a hidden menu is faded in and a shown one is
    // left alone; from 45 on a fade out is asked for in either state.
    const struct {
        bool menu_shown;
        int x;
        int in, out;
    } cases[] = {{false, 10, 1, 0},
                 {false, 44, 1, 0},
                 {false, 45, 0, 1},
                 {true, 10, 0, 0},
                 {true, 300, 0, 1}};
    for (const auto& c : cases) {
        // The host adds up its calls, so the counts start from zero in each round.
        host.fade_in = host.fade_out = 0;
        g_store->SetBoolPref("show_left_menu", c.menu_shown);
        Mouse(wxEVT_MOTION, c.x, 300);
        EXPECT_EQ(host.fade_in, c.in) << c.x;
        EXPECT_EQ(host.fade_out, c.out) << c.x;
    }
}

TEST_F(MainBackTest, PaintDrawsThePadFrameAndShadow) {
    const DeskGeometry desk = back->Geometry();
    const int w = static_cast<int>(desk.pad_width * desk.scale);
    const int h = static_cast<int>(desk.pad_height * desk.scale);
    wxImage with_pad = Render();
    // A page of no size has neither frame nor shadow, which gives a picture of the desk alone.
    // Comparing the two at the same points means the test needs no knowledge of what the desk's
    // background looks like.
    back->SetPadRect(desk.pad_x, desk.pad_y, 0, 0);  // no page: nothing around it
    wxImage bare = Render();

    // The sum of the three channels, from 0 for black to 765 for white.
    auto brightness = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
    };
    // The black frame one pixel outside the page.
    EXPECT_EQ(brightness(with_pad, desk.pad_x - 1, desk.pad_y + 100), 0);
    EXPECT_GT(brightness(bare, desk.pad_x - 1, desk.pad_y + 100), 0);
    // The drop shadows darken the desk below and right of the page.
    EXPECT_LT(brightness(with_pad, desk.pad_x + w / 2, desk.pad_y + h + 4),
              brightness(bare, desk.pad_x + w / 2, desk.pad_y + h + 4));
    EXPECT_LT(brightness(with_pad, desk.pad_x + w + 8, desk.pad_y + h / 2),
              brightness(bare, desk.pad_x + w + 8, desk.pad_y + h / 2));
    // Far from the page the two are the same desk.
    EXPECT_EQ(brightness(with_pad, 150, 650), brightness(bare, 150, 650));
}

TEST_F(MainBackTest, NotesSurviveSaveAndLoad) {
    const std::string project = penwick::test::HomeFolder() + "/project";
    for (int desk = 0; desk < kDeskCount; ++desk) {
        // The folders have to exist beforehand: SaveNotes does not make them, as the next test
        // shows.
        platform::EnsureFolder(DeskFolder(project, desk), true);
    }
    // A desk file with a photo that must come through untouched.
    {
        std::ofstream out(NotesFilePath(DeskFolder(project, 1)));
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<notes>"
               "<Sticky x=\"1.2\" y=\"-0.5\" text=\"kept\" colour=\"green\" scratched=\"0\"/>"
               "<Photo x=\"0.5\" y=\"0.25\" text=\"\" zoom=\"1.000000\" ox=\"3\" oy=\"4\" "
               "dir=\"pic_0.pic\"/></notes>";
    }
    NoteWindow* a = back->AddNoteAt(0.05, -0.25, "pink");
    // Quotes, an ampersand, angle brackets, a line break and a letter outside ASCII would each
    // damage the text if it were written raw. The line break matters most, because XML turns a
    // plain one inside an attribute into a space.
    a->set_text(wxString::FromUTF8("50% \"quoted\" & <tagged>\nsecond line é"));
    NoteWindow* b = back->AddNoteAt(-1.3, 0.75, "orange");
    b->set_text("scratched");
    b->SetScratch(4);
    ASSERT_TRUE(back->SaveNotes(DeskFolder(project, 0)));

    // Loading replaces what the desks held: desk 0 ends with two notes, not four. The pointers `a`
    // and `b` are not to be used from here on.
    ASSERT_TRUE(back->LoadNotes(project));
    EXPECT_EQ(back->CurrentDesk(), 0);
    EXPECT_EQ(back->TextTarget(), nullptr);
    ASSERT_EQ(back->DeskList(0).size(), 2u);
    const NoteRecord expected0[] = {
        {0.05, -0.25, "50% \"quoted\" & <tagged>\nsecond line é", "pink", 0},
        {-1.3, 0.75, "scratched", "orange", 4}};
    for (size_t i = 0; i < 2; ++i) {
        // std::get throws when the record is of another kind, so a note that came back as a photo
        // fails here too.
        NoteRecord loaded = std::get<NoteRecord>(back->DeskList(0)[i]->Record());
        EXPECT_EQ(loaded, expected0[i]) << i << ": " << loaded.text;
    }
    ASSERT_EQ(back->DeskList(1).size(), 2u);
    EXPECT_EQ(std::get<NoteRecord>(back->DeskList(1)[0]->Record()).text, "kept");
    EXPECT_STREQ(back->DeskList(1)[1]->kind_name(), "Photo");

    // Saving desk 1 again keeps its photo.
    back->SetDesk(1);
    // SaveNotes is told a folder and no desk number; it writes the current desk, so SetDesk(1) has
    // to come first.
    ASSERT_TRUE(back->SaveNotes(DeskFolder(project, 1)));
    DeskItems again = ReadNotesFile(NotesFilePath(DeskFolder(project, 1)));
    ASSERT_EQ(again.size(), 2u);
    const PhotoRecord photo{0.5, 0.25, "", 1.0, 3, 4, "pic_0.pic"};
    EXPECT_EQ(std::get<PhotoRecord>(again[1]), photo);

    // A folder without notes files gives four empty desks.
    ASSERT_TRUE(back->LoadNotes(penwick::test::HomeFolder() + "/nothing"));
    for (int desk = 0; desk < kDeskCount; ++desk) {
        EXPECT_TRUE(back->DeskList(desk).empty());
    }
}

TEST_F(MainBackTest, SaveNotesReportsAFolderThatCannotBeWritten) {
    back->AddNoteAt(0, 0, "yellow");
    // SaveNotes reports false here because neither "missing" nor the folder in it exists.
    EXPECT_FALSE(back->SaveNotes(penwick::test::HomeFolder() + "/missing/space0"));
}

}  // namespace

namespace {

TEST_F(MainBackTest, ANewNoteDraggedFromTheMenuFollowsThePointerAndCanBeUndone) {
    // The drag begins without a press on the desk: the note is added, made the target and given
    // the mouse capture in one call.
    back->StartDragNewNote();
    ASSERT_EQ(back->DeskList(0).size(), 1u);
    WeeWin* note = back->DeskList(0).front().get();
    EXPECT_EQ(std::string(note->kind_name()), "Sticky");
    EXPECT_EQ(note->PixelPosition(), wxPoint(0, 0));  // (-1.5, -1.5): the top-left corner
    EXPECT_EQ(back->DraggedItem(), note);
    EXPECT_EQ(back->TextTarget(), note);
    EXPECT_TRUE(back->HasCapture());

    Mouse(wxEVT_MOTION, 120, 400);
    Mouse(wxEVT_LEFT_UP, 120, 400);
    EXPECT_FALSE(back->HasCapture());
    EXPECT_LT(note->U(), -1);
    // The page runs from y 20 to 580, so its middle, V 0, is at 300 and a pointer at 400 lies
    // below it.
    EXPECT_GT(note->V(), 0);
    EXPECT_EQ(back->TextTarget(), note);

    // Adding and dragging count as one step: a single undo takes the note away and does not merely
    // move it back.
    ASSERT_NE(host.undo.top(), nullptr);
    EXPECT_EQ(host.undo.top()->undo_text(), "Undo Add Note");
    host.undo.undo();
    EXPECT_TRUE(back->DeskList(0).empty());
}

TEST_F(MainBackTest, ANewPhotoDroppedFromTheMenuAsksForItsPicture) {
    // Stands in for the real dialogs and records what was asked. No answer is set, which acts as a
    // cancel.
    penwick::test::DialogAnswers answers;
    back->StartDragNewPhoto();
    ASSERT_EQ(back->DeskList(0).size(), 1u);
    WeeWin* photo = back->DeskList(0).front().get();
    EXPECT_EQ(std::string(photo->kind_name()), "Photo");
    Mouse(wxEVT_MOTION, 100, 300);
    Mouse(wxEVT_LEFT_UP, 100, 300);
    EXPECT_TRUE(answers.asked.empty());  // not before the drop is painted
    // The question is put some time after the release, so the test waits and then lets the pending
    // events run.
    wxMilliSleep(30);
    Yield();
    ASSERT_EQ(answers.Messages(), std::vector<std::string>{"Choose a picture to open"});
    // Cancelled: the photo goes again.
    EXPECT_TRUE(back->DeskList(0).empty());
    EXPECT_TRUE(host.undo.empty());

    // A drag that loses the mouse on the way asks nothing.
    answers.asked.clear();
    // The capture is released by hand and the loss then reported by an event, as happens when
    // another window takes the mouse. The drag must end without the drop that would bring up the
    // question.
    back->StartDragNewPhoto();
    back->ReleaseMouse();
    wxMouseCaptureLostEvent lost(back->GetId());
    back->GetEventHandler()->ProcessEvent(lost);
    wxMilliSleep(30);
    Yield();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(back->DraggedItem(), nullptr);
}

}  // namespace

namespace {

TEST_F(MainBackTest, ThePadTakesTheForcedFaceOrElseTheStoredOne) {
    const struct {
        const char* font;
        const char* override_font;
        const char* face;
    } cases[] = {{"Verdana", "", "Verdana"}, {"Verdana", "DejaVu Serif", "DejaVu Serif"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.override_font);
        g_store->SetPref("font", c.font);
        g_store->SetPref("override_font", c.override_font);
        // The face is settled while the desk is being constructed, so each case needs a new desk
        // made after its preferences are set.
        auto* desk = new penwick::test::TestDesk(&host, frame, wxID_ANY, wxPoint(0, 0));
        EXPECT_EQ(desk->PlainPadView()->font_face(), c.face);
        // A forced face is also written over the stored one: in the second case "font" changes
        // from Verdana to DejaVu Serif.
        EXPECT_EQ(g_store->GetPref("font"), c.face);
        // A rich-text pad made later writes in the same face.
        desk->SetRichTextMode(true);
        EXPECT_EQ(desk->RichPadView()->font_face(), c.face);
        desk->Destroy();
    }
}

}  // namespace

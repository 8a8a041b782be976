// The notes overview over a desk: where its view and buttons lie, the
// delete crosses pressed and let go, Undo after a cross, dragging items
// (and dropping them over the pad), and what it looks like.
#include "desk/notes_view.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "desk/main_back.h"
#include "desk/note_window.h"
#include "desk/notes_dialog.h"
#include "desk/poloroid.h"
#include "desk/tests/desk_test.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/temp_home.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

namespace {

using penwick::test::CaptureWindow;
using penwick::test::ModalWatchdog;
using penwick::test::SaveScreenshot;
using penwick::test::SendMouse;
using penwick::test::Yield;

wxColour PixelOf(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The pad page lies at x 300 to 700 (with its scroll bar's room), y 20 to
// 580, on a desk of 1000 x 700.
class NotesViewTest : public penwick::test::DeskTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        MakeDesk(1.0, 300, 20, 385, 560);
        back->SetNotesDrawn(false);
    }
    void TearDown() override {
        if (dialog) {
            dialog->Destroy();
        }
        DeskTest::TearDown();
    }

    // The overview over the frame, shown without its modal loop so that the
    // test drives the view directly; the view covers the surface.
    NotesView* Open(int view_x = 0, int view_y = 0) {
        const wxRect area = CoverDialog::ClientAreaOnScreen(frame);
        dialog = new NotesDialog(frame, back, area.GetPosition(), area.GetSize(),
                                 back->GetClientSize(), view_x, view_y);
        dialog->Show();
        Yield();
        return dialog->View();
    }
    void Mouse(wxEventType type, const wxPoint& at) { SendMouse(dialog->View(), type, at.x, at.y); }

    // On an item's cross (which overlaps its top-left corner) and on its
    // body.
    static wxPoint OnCross(const WeeWin* item) { return item->PixelPosition() + wxPoint(5, 5); }
    static wxPoint OnBody(const WeeWin* item) { return item->PixelPosition() + wxPoint(70, 70); }

    std::vector<WeeWin*> Items() const {
        std::vector<WeeWin*> items;
        for (const auto& item : back->DeskList(back->CurrentDesk())) {
            items.push_back(item.get());
        }
        return items;
    }

    NotesDialog* dialog = nullptr;
};

TEST_F(NotesViewTest, TheViewCoversTheSurfaceBesideTheDockedMenu) {
    const struct {
        bool docked;
        int view_x, view_y;  // the surface's place in its scrolling area
        wxPoint expected;
    } cases[] = {
        {false, 0, 0, {0, 0}},
        {true, 0, 0, {47, 0}},
        {true, -30, -120, {17, -120}},
    };
    for (const auto& c : cases) {
        g_store->SetBoolPref("show_left_menu", c.docked);
        NotesView* view = Open(c.view_x, c.view_y);
        EXPECT_EQ(view->GetPosition(), c.expected) << c.docked << " " << c.view_x;
        EXPECT_EQ(view->GetSize(), back->GetClientSize());
        EXPECT_EQ(view->GetName(), "panel");
        // The buttons keep their places in the dialog wherever the view lies.
        const wxSize area = dialog->GetClientSize();
        EXPECT_EQ(view->CloseButton()->GetScreenPosition() - dialog->GetScreenPosition(),
                  wxPoint(area.x - 86, 5));
        EXPECT_EQ(view->DoneButton()->GetScreenPosition() - dialog->GetScreenPosition(),
                  wxPoint((area.x - 70) / 2, 80 + area.y - 170 + 20));
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NotesViewTest, ACrossDeletesOnlyWhenLetGoOnItself) {
    const struct {
        const char* name;
        // Where the pointer goes after pressing the first note's cross:
        // 'b' the black, 'c' back onto the cross, 'o' the other note's cross,
        // 'n' the other note's body.
        std::string path;
        bool deleted;
    } cases[] = {
        {"let go at once", "", true},
        {"moved off and let go on the black", "b", false},
        {"moved off and back onto the cross", "bc", true},
        {"let go on another cross", "o", false},
        {"let go on another note", "n", false},
        {"over another note and back", "nbc", true},
    };
    for (const auto& c : cases) {
        back->ClearDesks();
        NoteWindow* first = back->AddNoteAt(-1.3, -0.5, "yellow");
        NoteWindow* other = back->AddNoteAt(1.3, 0.5, "blue");
        host.undo.clear();
        Open();
        const wxPoint black(500, 650);
        Mouse(wxEVT_LEFT_DOWN, OnCross(first));
        EXPECT_EQ(dialog->View()->CrossItem(), first) << c.name;
        EXPECT_TRUE(dialog->View()->CrossPressed()) << c.name;
        wxPoint at = OnCross(first);
        for (char step : c.path) {
            at = step == 'b'   ? black
                 : step == 'c' ? OnCross(first)
                 : step == 'o' ? OnCross(other)
                               : OnBody(other);
            Mouse(wxEVT_MOTION, at);
            EXPECT_EQ(dialog->View()->CrossPressed(), step == 'c') << c.name << " " << step;
        }
        Mouse(wxEVT_LEFT_UP, at);
        EXPECT_EQ(Items().size(), c.deleted ? 1u : 2u) << c.name;
        EXPECT_EQ(back->DeskOf(other), 0) << c.name;
        EXPECT_EQ(!host.undo.empty(), c.deleted) << c.name;
        EXPECT_EQ(dialog->View()->CrossItem(), nullptr);
        EXPECT_FALSE(dialog->View()->HasCapture());
        // Passing over the other note raised nothing.
        EXPECT_EQ(Items().back(), other) << c.name;
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NotesViewTest, UndoBringsACrossedOutNoteBackInItsPlace) {
    NoteWindow* below = back->AddNoteAt(-1.3, -0.5, "yellow");
    NoteWindow* note = back->AddNoteAt(-1.2, 0.4, "pink");
    back->AddNoteAt(1.3, 0.5, "blue");
    note->set_text("keep me");
    host.undo.clear();
    Open();
    Mouse(wxEVT_LEFT_DOWN, OnCross(note));
    Mouse(wxEVT_LEFT_UP, OnCross(note));
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(back->DeskOf(note), -1);
    ASSERT_FALSE(host.undo.empty());
    EXPECT_EQ(host.undo.top()->undo_text(), "Undo Delete Note");

    host.undo.undo();
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[0], below);
    EXPECT_EQ(Items()[1], note);
    EXPECT_EQ(note->U(), -1.2);
    EXPECT_EQ(note->V(), 0.4);
    EXPECT_EQ(note->Text(), "keep me");
}

TEST_F(NotesViewTest, ACrossedOutPhotoKeepsItsFolderUntilItsRecordIsDropped) {
    host.project_folder = penwick::test::MakeScratchFolder("project");
    const std::string picture = penwick::test::MakeScratchFolder("pictures") + "/p.png";
    ASSERT_TRUE(wxImage(160, 140).SaveFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG));
    Poloroid* photo = back->AddPhotoAt(-1.3, 0);
    ASSERT_EQ(photo->OpenPicture(picture, true, PhotoStyle::kNormal), PictureResult::kOpened);
    const std::string folder = photo->FolderPath();
    ASSERT_TRUE(platform::FolderExists(folder));
    Open();

    // Crossed out and brought back: the photo shows its picture again.
    Mouse(wxEVT_LEFT_DOWN, OnCross(photo));
    Mouse(wxEVT_LEFT_UP, OnCross(photo));
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(platform::FolderExists(folder));
    host.undo.undo();
    ASSERT_EQ(Items(), std::vector<WeeWin*>{photo});
    EXPECT_TRUE(photo->Picture().IsOk());
    EXPECT_TRUE(platform::FolderExists(folder));

    // Crossed out and the record dropped: its folder goes with it.
    Mouse(wxEVT_LEFT_DOWN, OnCross(photo));
    Mouse(wxEVT_LEFT_UP, OnCross(photo));
    EXPECT_TRUE(platform::FolderExists(folder));
    host.undo.clear();
    EXPECT_FALSE(platform::FolderExists(folder));
}

TEST_F(NotesViewTest, DraggingMovesAnItemAndOneDroppedOverThePadGoesBesideIt) {
    const struct {
        const char* name;
        int dx, dy;  // how far the note's body is dragged
        bool beside_pad;
        double u;  // where a note over the pad ends
    } cases[] = {
        {"within the margin", 40, 60, false, 0},
        {"over the pad's left half", 330, 0, true, -1.0},
        {"over the pad's right half", 560, -50, true, 1.0},
    };
    for (const auto& c : cases) {
        back->ClearDesks();
        NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
        host.undo.clear();
        // The item's corner follows the pointer from where it lay.
        const wxPoint start = note->PixelPosition();
        const DeskPosition moved = PixelsToDesk(start.x + c.dx, start.y + c.dy, back->Geometry());
        Open();
        const wxPoint from = OnBody(note);
        Mouse(wxEVT_LEFT_DOWN, from);
        EXPECT_EQ(dialog->View()->DraggedItem(), note) << c.name;
        EXPECT_EQ(dialog->View()->CrossItem(), nullptr);
        Mouse(wxEVT_MOTION, from + wxPoint(c.dx, c.dy));
        EXPECT_EQ(note->U(), moved.u) << c.name;
        EXPECT_EQ(note->OverPad(), c.beside_pad) << c.name;
        // Over the pad it is drawn by the view: no floating window.
        EXPECT_EQ(note->Float(), nullptr) << c.name;
        Mouse(wxEVT_LEFT_UP, from + wxPoint(c.dx, c.dy));
        EXPECT_EQ(note->U(), c.beside_pad ? c.u : moved.u) << c.name;
        EXPECT_EQ(note->V(), moved.v) << c.name;
        EXPECT_FALSE(note->OverPad()) << c.name;
        EXPECT_EQ(dialog->View()->DraggedItem(), nullptr);
        EXPECT_EQ(Items().size(), 1u);
        EXPECT_TRUE(host.undo.empty());  // moving records nothing
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NotesViewTest, AClickOnTheBlackStartsNothing) {
    NoteWindow* note = back->AddNoteAt(-1.3, 0, "yellow");
    NoteWindow* top = back->AddNoteAt(1.3, 0, "blue");
    back->SetTextTarget(back);
    const wxPoint place = note->PixelPosition();
    Open();
    const wxPoint black(500, 650);
    Mouse(wxEVT_LEFT_DOWN, black);
    EXPECT_FALSE(dialog->View()->HasCapture());
    EXPECT_EQ(dialog->View()->DraggedItem(), nullptr);
    EXPECT_EQ(dialog->View()->CrossItem(), nullptr);
    Mouse(wxEVT_MOTION, black + wxPoint(-300, -200));
    Mouse(wxEVT_LEFT_UP, black + wxPoint(-300, -200));
    EXPECT_EQ(note->PixelPosition(), place);
    EXPECT_EQ(Items(), (std::vector<WeeWin*>{note, top}));
    EXPECT_EQ(back->TextTarget(), back);
}

TEST_F(NotesViewTest, CloseAndDoneEndTheOverview) {
    for (bool done : {true, false}) {
        NotesView* view = Open();
        dialog->Hide();
        ModalWatchdog watchdog(dialog);
        wxTheApp->CallAfter([view, done] {
            Yield();
            ImageButton* button = done ? view->DoneButton() : view->CloseButton();
            SendMouse(button, wxEVT_LEFT_DOWN, 10, 10);
            SendMouse(button, wxEVT_LEFT_UP, 10, 10);
        });
        EXPECT_EQ(dialog->ShowCovering(), wxID_CANCEL) << done;
        EXPECT_FALSE(dialog->IsShown());
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NotesViewTest, ItemsShowOnBlackWithTheirCrossesAndTheHelpLines) {
    NoteWindow* note = back->AddNoteAt(-1.3, -0.5, "yellow");
    NoteWindow* pressed = back->AddNoteAt(1.3, 0.5, "pink");
    note->set_text("a note on black");
    Open();
    Mouse(wxEVT_LEFT_DOWN, OnCross(pressed));
    dialog->View()->Refresh();
    Yield();
    const wxImage shown = CaptureWindow(dialog->View());
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(SaveScreenshot(shown, "notes_overview_pressed_cross.png"));

    // Black where no item lies (the pad is not drawn) and white help text
    // in the top left corner.
    EXPECT_EQ(PixelOf(shown, 500, 650), *wxBLACK);
    EXPECT_EQ(PixelOf(shown, 500, 300), *wxBLACK);
    int white = 0;
    for (int y = 5; y < 35; ++y) {
        for (int x = 5; x < 300; ++x) {
            white += PixelOf(shown, x, y) == *wxWHITE;
        }
    }
    EXPECT_GT(white, 100);
    // Every item shows the pressed cross: its opaque middle is drawn where
    // the picture says, over each item's corner.
    const wxImage cross = PictureBox::SharedTexture("cross_pressed.png").ConvertToImage();
    ASSERT_TRUE(cross.IsOk());
    const int cx = cross.GetWidth() / 2;
    const int cy = cross.GetHeight() / 2;
    for (const WeeWin* item : {static_cast<WeeWin*>(note), static_cast<WeeWin*>(pressed)}) {
        const wxPoint at =
            item->PixelPosition() - wxPoint(cross.GetWidth() / 3, cross.GetHeight() / 3);
        EXPECT_EQ(PixelOf(shown, at.x + cx, at.y + cy), PixelOf(cross, cx, cy));
    }
    Mouse(wxEVT_LEFT_UP, wxPoint(500, 650));
}

}  // namespace

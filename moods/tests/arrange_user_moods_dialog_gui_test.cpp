/*
 * Drives the dialog for arranging user moods with made-up events and compares its widgets, the
 * moods in the application store and the list in "moods.conf". Each test first adds and saves
 * moods through AddMoods, so store and file start out equal. The layout test shows the dialog
 * modeless; the others run their steps inside ShowModalWhile, which hands back the code the dialog
 * ended with. Typed names reach store and file only through OK, while closing a panel changes the
 * store and the mood's folder at once and the file at the next save.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "moods/arrange_user_moods_dialog.h"
#include "moods/tests/user_moods_test.h"
#include "moods/user_mood_panel.h"
#include "platform/file_system.h"
#include "projects/user_moods_file.h"
#include "widgets/image_button.h"

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::SendMouse;
using penwick::test::Yield;

namespace {

const char* const kTextures[] = {"bluesky.jpg", "card.jpg", "lime.jpg", "roses.jpg"};

class ArrangeUserMoodsDialogTest : public penwick::test::UserMoodsTest {
  protected:
    // `count` moods named "Mood 0", "Mood 1", ..., listed in "moods.conf".
    static void AddMoods(int count) {
        for (int i = 0; i < count; ++i) {
            // The pictures are used in turn: a fifth mood would get "bluesky.jpg" again.
            AddTextureMood("Mood " + std::to_string(i), kTextures[i % 4]);
        }
        // Saving gives later file checks a known start. A failed assertion leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(g_store->SavePreferences());
    }

    static std::vector<std::string> StoreNames() {
        std::vector<std::string> names;
        for (const auto& mood : g_store->UserMoods()) {
            names.push_back(mood->name);
        }
        return names;
    }

    // Reads the list from disk anew, so a difference from StoreNames shows what has not been saved
    // yet.
    static std::vector<std::string> FileNames() {
        std::vector<std::string> names;
        for (const Mood& mood : LoadUserMoodsFile(g_store->Paths().user_moods_folder)) {
            names.push_back(mood.name);
        }
        return names;
    }

    static std::string MoodsFile() { return g_store->Paths().user_moods_folder + "/moods.conf"; }

    // Presses and releases the pointer on a panel's close button.
    static void PressClose(UserMoodPanel* panel) {
        // The closed panel is hidden but still exists afterwards, because DeletePanel puts off its
        // destruction; a pointer to it stays usable until pending events run.
        ImageButton* button = panel->CloseButton();
        SendMouse(button, wxEVT_MOTION, 5, 5);
        SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
        SendMouse(button, wxEVT_LEFT_UP, 5, 5);
    }

    static void ExpectRows(const ArrangeUserMoodsDialog& dialog, const std::string& where) {
        const auto& panels = dialog.Panels();
        for (size_t i = 0; i < panels.size(); ++i) {
            // Row i starts at 5 + 100 * i, so the third is at 205. After a removal i counts only
            // the panels left, which is how a row that failed to move up is caught.
            EXPECT_EQ(panels[i]->GetRect(), wxRect(5, 5 + 100 * static_cast<int>(i), 390, 95))
                << where << ", panel " << i;
            EXPECT_TRUE(panels[i]->CloseButton()->IsShown()) << where << ", panel " << i;
            EXPECT_EQ(panels[i]->GetParent(), dialog.Inner()) << where;
        }
    }
};

// Up to three rows show at once; more scroll, one pixel a step.
TEST_F(ArrangeUserMoodsDialogTest, LaysOutOnePanelPerMoodThreeRowsAtATime) {
    struct Case {
        int moods;
        int height;  // of the scrolled window
        bool scrolls;
    };
    // The height is 100 for each row shown, at most three, plus 5: one mood gives 105, three give
    // 305, and a fourth leaves it at 305 and has to be scrolled to.
    const Case cases[] = {{1, 105, false}, {3, 305, false}, {4, 305, true}};
    for (const Case& c : cases) {
        AddMoods(c.moods);
        const std::string where = std::to_string(c.moods) + " moods";
        // Made with new because Destroy, which deletes the window, ends it below.
        auto* dialog = new ArrangeUserMoodsDialog;
        EXPECT_EQ(dialog->GetPosition(), wxPoint(100, 100)) << where;
        dialog->Show();
        PlaceOnScreen(dialog);

        EXPECT_EQ(dialog->GetTitle(), "Arrange your User Moods") << where;
        EXPECT_EQ(dialog->GetName(), "dialog") << where;
        EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX)) << where;
        EXPECT_EQ(dialog->GetBackgroundColour(), *wxWHITE) << where;
        EXPECT_EQ(dialog->GetClientSize(), wxSize(430, c.height + 35)) << where;

        wxScrolledWindow* scroller = dialog->Scroller();
        EXPECT_EQ(scroller->GetName(), "panel") << where;
        EXPECT_EQ(scroller->GetRect(), wxRect(5, 5, 420, c.height)) << where;
        EXPECT_TRUE(scroller->HasFlag(wxBORDER_SIMPLE)) << where;
        int x_step = 0, y_step = 0;
        scroller->GetScrollPixelsPerUnit(&x_step, &y_step);
        EXPECT_EQ(x_step, 20) << where;
        EXPECT_EQ(y_step, 1) << where;
        // The toolkit reports at least the client height, which is the outer height less a border
        // pixel above and below. One mood gives max(100, 103) = 103, four give max(400, 303) =
        // 400.
        EXPECT_EQ(scroller->GetVirtualSize().y, std::max(c.moods * 100, c.height - 2)) << where;
        EXPECT_EQ(dialog->Inner()->GetName(), "panel") << where;
        EXPECT_EQ(dialog->Inner()->GetSize(), wxSize(400, c.moods * 100 + 5)) << where;

        ASSERT_EQ(dialog->Panels().size(), static_cast<size_t>(c.moods)) << where;
        ExpectRows(*dialog, where);
        for (int i = 0; i < c.moods; ++i) {
            EXPECT_EQ(dialog->Panels()[i]->GetMood(), g_store->UserMoods()[i].get()) << where;
            EXPECT_EQ(dialog->Panels()[i]->NameField()->GetValue(), "Mood " + std::to_string(i))
                << where;
            EXPECT_NE(dialog->Panels()[i]->Thumbnail(), nullptr) << where;
        }
        EXPECT_EQ(dialog->OkButton()->GetRect(), wxRect(165, c.height + 10, 100, 20)) << where;
        EXPECT_EQ(dialog->OkButton()->GetId(), 1) << where;
        EXPECT_EQ(dialog->OkButton()->GetName(), "button") << where;

        // Scrolling moves the panels; a list that fits does not move.
        const wxPoint first = dialog->Panels()[0]->GetScreenPosition();
        // With a vertical step of one pixel, 60 means 60 pixels. Four moods leave 400 - 303 = 97
        // pixels to scroll, so the whole distance is covered; three leave none.
        scroller->Scroll(0, 60);
        Yield();
        const int moved = first.y - dialog->Panels()[0]->GetScreenPosition().y;
        EXPECT_EQ(moved, c.scrolls ? 60 : 0) << where;

        // The dialog goes before the moods, since its panels keep pointers to them. Emptying the
        // store then lets the next case count from "Mood 0" again.
        dialog->Destroy();
        Yield();
        while (!g_store->UserMoods().empty()) {
            g_store->RemoveUserMood(g_store->UserMoods().back().get());
        }
    }
}

TEST_F(ArrangeUserMoodsDialogTest, OkTakesEveryNameAndWritesTheMoodsFile) {
    AddMoods(4);
    ArrangeUserMoodsDialog dialog;
    const int result = ShowModalWhile(&dialog, [&] {
        dialog.Panels()[0]->NameField()->SetValue("Morning");
        dialog.Panels()[3]->NameField()->SetValue("Night Sky");
        // The names change only with OK.
        EXPECT_EQ(g_store->UserMoods()[0]->name, "Mood 0");
        // Processing the event by hand runs OnOk before the call returns, and its EndModal sets
        // the result checked below.
        wxCommandEvent click(wxEVT_BUTTON, dialog.OkButton()->GetId());
        click.SetEventObject(dialog.OkButton());
        dialog.OkButton()->ProcessWindowEvent(click);
    });
    EXPECT_EQ(result, wxID_OK);
    // OK writes back every panel's field, so the two left untouched must return the names they
    // already had.
    const std::vector<std::string> names = {"Morning", "Mood 1", "Mood 2", "Night Sky"};
    EXPECT_EQ(StoreNames(), names);
    EXPECT_EQ(FileNames(), names);
}

TEST_F(ArrangeUserMoodsDialogTest, EscapeLeavesTheNamesAsTheyWere) {
    AddMoods(2);
    ArrangeUserMoodsDialog dialog;
    const int result = ShowModalWhile(&dialog, [&] {
        dialog.Panels()[1]->NameField()->SetValue("Morning");
        // The key goes to the dialog as a char hook event, with the name field as its source, as
        // if Escape were pressed while typing.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(dialog.Panels()[1]->NameField());
        dialog.ProcessWindowEvent(escape);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Mood 0", "Mood 1"}));
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Mood 0", "Mood 1"}));
}

// The close button removes the mood and its files at once; the rest move
// up. "moods.conf" changes only with the next save.
TEST_F(ArrangeUserMoodsDialogTest, ClosingAPanelDeletesItsMoodAndMovesTheRestUp) {
    AddMoods(4);
    const std::vector<std::string> saved = FileNames();
    ArrangeUserMoodsDialog dialog;
    const int result = ShowModalWhile(&dialog, [&] {
        UserMoodPanel* second = dialog.Panels()[1];
        PressClose(second);
        EXPECT_FALSE(second->IsShown());
        EXPECT_FALSE(platform::FolderExists(MoodFolder(1)));
        EXPECT_TRUE(platform::FolderExists(MoodFolder(0)));
        EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Mood 0", "Mood 2", "Mood 3"}));
        ASSERT_EQ(dialog.Panels().size(), 3u);
        EXPECT_EQ(dialog.Panels()[1]->NameField()->GetValue(), "Mood 2");
        ExpectRows(dialog, "after closing the second");
        // DeletePanel adds 5 above and 5 below the rows left: 5 + 3 * 100 + 5 = 310.
        EXPECT_EQ(dialog.Inner()->GetSize(), wxSize(400, 310));
        EXPECT_EQ(dialog.Scroller()->GetVirtualSize().y, 310);
        EXPECT_TRUE(dialog.IsModal()) << "moods remain";
        // Runs the postponed Destroy. Until then the inner panel still has four children, although
        // Panels() lists three.
        Yield();
        EXPECT_EQ(dialog.Inner()->GetChildren().size(), 3u) << "the closed panel is gone";
        EXPECT_EQ(FileNames(), saved);

        dialog.Panels()[0]->NameField()->SetValue("Morning");
        // Index 2 is now "Mood 3", as the second mood is gone; its folder keeps the number it was
        // made with.
        PressClose(dialog.Panels()[2]);
        EXPECT_FALSE(platform::FolderExists(MoodFolder(3)));
        ExpectRows(dialog, "after closing the last");
        EXPECT_EQ(dialog.Inner()->GetSize(), wxSize(400, 210));

        wxCommandEvent click(wxEVT_BUTTON, dialog.OkButton()->GetId());
        click.SetEventObject(dialog.OkButton());
        dialog.OkButton()->ProcessWindowEvent(click);
    });
    // OK makes the first save since the panels were closed, so the new name and both removals
    // reach the file together.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"Morning", "Mood 2"}));
}

TEST_F(ArrangeUserMoodsDialogTest, ClosingTheLastPanelClosesTheDialogWithoutSaving) {
    AddMoods(1);
    const std::optional<std::string> before = platform::ReadWholeFile(MoodsFile());
    // Without this, two failed reads would compare equal below and hide a missing file.
    ASSERT_TRUE(before.has_value());
    ArrangeUserMoodsDialog dialog;
    const int result = ShowModalWhile(&dialog, [&] {
        // This name must be lost: emptying the list ends the dialog with wxID_CANCEL from
        // DeletePanel, and OnOk never runs.
        dialog.Panels()[0]->NameField()->SetValue("Renamed");
        PressClose(dialog.Panels()[0]);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(dialog.Panels().empty());
    EXPECT_TRUE(g_store->UserMoods().empty());
    EXPECT_FALSE(platform::FolderExists(MoodFolder(0)));
    EXPECT_EQ(platform::ReadWholeFile(MoodsFile()), before) << "\"moods.conf\" waits for a save";
    // The file still lists the mood although its folder is already deleted.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"Mood 0"});
}

TEST_F(ArrangeUserMoodsDialogTest, FourMoodsScrolledDownALittle) {
    AddMoods(4);
    const char* const names[] = {"Blue Sky Morning", "Brown Card", "Green Lime", "Red Roses"};
    for (int i = 0; i < 4; ++i) {
        // Set before the dialog is made, because the panels fill their name fields as they are
        // built.
        g_store->UserMoods()[i]->name = names[i];
    }
    ArrangeUserMoodsDialog dialog;
    wxImage shot;
    ShowModalWhile(&dialog, [&] {
        PlaceOnScreen(&dialog);
        dialog.Scroller()->Scroll(0, 40);
        Yield();
        shot = CaptureWindow(&dialog);
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(shot.IsOk());
    SaveScreenshot(shot, "mood_arrange_dialog.png");
    // The shot takes in the frame and caption too, so the list's place in it is measured from the
    // dialog's screen position.
    EXPECT_EQ(shot.GetSize(), dialog.GetSize());
    // The top of the list shows the first panel's lower part, then the white
    // gap of the inner panel, then the second panel.
    const wxPoint list =
        dialog.Scroller()->ClientToScreen(wxPoint(0, 0)) - dialog.GetScreenPosition();
    const int x = list.x + 165;  // between the thumbnail and the name
    const wxColour panel(160, 174, 255);
    // Scrolled by 40, the first panel (5 to 100) shows at -35 to 60 and the second (from 105) at
    // 65. So 30 falls in the first, 62 in the gap and 80 in the second.
    EXPECT_EQ(wxColour(shot.GetRed(x, list.y + 30), shot.GetGreen(x, list.y + 30),
                       shot.GetBlue(x, list.y + 30)),
              panel);
    EXPECT_NE(wxColour(shot.GetRed(x, list.y + 62), shot.GetGreen(x, list.y + 62),
                       shot.GetBlue(x, list.y + 62)),
              panel);
    EXPECT_EQ(wxColour(shot.GetRed(x, list.y + 80), shot.GetGreen(x, list.y + 80),
                       shot.GetBlue(x, list.y + 80)),
              panel);
}

}  // namespace

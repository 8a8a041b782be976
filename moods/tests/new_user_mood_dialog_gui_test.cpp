#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "moods/new_user_mood_dialog.h"
#include "moods/tests/user_moods_test.h"
#include "moods/user_mood_panel.h"
#include "platform/picture_file.h"
#include "projects/mood.h"
#include "widgets/image_button.h"
#include "widgets/picture_box.h"

using penwick::test::CaptureWindow;
using penwick::test::SaveScreenshot;
using penwick::test::Yield;

namespace {

class NewUserMoodDialogTest : public penwick::test::UserMoodsTest {};

// Clicks the middle of a shown window with the pointer.
void ClickOn(wxUIActionSimulator& sim, wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    Yield(2);
    sim.MouseClick();
}

// How far apart two colours are, channel by channel.
int ColourDistance(const wxImage& image, int x, int y, const wxColour& colour) {
    return std::max({std::abs(image.GetRed(x, y) - colour.Red()),
                     std::abs(image.GetGreen(x, y) - colour.Green()),
                     std::abs(image.GetBlue(x, y) - colour.Blue())});
}

TEST_F(NewUserMoodDialogTest, IsLaidOutWithTheMoodsPanelAndAnOkButton) {
    Mood mood("User Mood", "", false);
    NewUserMoodDialog dialog(mood);
    EXPECT_EQ(dialog.GetTitle(), "Name for User Mood");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetPosition(), wxPoint(100, 100));
    EXPECT_EQ(dialog.GetClientSize(), wxSize(400, 130));
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxWHITE);

    UserMoodPanel* panel = dialog.Panel();
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetRect(), wxRect(5, 5, 390, 95));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(160, 174, 255));
    EXPECT_EQ(panel->GetMood(), &mood);
    EXPECT_EQ(panel->NameField()->GetName(), "text");
    EXPECT_EQ(panel->NameField()->GetRect(), wxRect(165, 40, 210, 20));
    EXPECT_EQ(panel->NameField()->GetValue(), "User Mood");
    EXPECT_EQ(panel->CloseButton()->GetPosition(), wxPoint(390 - 15, 0));
    EXPECT_EQ(panel->CloseButton()->GetToolTipText(), "Remove this User Mood");
    EXPECT_FALSE(panel->CloseButton()->IsShown()) << "naming offers no removal";
    EXPECT_EQ(panel->Thumbnail(), nullptr) << "a mood without a thumbnail shows none";

    wxButton* ok = dialog.OkButton();
    EXPECT_EQ(ok->GetId(), 1);
    EXPECT_EQ(ok->GetName(), "button");
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(ok->GetRect(), wxRect(150, 105, 100, 20));
}

// The writer types over the selected name and leaves with OK, Return or
// Escape.
TEST_F(NewUserMoodDialogTest, OkTakesTheTypedNameAndEscapeKeepsUserMood) {
    enum Leave { kClickOk, kReturn, kEscape };
    struct Case {
        const char* typed;
        Leave leave;
        int result;
        const char* name;
    };
    const Case cases[] = {
        {"Quiet Lake", kClickOk, wxID_OK, "Quiet Lake"},
        {"Still Water", kReturn, wxID_OK, "Still Water"},
        {"Quiet Lake", kEscape, wxID_CANCEL, "User Mood"},
        {"", kEscape, wxID_CANCEL, "User Mood"},
        {"", kClickOk, wxID_OK, "User Mood"},
    };
    for (const Case& c : cases) {
        Mood* mood = AddTextureMood("User Mood", "lime.jpg");
        NewUserMoodDialog dialog(*mood);
        std::string shown_text;
        const int result = ShowModalWhile(&dialog, [&] {
            PlaceOnScreen(&dialog);
            wxUIActionSimulator sim;
            // Without a window manager the keys go to the window under the
            // pointer.
            const wxRect panel = dialog.Panel()->GetScreenRect();
            sim.MouseMove(panel.x + 80, panel.y + 40);
            Yield();
            // The name is selected and has the keyboard: typing replaces it.
            sim.Text(c.typed);
            Yield(10);
            shown_text = dialog.Panel()->NameField()->GetValue().utf8_string();
            if (c.leave == kClickOk) {
                ClickOn(sim, dialog.OkButton());
            } else {
                sim.Char(c.leave == kReturn ? WXK_RETURN : WXK_ESCAPE);
            }
        });
        const std::string where = std::string(c.typed) + " + " + std::to_string(c.leave);
        EXPECT_EQ(shown_text, *c.typed ? c.typed : "User Mood") << where;
        EXPECT_EQ(result, c.result) << where;
        EXPECT_EQ(mood->name, c.name) << where;
    }
}

// The thumbnail covers 150 x 84 and may be longer on one side; the box
// shows its top left corner inside a one-pixel border and cuts off the
// rest.
TEST_F(NewUserMoodDialogTest, TheThumbnailIsCutToItsBox) {
    const wxColour inside(220, 40, 40);
    const wxColour outside(40, 200, 40);
    struct Case {
        int width, height;
    };
    const Case cases[] = {{252, 84}, {150, 300}, {150, 84}};
    for (const Case& c : cases) {
        wxImage thumbnail(c.width, c.height);
        thumbnail.SetRGB(wxRect(0, 0, c.width, c.height), outside.Red(), outside.Green(),
                         outside.Blue());
        thumbnail.SetRGB(wxRect(0, 0, 150, 84), inside.Red(), inside.Green(), inside.Blue());
        Mood* mood = AddMood("Cut", wxImage(c.width * 2, c.height * 2), thumbnail);
        auto* dialog = new NewUserMoodDialog(*mood);
        dialog->Show();
        PlaceOnScreen(dialog);

        const std::string where = std::to_string(c.width) + " x " + std::to_string(c.height);
        PictureBox* box = dialog->Panel()->Thumbnail();
        ASSERT_NE(box, nullptr) << where;
        EXPECT_EQ(box->GetRect(), wxRect(5, 5, 150, 84)) << where;
        EXPECT_EQ(box->BackgroundPicture().GetSize(), wxSize(c.width, c.height)) << where;

        const wxImage shot = CaptureWindow(dialog->Panel());
        ASSERT_TRUE(shot.IsOk()) << where;
        // Well inside the box: the thumbnail.
        EXPECT_LE(ColourDistance(shot, 5 + 75, 5 + 42, inside), 12) << where;
        EXPECT_LE(ColourDistance(shot, 5 + 10, 5 + 10, inside), 12) << where;
        // Just outside it, right and below: the panel.
        EXPECT_LE(ColourDistance(shot, 5 + 152, 5 + 42, wxColour(160, 174, 255)), 2) << where;
        EXPECT_LE(ColourDistance(shot, 5 + 75, 5 + 86, wxColour(160, 174, 255)), 2) << where;
        // A dark line all round, the picture inside it.
        for (const wxPoint& border :
             {wxPoint(5, 47), wxPoint(154, 47), wxPoint(80, 5), wxPoint(80, 88)}) {
            EXPECT_LT(ColourDistance(shot, border.x, border.y, *wxBLACK), 100)
                << where << " border at " << border.x << "," << border.y;
        }
        EXPECT_LE(ColourDistance(shot, 6, 6, inside), 12) << where;
        // Nothing of the cut-off part shows anywhere.
        int cut_off_shown = 0;
        for (int y = 0; y < shot.GetHeight(); ++y) {
            for (int x = 0; x < shot.GetWidth(); ++x) {
                cut_off_shown += ColourDistance(shot, x, y, outside) < 60;
            }
        }
        EXPECT_EQ(cut_off_shown, 0) << where;
        dialog->Destroy();
        Yield();
    }
}

// A real picture's thumbnail, as the writer sees it when naming the mood.
TEST_F(NewUserMoodDialogTest, ShowsTheMoodsThumbnailBesideItsName) {
    Mood* mood = AddTextureMood("User Mood", "roses.jpg");
    const wxImage thumbnail =
        platform::DecodePicture(MoodFolder(0) + "/thumb.jpg", wxBITMAP_TYPE_JPEG);
    ASSERT_TRUE(thumbnail.IsOk());
    NewUserMoodDialog dialog(*mood);
    wxImage shot;
    bool name_focused = false;
    ShowModalWhile(&dialog, [&] {
        PlaceOnScreen(&dialog);
        // A window manager hands a new dialog the keyboard; the test
        // display has none, so the dialog is brought to the front as one
        // would. The display does it in its own time on a busy machine: up
        // to four seconds, well inside the watchdog's ten.
        dialog.Raise();
        const wxStopWatch waited;
        while (!name_focused && waited.Time() < 4000) {
            name_focused = wxWindow::FindFocus() == dialog.Panel()->NameField();
            if (!name_focused) {
                wxMilliSleep(10);
                Yield(1);
            }
        }
        shot = CaptureWindow(&dialog);
        dialog.EndModal(wxID_OK);
    });
    ASSERT_TRUE(shot.IsOk());
    SaveScreenshot(shot, "mood_naming_dialog.png");
    EXPECT_TRUE(name_focused);
    long from = -1, to = -1;
    dialog.Panel()->NameField()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 9) << "the whole name is selected";

    // The box's inside (past its border) shows the thumbnail's pixels.
    const wxPoint box =
        dialog.Panel()->Thumbnail()->ClientToScreen(wxPoint(0, 0)) - dialog.GetScreenPosition();
    EXPECT_EQ(box, wxPoint(5 + 5 + 1, 5 + 5 + 1)) << "inside the border";
    int differing = 0;
    for (int y = 0; y < 82; y += 3) {
        for (int x = 0; x < 148; x += 3) {
            differing += ColourDistance(shot, box.x + x, box.y + y,
                                        wxColour(thumbnail.GetRed(x, y), thumbnail.GetGreen(x, y),
                                                 thumbnail.GetBlue(x, y))) > 8;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

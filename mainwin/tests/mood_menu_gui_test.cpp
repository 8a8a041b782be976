// The Mood menu: built-in moods on the desk with Undo, and the writer's own
// moods added, chosen and listed through "User Moods...".
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <string>

#include "desk/main_back.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "mainwin/tests/main_window_test.h"
#include "mainwin/user_moods_menu.h"
#include "moods/arrange_user_moods_dialog.h"
#include "moods/new_user_mood_dialog.h"
#include "moods/user_mood_panel.h"
#include "platform/file_system.h"
#include "store/app_store.h"
#include "store/user_mood_files.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/temp_home.h"

using penwick::test::CaptureWindow;
using penwick::test::DialogAnswers;
using penwick::test::MakeScratchFolder;
using penwick::test::ModalWatchdog;
using penwick::test::ReadFile;
using penwick::test::SaveScreenshot;
using penwick::test::Yield;

namespace {

// Fixture for the Mood menu on a full main window. Its helpers make pictures, answer the naming
// dialog from a timer and read the desk's colour back from a capture, so the tests can check the
// store, the menu and what is really drawn.
class MoodMenuTest : public penwick::test::MainWindowTestBase {
  protected:
    static MainBack* Desk(MainWindow* window) { return window->GetProjectsView()->Desk(); }
    static std::string UserMoods() { return g_store->Paths().user_moods_folder; }

    // A picture file of one colour.
    static std::string PictureFile(const std::string& name, const wxColour& colour,
                                   wxBitmapType type = wxBITMAP_TYPE_JPEG) {
        const std::string path = MakeScratchFolder("mood_pictures_" + name) + "/" + name;
        wxImage image(300, 100);
        image.SetRGB(wxRect(0, 0, 300, 100), colour.Red(), colour.Green(), colour.Blue());
        EXPECT_TRUE(image.SaveFile(path, type));
        return path;
    }

    // Adds the picture as a user mood; once the naming dialog is shown,
    // `name` is typed and OK pressed (an empty name closes it otherwise).
    // The picture is read while the window keeps handling its events, so
    // the dialog is looked for until it is there.
    static bool AddMood(MainWindow* window, const std::string& path, const std::string& name) {
        ModalWatchdog watchdog;
        // AddUserMood does not return while its dialog is modal, so the answer has to come from a
        // timer that fires inside the dialog's own event loop.
        wxTimer looker;
        looker.Bind(wxEVT_TIMER, [&looker, name](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<NewUserMoodDialog*>(top);
                // EndModal is only valid on a dialog that is running modally, so one that exists
                // but is not yet shown is left for the next tick.
                if (!dialog || !dialog->IsModal()) {
                    continue;
                }
                // Stopped before answering, so that a later tick cannot press OK a second time.
                looker.Stop();
                if (name.empty()) {
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                dialog->Panel()->NameField()->SetValue(wxString::FromUTF8(name));
                // The event is handed to the button's own handler, from where a command event
                // travels up to the dialog, as with a real click.
                wxCommandEvent press(wxEVT_BUTTON, NewUserMoodDialog::kOk);
                press.SetEventObject(dialog->OkButton());
                dialog->OkButton()->GetEventHandler()->ProcessEvent(press);
                return;
            }
        });
        looker.Start(20);
        // The second argument asks for message boxes when the picture cannot be used; with false
        // the failure is silent.
        return window->UserMoodsMenu()->AddUserMood(path, true);
    }

    static void WaitForMoodPicture() {
        // Gives up after 400 rounds, at least 2 seconds of sleeping at 5 ms each, without failing
        // by itself; the caller's next check then shows what is missing.
        for (int i = 0; i < 400 && g_store->MoodPicturePending(); ++i) {
            wxMilliSleep(5);
            Yield(1);
        }
        Yield();
    }

    // The desk's colour at a point beside the pad, near the bottom of the
    // part of the desk in view (the word count's room under the page may
    // make the desk taller than the view).
    static wxColour DeskColour(MainWindow* window) {
        wxImage shot = CaptureWindow(Desk(window));
        const int x = 10;
        // The smaller height is taken so the point lies in both the capture and the view. With a
        // capture 765 high and a view of 750, y is 740. x must stay left of the pad.
        const int y = std::min(shot.GetHeight(), Desk(window)->GetParent()->GetClientSize().y) - 10;
        return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
    }
};

TEST_F(MoodMenuTest, EachBuiltInMoodGoesOnTheDeskAndUndoBringsTheOldOneBack) {
    MainWindow* window = NewWindow("Under every mood.");
    wxMenuBar* bar = window->GetMenuBar();
    std::vector<std::string> files;
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        files.push_back(file);
    }
    std::vector<wxColour> colours;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Relies on the menu listing the moods in the order of the store's map: the third file,
        // index 2, has the id kCmdFirstMood + 2.
        const int id = kCmdFirstMood + static_cast<int>(i);
        ASSERT_TRUE(bar->IsEnabled(id)) << files[i];
        window->MenuCommand(id);
        // The picture may still be pending when the command returns, and the colour read below
        // would then belong to the old desk.
        WaitForMoodPicture();
        // The preference holds the mood's file name, not the name shown in the menu.
        EXPECT_EQ(g_store->GetPref("mood-paper"), files[i]);
        EXPECT_EQ(Desk(window)->DeskMood(), g_store->BuiltInMoods().at(files[i]));
        colours.push_back(DeskColour(window));
        // The name is cut at the first dot, so "bluesky.jpg" gives "desk_mood_bluesky.png".
        SaveScreenshot(CaptureWindow(window),
                       "desk_mood_" + files[i].substr(0, files[i].find('.')) + ".png");
    }
    // Every mood looks different on the desk.
    for (std::size_t i = 1; i < colours.size(); ++i) {
        // Each colour is compared with the one before it, so a command that left the desk as it
        // was fails here.
        EXPECT_NE(colours[i], colours[i - 1]) << files[i];
    }

    // The last command put on the last mood, so one step back is the mood before it. This needs at
    // least two built-in moods.
    window->MenuCommand(kCmdUndo);
    WaitForMoodPicture();
    EXPECT_EQ(Desk(window)->DeskMood(), g_store->BuiltInMoods().at(files[files.size() - 2]));
    EXPECT_EQ(g_store->GetPref("mood-paper"), files[files.size() - 2]);
    EXPECT_EQ(DeskColour(window), colours[colours.size() - 2]);
}

TEST_F(MoodMenuTest, AddingAUserMoodListsItNamedEnablesArrangeAndPutsItOnTheDesk) {
    MainWindow* window = NewWindow();
    user_moods_menu* menu = window->UserMoodsMenu();
    // With no user moods there is nothing to arrange, while adding one is possible from the start.
    EXPECT_FALSE(menu->IsEnabled(user_moods_menu::kArrange));
    EXPECT_TRUE(menu->IsEnabled(user_moods_menu::kAdd));

    DialogAnswers answers;
    ASSERT_TRUE(AddMood(window, PictureFile("PHOTO.JPG", wxColour(200, 20, 20)), "Red Dawn"));
    // Rebuilt by hand, so the items checked below reflect the store's present list.
    menu->Rebuild();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_TRUE(menu->IsEnabled(user_moods_menu::kArrange));
    ASSERT_EQ(g_store->UserMoods().size(), 1u);
    EXPECT_EQ(g_store->UserMoods()[0]->name, "Red Dawn");
    // The mood's own copy of the picture is stored under a fixed name in a numbered folder,
    // counted from mood_0, so the source file's name does not matter.
    EXPECT_EQ(g_store->UserMoods()[0]->file, UserMoods() + "/mood_0/mood.jpg");
    EXPECT_TRUE(platform::FileExists(UserMoods() + "/mood_0/thumb.jpg"));
    EXPECT_NE(ReadFile(UserMoods() + "/moods.conf").find("<name>Red Dawn</name>"),
              std::string::npos);
    ASSERT_NE(menu->FindItem(user_moods_menu::kFirstMood), nullptr);
    EXPECT_EQ(menu->FindItem(user_moods_menu::kFirstMood)->GetItemLabelText(), "Red Dawn");
    // Adding the mood also put it on the desk; no menu item was chosen for that.
    EXPECT_EQ(Desk(window)->DeskMood(), g_store->UserMoods()[0]);
    WaitForMoodPicture();
    const wxColour red = DeskColour(window);
    // Wide limits rather than the exact 200 and 20 of the picture, because JPEG does not keep
    // colours exactly.
    EXPECT_GT(red.Red(), 150);
    EXPECT_LT(red.Blue(), 80);

    // Closing the naming dialog without OK keeps the name it offered.
    ASSERT_TRUE(
        AddMood(window, PictureFile("sea.png", wxColour(20, 20, 200), wxBITMAP_TYPE_PNG), ""));
    menu->Rebuild();
    ASSERT_EQ(g_store->UserMoods().size(), 2u);
    EXPECT_EQ(g_store->UserMoods()[1]->name, "User Mood");
    // A PNG source also ends up as mood.jpg.
    EXPECT_EQ(g_store->UserMoods()[1]->file, UserMoods() + "/mood_1/mood.jpg");

    // The items choose their moods; Undo goes back to the one before.
    window->MenuCommand(user_moods_menu::kFirstMood);
    EXPECT_EQ(Desk(window)->DeskMood(), g_store->UserMoods()[0]);
    window->MenuCommand(kCmdUndo);
    // The second mood came onto the desk when it was added, so that is what Undo returns to.
    EXPECT_EQ(Desk(window)->DeskMood(), g_store->UserMoods()[1]);
    // An id past the list does nothing.
    window->MenuCommand(user_moods_menu::kFirstMood + 5);
    EXPECT_EQ(Desk(window)->DeskMood(), g_store->UserMoods()[1]);
}

TEST_F(MoodMenuTest, ArrangeRemovesMoodsAndTheMenuFollows) {
    // The moods are put in the store before the window exists, so the menu has to list them when
    // it is first built.
    for (const char* name : {"Sea", "Hills"}) {
        const UserMoodFiles made =
            MakeUserMoodFiles(PictureFile("p.jpg", wxColour(90, 90, 90)), UserMoods());
        ASSERT_EQ(made.result, UserMoodFilesResult::kMade);
        g_store->AppendUserMood(Mood(name, made.mood_file, false));
    }
    MainWindow* window = NewWindow();
    user_moods_menu* menu = window->UserMoodsMenu();
    EXPECT_TRUE(menu->IsEnabled(user_moods_menu::kArrange));
    ASSERT_NE(menu->FindItem(user_moods_menu::kFirstMood + 1), nullptr);
    EXPECT_EQ(menu->FindItem(user_moods_menu::kFirstMood + 1)->GetItemLabelText(), "Hills");

    // Both moods removed with their panels' close buttons: the dialog
    // closes and the menu has no moods left to arrange.
    ModalWatchdog watchdog;
    wxTimer looker;
    looker.Bind(wxEVT_TIMER, [&looker](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<ArrangeUserMoodsDialog*>(top);
                dialog && dialog->IsModal()) {
                looker.Stop();
                // A copy of the list is walked, because pressing a close button removes its panel
                // while the loop is still running.
                const std::vector<UserMoodPanel*> panels = dialog->Panels();
                for (UserMoodPanel* panel : panels) {
                    panel->ButtonPressed(1);
                }
                return;
            }
        }
    });
    looker.Start(20);
    // Returns only once the dialog has closed, so the checks below see the finished state.
    window->MenuCommand(user_moods_menu::kArrange);
    EXPECT_TRUE(g_store->UserMoods().empty());
    // No Rebuild() here, unlike after adding: the menu has to follow the dialog by itself.
    EXPECT_EQ(menu->FindItem(user_moods_menu::kFirstMood), nullptr);
    EXPECT_FALSE(menu->IsEnabled(user_moods_menu::kArrange));
    // Removing a mood deletes its folder on disk too, not just its entry in the list.
    EXPECT_FALSE(platform::FolderExists(UserMoods() + "/mood_0"));
    EXPECT_FALSE(platform::FolderExists(UserMoods() + "/mood_1"));
}

TEST_F(MoodMenuTest, AFileThatIsNotAPictureSaysWhyAndMakesNothing) {
    MainWindow* window = NewWindow();
    const std::string folder = MakeScratchFolder("not_pictures");
    penwick::test::WriteFile(folder + "/photo.webp", "RIFF....WEBP");
    penwick::test::WriteFile(folder + "/notes.jpg", "just some words");
    struct Case {
        std::string path;
        std::vector<std::string> messages;
    };
    // An extension that is not supported gives two messages, in this order; a known extension with
    // unreadable contents gives only the second.
    const Case cases[] = {
        {folder + "/photo.webp",
         {"Unknown picture type : unable to open picture.", "Unable to open picture."}},
        {folder + "/notes.jpg", {"Unable to open picture."}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that one file's messages are not counted for the next.
        DialogAnswers answers;
        EXPECT_FALSE(window->UserMoodsMenu()->AddUserMood(c.path, true)) << c.path;
        EXPECT_EQ(answers.Messages(), c.messages) << c.path;
        for (const auto& asked : answers.asked) {
            EXPECT_EQ(asked.caption, "Error");
            EXPECT_EQ(asked.parent, window);
            EXPECT_TRUE(asked.style & wxICON_EXCLAMATION);
        }
        DialogAnswers quiet;
        // The same failure without boxes: the result is still false, and only the messages are
        // left out.
        EXPECT_FALSE(window->UserMoodsMenu()->AddUserMood(c.path, false));
        EXPECT_TRUE(quiet.asked.empty());
    }
    EXPECT_TRUE(g_store->UserMoods().empty());
    std::vector<std::string> made;
    platform::ListSubFolders(UserMoods(), made, false);
    // A failed add must not leave an empty numbered folder behind.
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(window->UserMoodsMenu()->IsEnabled(user_moods_menu::kArrange));
}

TEST_F(MoodMenuTest, AFullDiskIsSaidAndLeavesNoHalfMadeMood) {
    MainWindow* window = NewWindow();
    // Grain that does not compress: "mood.jpg" is far larger than the limit.
    wxImage grain(600, 400);
    unsigned char* pixel = grain.GetData();
    for (int i = 0; i < 600 * 400 * 3; ++i) {
        // The values jump about: 0, 138, 25, 163 for the first four bytes. The product passes 32
        // bits near the end of the picture, where unsigned arithmetic wraps in a defined way and
        // signed would not.
        pixel[i] = static_cast<unsigned char>((static_cast<unsigned>(i) * 7919u) % 251u);
    }
    const std::string path = MakeScratchFolder("grain") + "/grain.png";
    // Saved before the size limit begins, as the source picture has to be complete.
    ASSERT_TRUE(grain.SaveFile(path, wxBITMAP_TYPE_PNG));

    DialogAnswers answers;
    // Starts as true, so the false expected below can only come from the call.
    bool added = true;
    {
        // The limit lives only in this block, so the checks and clean-up after it are not held to
        // it.
        penwick::test::FileSizeLimit full_disk(4096);
        added = window->UserMoodsMenu()->AddUserMood(path, true);
    }

    EXPECT_FALSE(added);
    // Comparing the whole list also proves that one failed add gives one message, not one for each
    // file.
    EXPECT_EQ(answers.Messages(),
              std::vector<std::string>{"Unable to save the mood picture in the user moods "
                                       "folder: the disk may be full."});
    EXPECT_TRUE(g_store->UserMoods().empty());
    std::vector<std::string> made;
    platform::ListSubFolders(UserMoods(), made, false);
    // The folder begun for the mood has to be taken away again when its picture cannot be written.
    EXPECT_TRUE(made.empty());
}

}  // namespace

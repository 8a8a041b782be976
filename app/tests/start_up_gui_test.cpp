/*
 * Runs the start-up as MainApp does, but without a main loop: PrepareStore first, then
 * ShowMainWindow, then SaveAfterLoop where the saving matters. The tests prepare files under the
 * test home, open a real window and compare its title, pad text and project folder with what is on
 * disk and in the log. They cover a first start, a selected project, a blocked data folder, data
 * left by a restore, and a file given on the command line. Tests that imitate a restart delete
 * g_store in between, since PrepareStore keeps an existing store.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "projects/zip_archive.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"
#include "widgets/warn_box.h"

using penwick::test::CaptureWindow;
using penwick::test::HomeFolder;
using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::SaveScreenshot;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

using StartUpTest = penwick::test::NoStoreTest;

}  // namespace

// With no saved project and no file given, the window must come from the last branch of
// ShowMainWindow, the one that makes a new project. The log line checked below is written only
// there.
TEST_F(StartUpTest, StartUpOpensANewProjectAndSavesAfterTheLoop) {
    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : ");
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), window);
    // The sizes window managers draw, 16 to 128 pixels; the larger ones
    // come from the installed desktop icon.
    const wxIconBundle& icons = window->GetIcons();
    EXPECT_EQ(icons.GetIconCount(), 6u);
    for (int size : {16, 24, 32, 48, 64, 128}) {
        EXPECT_EQ(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE).GetWidth(), size) << size;
    }
    std::string folder = window->Session().Folder();
    EXPECT_EQ(folder, DataFolder() + "/file_0");
    // ShowMainWindow has released its process lock by now, so it is the window's own hold on the
    // folder that this sees.
    EXPECT_FALSE(FolderLock::IsFree(folder)) << "the window holds its folder";

    std::string log = ReadFile(HomeFolder() + "/Documents/.pw.log");
    EXPECT_NE(log.find("<log>Opening MainWindow (4 - creating new project file)</log>"),
              std::string::npos);

    // A second copy starting now must not take this folder.
    StartUp second({});
    // Finds g_store already set and leaves it in place, so the second start-up differs from a real
    // second copy in sharing the first one's store.
    second.PrepareStore();
    MainWindow* other = second.ShowMainWindow();
    EXPECT_EQ(other->GetTitle(), "Penwick - New Project 2 : ");
    EXPECT_NE(other->Session().Folder(), folder);

    // The order follows a real exit: the window closes first, then the store saves. The project
    // stays listed in open_files although its window is closed.
    window->Close(true);
    start_up.SaveAfterLoop();
    EXPECT_TRUE(platform::FileExists(DataFolder() + "/conf"));
    EXPECT_NE(ReadFile(DataFolder() + "/open_files").find("<title>New Project 1</title>"),
              std::string::npos);
}

TEST_F(StartUpTest, StartUpReopensTheSelectedProject) {
    std::string folder = DataFolder() + "/file_3";
    platform::EnsureFolder(DataFolder(), true);
    platform::EnsureFolder(folder);
    WriteFile(folder + "/pad.txt", "Chapter one");
    WriteFile(folder + "/pinfo.xml",
              "<project_info><project_title>Novel</project_title><uuid>u-novel</uuid>"
              "<project_file>/home/w/novel.itx</project_file></project_info>");
    // Only the uuid is stored as the selection. ShowMainWindow turns it into a folder through the
    // project list, so the same uuid must appear in open_files below.
    WriteFile(DataFolder() + "/conf", "<conf><selected_project>u-novel</selected_project></conf>");
    WriteFile(DataFolder() + "/open_files",
              "<open_files><file><dir>" + folder +
                  "</dir><uuid>u-novel</uuid></file><projects>"
                  "<project><title>Novel</title><file>/home/w/novel.itx</file><uuid>u-novel</uuid>"
                  "</project></projects></open_files>");

    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    // Folder number 3 is used because no other start-up step would lead there: a new project in an
    // empty data folder gets file_0.
    EXPECT_EQ(window->Session().Folder(), folder);
    EXPECT_EQ(window->GetTitle(), "Penwick - Novel : /home/w/novel.itx");
    ASSERT_NE(window->CurrentProject(), nullptr);
    EXPECT_EQ(window->CurrentProject()->uuid, "u-novel");
}

TEST_F(StartUpTest, ADataFolderThatCannotBeMadeIsLoggedAndTheWindowStillOpens) {
    platform::EnsureFolder(HomeFolder() + "/.local/share", true);
    WriteFile(DataFolder(), "a file where the data folder should be");

    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();

    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    // An empty folder name means that the window has nowhere to store its project. It still opens,
    // and Save reports success.
    EXPECT_TRUE(window->Session().Folder().empty());
    EXPECT_TRUE(window->Session().Save()) << "nothing to save is no failure";
    EXPECT_NE(
        ReadFile(HomeFolder() + "/Documents/.pw.log").find("Could not create the data folder"),
        std::string::npos);
    platform::DeleteFileForced(DataFolder());
}

TEST_F(StartUpTest, TypedTextIsThereAgainAfterClosingAndStartingAgain) {
    {
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        base_text_view* pad = window->GetProjectsView()->ActivePad();
        pad->control()->SetFocus();
        // Lets the pending focus change be handled before the simulated keys are sent.
        Yield();
        wxUIActionSimulator typing;
        typing.Text("Once upon a time");
        Yield();
        // An ASSERT, because the rest of the test means nothing if the keys never reached the pad.
        ASSERT_EQ(pad->control()->GetValue(), "Once upon a time");
        window->Close(true);
        Yield();
        start_up.SaveAfterLoop();
        // Drops everything held in memory, so that the second start-up has to load the project
        // from what the first one saved.
        delete g_store;
        g_store = nullptr;
    }
    StartUp again({});
    again.PrepareStore();
    MainWindow* window = again.ShowMainWindow();
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(), "Once upon a time");
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : ");
}

TEST_F(StartUpTest, DataLeftOnlyInTheSwapFolderIsBroughtBackAtStart) {
    std::string swap = HomeFolder() + "/.local/share/.com.penwick.temp.swap";
    platform::EnsureFolder(swap, true);
    // A value in conf serves as the marker: reading 27 back proves that the swap folder became the
    // data folder before the preferences were loaded.
    WriteFile(swap + "/conf", "<conf><lines>27</lines></conf>");

    StartUp start_up({});
    start_up.PrepareStore();

    EXPECT_EQ(g_store->GetIntPref("lines"), 27);
    EXPECT_FALSE(platform::FolderExists(swap));
}

// A project file named on the command line (or opened from the desktop) is
// imported into the window start-up opens, and shown.
TEST_F(StartUpTest, AProjectFileGivenAtStartIsImportedAndShown) {
    // Builds a project file by hand: a folder with the pad text, a space0 folder and the project's
    // details, zipped into one file.
    const std::string packed = MakeScratchFolder("story");
    WriteFile(packed + "/pad.txt", "It was a dark and stormy night.");
    platform::EnsureFolder(packed + "/space0");
    WriteFile(packed + "/pinfo.xml",
              "<project_info><project_title>Stormy</project_title><uuid>u-stormy</uuid>"
              "</project_info>");
    // The mixed case of ".Itx" and the space in the name are deliberate: the file must still be
    // recognised as a project and imported.
    const std::string file = MakeScratchFolder("given") + "/Stormy Night.Itx";
    ASSERT_TRUE(ZipFolder(packed, file));

    StartUp start_up({file});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    Yield();
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(),
              "It was a dark and stormy night.");
    // After the import the title carries the name from the packed pinfo.xml and the path of the
    // file that was given.
    EXPECT_EQ(window->GetTitle(), wxString::FromUTF8("Penwick - Stormy : " + file));
    const std::string folder = window->Session().Folder();
    // The text is already in the window's own folder, although nothing has been saved or closed
    // yet.
    EXPECT_EQ(ReadFile(folder + "/pad.txt"), "It was a dark and stormy night.");
    EXPECT_FALSE(FolderLock::IsFree(folder));
    EXPECT_NE(ReadFile(HomeFolder() + "/Documents/.pw.log").find("Opening the file given: " + file),
              std::string::npos);
    SaveScreenshot(CaptureWindow(window), "start_up_with_a_project_file.png");
}

// A file that is not there is said in the warning box over the new project
// the window opened on; the program goes on with it.
TEST_F(StartUpTest, AMissingFileGivenAtStartIsSaidOverANewProject) {
    int warnings = 0;
    // Queued before the window opens, because ShowMainWindow does not return until the warning has
    // been answered. The call runs while the box is up, presses its button and so lets the
    // start-up go on. Queued after ShowMainWindow, it would never get its turn.
    wxTheApp->CallAfter([&] {
        for (wxWindow* top : wxTopLevelWindows) {
            if (auto* box = dynamic_cast<WarnBox*>(top); box && box->IsShown()) {
                // Taken before the button is pressed, while the box is still on the screen.
                SaveScreenshot(CaptureWindow(box->GetParent()), "start_up_with_a_missing_file.png");
                ++warnings;
                box->ButtonPressed(1);
            }
        }
    });
    StartUp start_up({HomeFolder() + "/nowhere/novel.pwkb"});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    // No Yield comes before this check, so the warning must have been shown and answered inside
    // ShowMainWindow. A count of 0 would mean that no box was found.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : ");
    EXPECT_TRUE(window->IsShown());
    // The failed file does not cost the window its project: it still holds the folder of the new
    // one.
    EXPECT_FALSE(FolderLock::IsFree(window->Session().Folder()));
}

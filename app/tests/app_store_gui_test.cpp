/*
 * Exercises the application store and the start-up against real folders under a test home. Some
 * tests make the store directly and check preferences, colours, pictures and moods; the others let
 * StartUp make it through PrepareStore and then open a real window with ShowMainWindow. All of
 * them share the global g_store, which has to be null when a test begins, because PrepareStore
 * keeps a store it finds. No main loop runs, so the tests close windows and call SaveAfterLoop
 * themselves.
 */
#include "app/app_store.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include "app/start_up.h"
#include "mainwin/main_window.h"
#include "mainwin/projects_view.h"
#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "text/base_text_view.h"
#include "text/text_panel.h"

using penwick::test::HomeFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

// Each test starts from an empty data folder with no store.
class StoreTest : public testing::Test {
  protected:
    void SetUp() override { platform::DeleteFolderTree(DataFolder()); }
    // Destroy only schedules a top-level window for deletion, and ProcessIdle carries it out. The
    // windows therefore go before the store that their code may still use. A test that has already
    // deleted the store leaves g_store null, and deleting null does nothing.
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows) {
            window->Destroy();
        }
        wxTheApp->ProcessIdle();
        delete g_store;
        g_store = nullptr;
    }
    static std::string DataFolder() { return HomeFolder() + "/.local/share/.com.penwick.prefs"; }
};

// Counts the calls, so that a test can tell whether a preference change was announced.
struct Listener : IPrefsUser {
    int told = 0;
    void PrefsChanged() override { ++told; }
};

}  // namespace

TEST_F(StoreTest, FirstStartCreatesTheFoldersButNoConfUntilSaved) {
    g_store = new AppStore;
    const StorePaths& paths = g_store->Paths();
    EXPECT_EQ(paths.data_folder, DataFolder());
    EXPECT_TRUE(platform::FolderExists(DataFolder() + "/user_moods"));
    EXPECT_TRUE(platform::FolderExists(DataFolder() + "/extra"));
    EXPECT_TRUE(platform::FolderExists(HomeFolder() + "/Documents/Projects"));
    EXPECT_EQ(paths.restore_work, HomeFolder() + "/.local/share/.com.penwick.temp");
    EXPECT_EQ(paths.restore_swap, HomeFolder() + "/.local/share/.com.penwick.temp.swap");
    EXPECT_FALSE(platform::FileExists(DataFolder() + "/conf"));
    // Deleting the store is expected to write the conf file, which was absent a line earlier. The
    // pointer is cleared afterwards, or TearDown would delete the same store twice.
    delete g_store;
    g_store = nullptr;
    EXPECT_NE(ReadFile(DataFolder() + "/conf").find("<version>1.5.4</version>"), std::string::npos);
}

TEST_F(StoreTest, StickyColoursAndPictures) {
    g_store = new AppStore;
    EXPECT_EQ(g_store->StickyColour("green"), wxColour(123, 231, 151));
    EXPECT_EQ(g_store->StickyColour("red"), wxColour(247, 41, 41));
    EXPECT_FALSE(g_store->StickyColour("black").IsOk());

    // A colour name that is not known is refused and leaves the preference at its starting value,
    // yellow.
    EXPECT_FALSE(g_store->SetStickyColour("black"));
    EXPECT_EQ(g_store->GetPref("sticky_colour"), "yellow");
    EXPECT_TRUE(g_store->SetStickyColour("pink"));
    EXPECT_EQ(g_store->GetPref("sticky_colour"), "pink");
    // An unknown name yields the picture of the current colour. That is pink only because
    // SetStickyColour succeeded just above, so these lines depend on their order.
    EXPECT_EQ(g_store->StickyPicture("black"), g_store->StickyPicture("pink"));
    EXPECT_EQ(g_store->CurrentStickyPicture(), g_store->StickyPicture("pink"));
    EXPECT_NE(g_store->StickyPicture("blue"), g_store->StickyPicture("pink"));

    // Scratch pictures count from 1, and 7 is the last: the numbers on either side of that range
    // give null.
    EXPECT_EQ(g_store->ScratchPicture(0), nullptr);
    EXPECT_EQ(g_store->ScratchPicture(8), nullptr);
    EXPECT_NE(g_store->ScratchPicture(7), nullptr);
}

TEST_F(StoreTest, AMissingMoodPictureFallsBackToTheFirstBuiltInMood) {
    g_store = new AppStore;
    Listener listener;
    g_store->AddPrefsUser(&listener);
    g_store->SetPref("mood-paper-location", "1");
    g_store->SetPref("mood-paper", HomeFolder() + "/gone.jpg");
    g_store->LoadPreferences();
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");
    EXPECT_EQ(g_store->GetPref("mood-paper-location"), "");
    // Two SetPref calls and a load have happened since the listener was added, so the test asks
    // for at least one call and does not fix the number.
    EXPECT_GE(listener.told, 1);
    // The listener lives on this test's stack while the store lasts until TearDown, so it has to
    // be taken off the list before the test returns.
    g_store->RemovePrefsUser(&listener);

    // A picture that is there but does not decode gives way as well, once
    // the desk asks for it.
    const std::string broken = HomeFolder() + "/broken.jpg";
    ASSERT_TRUE(platform::WriteFileAtomically(broken, "not a picture"));
    g_store->SetPref("mood-paper-location", "1");
    g_store->SetPref("mood-paper", broken);
    g_store->LoadPreferences();
    // The file exists, so it is this call that finds the picture unusable and resets the
    // preference; the check of the preference has to come after it.
    EXPECT_NE(g_store->MoodPicture(), nullptr);
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");

    std::vector<std::string> order;
    // The sequence is checked and not just the set of names, because the mood that comes first is
    // the one a missing picture falls back to.
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        order.push_back(mood->name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Blue Sky Ideas", "Basic Brown Card", "Sharp Green Lime",
                                        "Passion Red Roses", "Far Out Space"}));
}

TEST_F(StoreTest, StartUpOpensANewProjectAndSavesAfterTheLoop) {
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
        // FALLBACK_NONE returns an invalid icon where a size is missing, so a scaled neighbour
        // cannot stand in for it and every listed size must really be in the bundle.
        EXPECT_EQ(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE).GetWidth(), size) << size;
    }
    std::string folder = window->ProjectFolder();
    EXPECT_EQ(folder, DataFolder() + "/file_0");
    EXPECT_FALSE(FolderLock::IsFree(folder)) << "the window holds its folder";

    std::string log = ReadFile(HomeFolder() + "/Documents/.pw.log");
    EXPECT_NE(log.find("<log>Opening MainWindow (4 - creating new project file)</log>"),
              std::string::npos);

    // A second copy starting now must not take this folder.
    StartUp second({});
    // The store already exists, so this PrepareStore reuses it and both start-ups share one store
    // in one process. What the second has to steer clear of is the folder the first window holds.
    second.PrepareStore();
    MainWindow* other = second.ShowMainWindow();
    EXPECT_EQ(other->GetTitle(), "Penwick - New Project 2 : ");
    EXPECT_NE(other->ProjectFolder(), folder);

    window->Close(true);
    // Stands in for the end of the event loop, where MainApp calls the same method.
    start_up.SaveAfterLoop();
    EXPECT_TRUE(platform::FileExists(DataFolder() + "/conf"));
    EXPECT_NE(ReadFile(DataFolder() + "/open_files").find("<title>New Project 1</title>"),
              std::string::npos);
}

// The selected project is found in two steps: conf names the uuid u-novel, and open_files ties
// that uuid to the folder file_3. The files must be written before PrepareStore, which loads the
// store from them.
TEST_F(StoreTest, StartUpReopensTheSelectedProject) {
    std::string folder = DataFolder() + "/file_3";
    platform::EnsureFolder(DataFolder(), true);
    platform::EnsureFolder(folder);
    WriteFile(folder + "/pad.txt", "Chapter one");
    WriteFile(folder + "/pinfo.xml",
              "<project_info><project_title>Novel</project_title><uuid>u-novel</uuid>"
              "<project_file>/home/w/novel.itx</project_file></project_info>");
    WriteFile(DataFolder() + "/conf", "<conf><selected_project>u-novel</selected_project></conf>");
    WriteFile(DataFolder() + "/open_files",
              "<open_files><file><dir>" + folder +
                  "</dir><uuid>u-novel</uuid></file><projects>"
                  "<project><title>Novel</title><file>/home/w/novel.itx</file><uuid>u-novel</uuid>"
                  "</project></projects></open_files>");

    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();
    EXPECT_EQ(window->ProjectFolder(), folder);
    // The title is the project's name, then " : " and its project file. A new project has no file
    // yet, which is why its title ends right after the colon and space.
    EXPECT_EQ(window->GetTitle(), "Penwick - Novel : /home/w/novel.itx");
    ASSERT_NE(window->CurrentProject(), nullptr);
    EXPECT_EQ(window->CurrentProject()->uuid, "u-novel");
}

TEST_F(StoreTest, ADataFolderThatCannotBeMadeIsLoggedAndTheWindowStillOpens) {
    platform::EnsureFolder(HomeFolder() + "/.local/share", true);
    // A plain file at this path keeps the folder from being created, whatever rights the test runs
    // with.
    WriteFile(DataFolder(), "a file where the data folder should be");

    StartUp start_up({});
    start_up.PrepareStore();
    MainWindow* window = start_up.ShowMainWindow();

    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->ProjectFolder().empty());
    EXPECT_TRUE(window->SaveProject()) << "nothing to save is no failure";
    EXPECT_NE(
        ReadFile(HomeFolder() + "/Documents/.pw.log").find("Could not create the data folder"),
        std::string::npos);
    // Clears the path again, so that the file does not block the data folder of a later test.
    platform::DeleteFileForced(DataFolder());
}

TEST_F(StoreTest, TypedTextIsThereAgainAfterClosingAndStartingAgain) {
    {
        StartUp start_up({});
        start_up.PrepareStore();
        MainWindow* window = start_up.ShowMainWindow();
        base_text_view* pad = window->GetProjectsView()->ActivePad();
        // wxUIActionSimulator sends its keys to whatever has the focus, so the pad must have it
        // before typing begins.
        pad->control()->SetFocus();
        Yield();
        wxUIActionSimulator typing;
        typing.Text("Once upon a time");
        Yield();
        ASSERT_EQ(pad->control()->GetValue(), "Once upon a time");
        window->Close(true);
        Yield();
        start_up.SaveAfterLoop();
        // Without this the next PrepareStore would keep the store in memory, and the test would
        // not show that the text came back from disk.
        delete g_store;
        g_store = nullptr;
    }
    StartUp again({});
    again.PrepareStore();
    MainWindow* window = again.ShowMainWindow();
    EXPECT_EQ(window->GetProjectsView()->ActivePad()->control()->GetValue(), "Once upon a time");
    // Number 1 again, not 2: the earlier project was reopened and no new one was made.
    EXPECT_EQ(window->GetTitle(), "Penwick - New Project 1 : ");
}

// SetUp has removed the data folder, so only the swap folder exists. PrepareStore has to rename it
// before loading the preferences; only then can the value 27 from its conf be read. The rename
// also explains why the swap folder is gone afterwards.
TEST_F(StoreTest, DataLeftOnlyInTheSwapFolderIsBroughtBackAtStart) {
    std::string swap = HomeFolder() + "/.local/share/.com.penwick.temp.swap";
    platform::EnsureFolder(swap, true);
    WriteFile(swap + "/conf", "<conf><lines>27</lines></conf>");

    StartUp start_up({});
    start_up.PrepareStore();

    EXPECT_EQ(g_store->GetIntPref("lines"), 27);
    EXPECT_FALSE(platform::FolderExists(swap));
}

/*
 * Checks what an AppStore makes on disk, what it offers the widgets, and how it answers names and
 * pictures it cannot use. Each test creates the store itself and reaches it through the global
 * g_store, as the widgets' environment does. Values go in as text through SetPref() and are read
 * back through the calls that interpret them.
 */
#include "store/app_store.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>

#include "platform/atomic_file.h"
#include "platform/file_system.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"

using penwick::test::HomeFolder;
using penwick::test::ReadFile;

namespace {

using StoreTest = penwick::test::NoStoreTest;

// Counts the notices it gets. It lives on its test's stack, so it has to be taken off the store's
// list before the test returns.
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
    // No "conf" exists while the store lives, yet it can be read after the delete below:
    // destroying the store is what saves it here.
    EXPECT_FALSE(platform::FileExists(DataFolder() + "/conf"));
    delete g_store;
    g_store = nullptr;
    EXPECT_NE(ReadFile(DataFolder() + "/conf").find("<version>1.5.4</version>"), std::string::npos);
}

TEST_F(StoreTest, WhileItLivesTheStoreIsTheWidgetsEnvironment) {
    g_store = new AppStore;
    g_store->LoadPreferences();
    IWidgetEnvironment* environment = WidgetEnvironment();
    ASSERT_EQ(environment, static_cast<IWidgetEnvironment*>(g_store));
    EXPECT_EQ(environment->MoodPicture(), g_store->MoodPicture());
    EXPECT_NE(environment->MoodPicture(), nullptr);

    // The pad's face is the writer's override when there is one.
    EXPECT_EQ(environment->PadFace(), "Comic Sans MS");
    g_store->SetPref("override_font", "DejaVu Serif");
    EXPECT_EQ(environment->PadFace(), "DejaVu Serif");
    // The preference is text and comes back as a number; 1.25 is exact in binary, so comparing for
    // equality holds.
    g_store->SetPref("scale", "1.25");
    EXPECT_EQ(environment->PadZoomScale(), 1.25);
    for (bool wanted : {true, false}) {
        g_store->SetBoolPref("show_projects_dialog", wanted);
        EXPECT_EQ(environment->ProjectsWindowWanted(), wanted);
    }

    // The environment is the store itself, so it must be cleared along with it, or widgets would
    // keep a dangling pointer.
    delete g_store;
    g_store = nullptr;
    EXPECT_EQ(WidgetEnvironment(), nullptr);
}

TEST_F(StoreTest, StickyColoursAndPictures) {
    g_store = new AppStore;
    EXPECT_EQ(g_store->StickyColour("green"), wxColour(123, 231, 151));
    EXPECT_EQ(g_store->StickyColour("red"), wxColour(247, 41, 41));
    EXPECT_FALSE(g_store->StickyColour("black").IsOk());

    // A refused name leaves the preference as it was, here "yellow".
    EXPECT_FALSE(g_store->SetStickyColour("black"));
    EXPECT_EQ(g_store->GetPref("sticky_colour"), "yellow");
    EXPECT_TRUE(g_store->SetStickyColour("pink"));
    EXPECT_EQ(g_store->GetPref("sticky_colour"), "pink");
    // Unlike StickyColour(), an unknown name still gets a picture: the one for "pink", the colour
    // just chosen.
    EXPECT_EQ(g_store->StickyPicture("black"), g_store->StickyPicture("pink"));
    EXPECT_NE(g_store->StickyPicture("blue"), g_store->StickyPicture("pink"));

    EXPECT_EQ(g_store->ScratchPicture(0), nullptr);
    // Numbers on both sides of the range give null: 0 is below it and 8 above, while 7 has a
    // picture.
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
    EXPECT_GE(listener.told, 1);
    g_store->RemovePrefsUser(&listener);

    // A picture that is there but does not decode gives way as well, once
    // the desk asks for it.
    const std::string broken = DataFolder() + "/user_moods/mood_0/mood.jpg";
    ASSERT_TRUE(platform::EnsureFolder(DataFolder() + "/user_moods/mood_0"));
    ASSERT_TRUE(platform::WriteFileAtomically(broken, "not a picture"));
    g_store->SetPref("mood-paper-location", "1");
    g_store->SetPref("mood-paper", broken);
    g_store->LoadPreferences();
    EXPECT_NE(g_store->MoodPicture(), nullptr);
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");

    // The names are not alphabetical, so this pins the container's own order, whose first entry is
    // the mood the store falls back on.
    std::vector<std::string> order;
    for (const auto& [file, mood] : g_store->BuiltInMoods()) {
        order.push_back(mood->name);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"Blue Sky Ideas", "Basic Brown Card", "Sharp Green Lime",
                                        "Passion Red Roses", "Far Out Space"}));
}

// The store's moods: the built-in and the writer's own, the mood records of
// older "conf" files, and the mood picture in use.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "widgets/label_box.h"

using penwick::test::HomeFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;
using penwick::test::Yield;

namespace {

// Writes real picture files into the user moods folder and reads back the colour the store shows
// for them, so that a test can tell which picture is in use without comparing whole images.
class MoodsTest : public penwick::test::NoStoreTest {
  protected:
    static std::string UserMoods() { return DataFolder() + "/user_moods"; }
    // A user mood folder "mood_N" holding a plain picture of the colour.
    static std::string MakeMoodPicture(int n, const wxColour& colour, int size = 64) {
        const std::string folder = UserMoods() + "/mood_" + std::to_string(n);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // helper has to return the path.
        EXPECT_TRUE(platform::EnsureFolder(folder, true));
        wxImage image(size, size);
        image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
        EXPECT_TRUE(image.SaveFile(folder + "/mood.jpg", wxBITMAP_TYPE_JPEG));
        return folder + "/mood.jpg";
    }
    // One pixel stands for the whole picture, as MakeMoodPicture() fills it with a single colour.
    // Without a picture the result is an invalid colour.
    static wxColour PictureColour() {
        const platform::TilePicture* picture = g_store->MoodPicture();
        if (!picture) {
            return wxColour();
        }
        wxImage image = picture->ToImage();
        return wxColour(image.GetRed(2, 2), image.GetGreen(2, 2), image.GetBlue(2, 2));
    }
    // JPEG does not keep colours exactly, so each channel may be off by up to 11. The test colours
    // lie much further apart: blue (20, 40, 220) and green (20, 200, 40) differ by 160 in green
    // and 180 in blue.
    static bool Near(const wxColour& a, const wxColour& b) {
        return std::abs(a.Red() - b.Red()) < 12 && std::abs(a.Green() - b.Green()) < 12 &&
               std::abs(a.Blue() - b.Blue()) < 12;
    }
    // Lets the chosen picture finish decoding and take its place.
    static void WaitForMoodPicture() {
        // Gives up after 200 rounds, at least a second of sleeping, so a picture that stays
        // pending lets the checks after it fail instead of hanging the run.
        for (int i = 0; i < 200 && g_store->MoodPicturePending(); ++i) {
            wxMilliSleep(5);
            Yield(1);
        }
    }
};

TEST_F(MoodsTest, TheWritersMoodsComeFromMoodsConfAndGoBackToIt) {
    platform::EnsureFolder(UserMoods(), true);
    WriteFile(UserMoods() + "/moods.conf",
              "<?xml version=\"1.0\"?>\n<moods>\n"
              " <mood><name>Sea</name><file>mood_0\\mood.jpg</file></mood>\n"
              " <mood><name>Hills</name><file>mood_3/mood.jpg</file></mood>\n"
              "</moods>\n");
    g_store = new AppStore;
    ASSERT_EQ(g_store->UserMoods().size(), 2u);
    EXPECT_EQ(g_store->UserMoods()[0]->name, "Sea");
    // Names in "moods.conf" are relative to the user moods folder and may use a backslash as
    // separator; in memory each becomes a full path with forward slashes.
    EXPECT_EQ(g_store->UserMoods()[0]->file, UserMoods() + "/mood_0/mood.jpg");
    EXPECT_EQ(g_store->UserMoods()[1]->file, UserMoods() + "/mood_3/mood.jpg");

    // The list hands out shared moods, so a change made through the pointer is what the next save
    // writes. The full path goes back to its relative form, "mood_3/mood.jpg", which keeps the
    // file independent of where the home folder lies.
    g_store->UserMoods()[1]->name = "Green Hills";
    ASSERT_TRUE(g_store->SavePreferences());
    const std::string written = ReadFile(UserMoods() + "/moods.conf");
    EXPECT_NE(written.find("<name>Green Hills</name>\n  <file>mood_3/mood.jpg</file>"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<file>mood_0/mood.jpg</file>"), std::string::npos) << written;
}

TEST_F(MoodsTest, NamesThatLeaveTheUserMoodsFolderAreNeitherReadNorDeleted) {
    const std::string victim = HomeFolder() + "/victim";
    // Shaped like a real user mood, "mood_0/mood.jpg", so that only its place outside the user
    // moods folder can get it refused.
    platform::EnsureFolder(victim + "/mood_0", true);
    WriteFile(victim + "/mood_0/mood.jpg", "keep me");
    platform::EnsureFolder(UserMoods(), true);
    // The same outside picture is named in every way the store reads: here by climbing out with
    // ".." and by full path, and in "conf" below as the mood in use and in both lists of older
    // records.
    WriteFile(UserMoods() + "/moods.conf",
              "<moods>\n"
              " <mood><name>Up</name><file>../../../victim/mood_0/mood.jpg</file></mood>\n"
              " <mood><name>Abs</name><file>" +
                  victim + "/mood_0/mood.jpg</file></mood>\n</moods>\n");
    WriteFile(DataFolder() + "/conf",
              "<conf>\n <mood-paper-location>1</mood-paper-location>\n <mood-paper>" + victim +
                  "/mood_0/mood.jpg</mood-paper>\n"
                  " <user_moods><mood><internal>0</internal><name>X</name><file>../../victim/"
                  "mood_0/mood.jpg</file></mood></user_moods>\n"
                  " <moods><mood><name>Y</name><file>../../victim/mood_0/mood.jpg</file></mood>"
                  "</moods>\n</conf>\n");
    g_store = new AppStore;
    g_store->LoadPreferences();
    EXPECT_TRUE(g_store->UserMoods().empty());
    // Still the five built-in moods, so the record "Y" under <moods> was dropped as well.
    EXPECT_EQ(g_store->BuiltInMoods().size(), 5u);
    // The named picture is not read: the first built-in mood stands in.
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");
    // Removing a user mood deletes its folder, so a mood made by hand with a file elsewhere must
    // be refused before anything on disk is touched.
    const Mood outside("Outside", victim + "/mood_0/mood.jpg", false);
    EXPECT_FALSE(g_store->RemoveUserMood(&outside));
    ASSERT_TRUE(g_store->SavePreferences());
    EXPECT_EQ(ReadFile(victim + "/mood_0/mood.jpg"), "keep me");
}

TEST_F(MoodsTest, MoodRecordsOfAnOlderConfJoinTheMoods) {
    platform::EnsureFolder(UserMoods(), true);
    // The records under <moods> sit in tags called "a" and "b": a record is known by the name and
    // file it holds, not by its tag.
    WriteFile(DataFolder() + "/conf",
              "<conf>\n"
              " <moods><a><name>Deep Card</name><file>card.jpg</file></a>"
              "<b><name>Extra</name><file>extra.jpg</file><internal>1</internal></b></moods>\n"
              " <user_moods><mood><internal>0</internal><name>Mine</name>"
              "<file>mood_2/mood.jpg</file></mood></user_moods>\n"
              "</conf>\n");
    g_store = new AppStore;
    g_store->LoadPreferences();
    // "card.jpg" is already the key of a built-in mood, so its record only changes the name, while
    // "extra.jpg" is a new key and adds a mood.
    EXPECT_EQ(g_store->BuiltInMoods().at("card.jpg")->name, "Deep Card");
    EXPECT_EQ(g_store->BuiltInMoods().at("extra.jpg")->name, "Extra");
    ASSERT_EQ(g_store->UserMoods().size(), 1u);
    EXPECT_EQ(g_store->UserMoods()[0]->file, UserMoods() + "/mood_2/mood.jpg");
    // The records are turned into moods and do not linger as a preference called "moods".
    EXPECT_EQ(g_store->AllPrefs().count("moods"), 0u);
}

TEST_F(MoodsTest, AUserMoodNamedByConfIsTheMoodAtStartAndItsRemovalFallsBackNextTime) {
    const std::string picture = MakeMoodPicture(0, wxColour(200, 30, 30));
    WriteFile(UserMoods() + "/moods.conf",
              "<moods><mood><name>Red</name><file>mood_0/mood.jpg</file></mood></moods>");
    WriteFile(DataFolder() + "/conf",
              "<conf>\n <mood-paper-location>1</mood-paper-location>\n"
              " <mood-paper>" +
                  picture + "</mood-paper>\n</conf>\n");
    g_store = new AppStore;
    g_store->LoadPreferences();
    ASSERT_EQ(g_store->UserMoods().size(), 1u);
    // The preference holds only a path. The store matches it to the listed mood with that file, so
    // this is the very same pointer and not a copy.
    EXPECT_EQ(g_store->CurrentMood(), g_store->UserMoods()[0]);
    EXPECT_TRUE(Near(PictureColour(), wxColour(200, 30, 30)));

    // Removing the mood in use leaves its picture in use until the end.
    ASSERT_TRUE(g_store->RemoveUserMood(g_store->UserMoods()[0].get()));
    EXPECT_FALSE(platform::FolderExists(UserMoods() + "/mood_0"));
    EXPECT_EQ(g_store->CurrentMood(), nullptr);
    EXPECT_TRUE(Near(PictureColour(), wxColour(200, 30, 30)));
    // The preference still names the deleted file, which is what makes the next store fall back to
    // the first built-in mood.
    EXPECT_EQ(g_store->GetPref("mood-paper"), picture);
    // Stands for a restart: the old store has to be gone, with its files saved, before the new one
    // reads them.
    delete g_store;

    g_store = new AppStore;
    g_store->LoadPreferences();
    EXPECT_EQ(g_store->GetPref("mood-paper"), "bluesky.jpg");
    EXPECT_EQ(g_store->CurrentMood(), g_store->BuiltInMoods().begin()->second);
    EXPECT_EQ(ReadFile(UserMoods() + "/moods.conf").find("Red"), std::string::npos);
}

TEST_F(MoodsTest, AChosenPictureReplacesTheOldOneOnceDecodedAndABrokenOneChangesNothing) {
    const std::string blue = MakeMoodPicture(0, wxColour(20, 40, 220));
    const std::string green = MakeMoodPicture(1, wxColour(20, 200, 40));
    g_store = new AppStore;
    g_store->LoadPreferences();
    // The pointers are kept because blue_mood is chosen a second time below, after its folder has
    // been deleted.
    auto blue_mood = g_store->AppendUserMood(Mood("Blue", blue, false));
    auto green_mood = g_store->AppendUserMood(Mood("Green", green, false));

    g_store->SetCurrentMood(blue_mood);
    // The former picture stays in use until the new one is decoded, so looking at the colour
    // without waiting could still find the old one.
    WaitForMoodPicture();
    EXPECT_TRUE(Near(PictureColour(), wxColour(20, 40, 220)));
    EXPECT_EQ(g_store->GetPref("mood-paper"), blue);
    // "1" goes with a full path to a user's mood; a built-in mood, chosen at the end, stores a
    // bare file name and an empty location.
    EXPECT_EQ(g_store->GetPref("mood-paper-location"), "1");

    g_store->SetCurrentMood(green_mood);
    WaitForMoodPicture();
    EXPECT_TRUE(Near(PictureColour(), wxColour(20, 200, 40)));

    // A picture gone since: the preferences and the mood change, the
    // picture stays.
    platform::DeleteFolderTree(UserMoods() + "/mood_0");
    g_store->SetCurrentMood(blue_mood);
    WaitForMoodPicture();
    // The choice itself is kept although its file is gone; only the picture still comes from the
    // green mood.
    EXPECT_EQ(g_store->CurrentMood(), blue_mood);
    EXPECT_EQ(g_store->GetPref("mood-paper"), blue);
    EXPECT_TRUE(Near(PictureColour(), wxColour(20, 200, 40)));

    g_store->SetCurrentMood(g_store->BuiltInMoods().at("card.jpg"));
    WaitForMoodPicture();
    EXPECT_EQ(g_store->GetPref("mood-paper"), "card.jpg");
    EXPECT_EQ(g_store->GetPref("mood-paper-location"), "");
    // Being unlike the green is enough here: it shows that the failed choice before did not block
    // later pictures from taking their place.
    EXPECT_FALSE(Near(PictureColour(), wxColour(20, 200, 40)));
}

TEST_F(MoodsTest, WindowsThatKeepAPictureOfTheMoodShowTheNewOne) {
    const std::string blue = MakeMoodPicture(0, wxColour(20, 40, 220));
    const std::string red = MakeMoodPicture(1, wxColour(220, 30, 30));
    g_store = new AppStore;
    g_store->LoadPreferences();
    g_store->SetCurrentMood(g_store->AppendUserMood(Mood("Blue", blue, false)));
    WaitForMoodPicture();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "labels", wxPoint(0, 0), wxSize(300, 120));
    auto* label = new LabelBox(frame, "DejaVu Sans", true);
    // With the desk background on, the label paints from a picture it made of the mood, which
    // would go stale if a change of mood did not reach it.
    label->SetDeskBackground(true);
    label->SetSize(0, 0, 200, 60);
    frame->Show();
    Yield();
    // The conversion makes an image of its own, so "before" keeps its pixels when the label renews
    // its picture.
    const wxImage before = label->BackgroundPicture().ConvertToImage();

    // Nothing is called on the label from here on: the store's change alone has to make it renew
    // its picture.
    g_store->SetCurrentMood(g_store->AppendUserMood(Mood("Red", red, false)));
    WaitForMoodPicture();
    Yield();
    const wxImage after = label->BackgroundPicture().ConvertToImage();
    // The label veils the mood in white: blue shows through before, red after.
    EXPECT_GT(before.GetBlue(3, 3), before.GetRed(3, 3));
    // Channels are compared with each other because the veil lightens them all. Half white, for
    // example, would turn (20, 40, 220) into about (137, 147, 237), where blue still leads red.
    EXPECT_GT(after.GetRed(3, 3), after.GetBlue(3, 3));
}

}  // namespace

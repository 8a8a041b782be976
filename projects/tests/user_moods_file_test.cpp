/*
 * Checks how the user's own moods are sized, read, written and screened. The path rule and the
 * record reader are tested alone first, then together through moods.conf, which the later tests
 * save or write in a scratch folder and load back. On disk a picture is named relative to the user
 * moods folder, while a loaded mood holds its full path.
 */
#include "projects/user_moods_file.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "projects/mood.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;
using penwick::test::ReadFile;
using penwick::test::WriteFile;

namespace {

// The larger of 150/width and 84/height is the scale, so the box is covered and one side may stick
// out. For 300 x 100 the factors are 0.5 and 0.84, and 0.84 gives 252 x 84. A zero width gives 0 x
// 0.
TEST(MoodThumbnail, CoversOneHundredFiftyByEightyFourKeepingTheShape) {
    struct Case {
        int width, height, thumb_width, thumb_height;
    };
    for (const Case& c :
         {Case{300, 100, 252, 84}, Case{150, 300, 150, 300}, Case{150, 84, 150, 84},
          Case{6000, 4000, 150, 100}, Case{1000, 100, 840, 84}, Case{0, 100, 0, 0}}) {
        ThumbnailSize size = MoodThumbnailSize(c.width, c.height);
        EXPECT_EQ(size.width, c.thumb_width) << c.width << " x " << c.height;
        EXPECT_EQ(size.height, c.thumb_height) << c.width << " x " << c.height;
    }
}

// A missing internal element means built in, but once present its text decides: 1 is true, while 0
// and yes are both false. Missing names and files stay empty, and an unknown child is ignored.
TEST(MoodRecord, ReadsTheFieldsOfAConfRecordAndIsBuiltInWithoutInternal) {
    struct Case {
        const char* xml;
        const char* name;
        const char* file;
        bool internal;
    };
    const Case cases[] = {
        {"<m><name>Sea</name><file>sea.jpg</file></m>", "Sea", "sea.jpg", true},
        {"<m><internal>1</internal><name>A</name></m>", "A", "", true},
        {"<m><internal>0</internal><file>f</file><other>x</other></m>", "", "f", false},
        {"<m><internal>yes</internal></m>", "", "", false},
    };
    for (const Case& c : cases) {
        wxXmlDocument doc;
        wxString xml = wxString::FromUTF8(c.xml);
        wxStringInputStream stream(xml);
        ASSERT_TRUE(doc.Load(stream)) << c.xml;
        Mood mood(doc.GetRoot());
        EXPECT_EQ(mood.name, c.name) << c.xml;
        EXPECT_EQ(mood.file, c.file) << c.xml;
        EXPECT_EQ(mood.internal, c.internal) << c.xml;
    }
}

TEST(UserMoodPaths, OnlyAMoodFolderDirectlyInsideTheUserMoodsFolderIsAMood) {
    const std::string folder = "/home/w/.local/share/.com.penwick.prefs/user_moods";
    struct Case {
        std::string stored;
        std::string path;  // empty: not a user mood
    };
    // A backslash counts as a slash, and a full path passes only below this very folder. The rest
    // must be mood_ with digits, then mood.jpg: mood_1a fails on its letter, mood_0/sub/mood.jpg
    // on its extra level.
    const Case cases[] = {
        {"mood_0/mood.jpg", folder + "/mood_0/mood.jpg"},
        {"mood_12\\mood.jpg", folder + "/mood_12/mood.jpg"},
        {folder + "/mood_3/mood.jpg", folder + "/mood_3/mood.jpg"},
        {"../x", ""},
        {"/etc/passwd", ""},
        {"mood_0/../../x/mood.jpg", ""},
        {"mood_/mood.jpg", ""},
        {"mood_1a/mood.jpg", ""},
        {"mood_0/thumb.jpg", ""},
        {"mood_0/sub/mood.jpg", ""},
        {"/elsewhere/user_moods/mood_0/mood.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserMoodPicturePath(folder, c.stored), c.path) << c.stored;
    }
    // This lookup wants the full path: a relative name gives an empty string, though
    // UserMoodPicturePath accepts it.
    EXPECT_EQ(UserMoodFolderOf(folder, folder + "/mood_3/mood.jpg"), folder + "/mood_3");
    EXPECT_EQ(UserMoodFolderOf(folder, "mood_3/mood.jpg"), "");
    EXPECT_EQ(UserMoodFolderOf(folder, folder + "/../mood_3/mood.jpg"), "");
}

TEST(UserMoodsFile, RoundTripsTheListInOrderWithRelativeNames) {
    const std::string folder = MakeScratchFolder("moods_round_trip");
    const Mood first("Sea & Sky", folder + "/mood_0/mood.jpg", false);
    const Mood second("Ünïcode", folder + "/mood_7/mood.jpg", false);
    ASSERT_TRUE(SaveUserMoodsFile(folder, {&first, &second}));

    const std::string written = ReadFile(folder + "/moods.conf");
    // The raw text is checked because a load alone would not show the escaped ampersand or the
    // relative file name.
    EXPECT_NE(
        written.find(" <mood>\n  <name>Sea &amp; Sky</name>\n  <file>mood_0/mood.jpg</file>\n"),
        std::string::npos)
        << written;

    // No picture was written, so loading must go by the entries alone.
    const std::vector<Mood> read = LoadUserMoodsFile(folder);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Sea & Sky");
    EXPECT_EQ(read[0].file, first.file);
    EXPECT_FALSE(read[0].internal);
    EXPECT_EQ(read[1].name, "Ünïcode");
    EXPECT_EQ(read[1].file, second.file);

    // Saving no moods still writes a file, with an empty root that replaces the old entries.
    ASSERT_TRUE(SaveUserMoodsFile(folder, {}));
    EXPECT_TRUE(LoadUserMoodsFile(folder).empty());
    EXPECT_NE(ReadFile(folder + "/moods.conf").find("<moods/>"), std::string::npos);
}

TEST(UserMoodsFile, SkipsEntriesWithoutANameOrAMoodPicture) {
    const std::string folder = MakeScratchFolder("moods_hostile");
    // Two of the six entries survive. The first two point outside the mood folders, the third has
    // an empty name, and the fifth is not a mood element although its content is valid.
    WriteFile(folder + "/moods.conf",
              "<?xml version=\"1.0\"?>\n<moods>\n"
              " <mood><name>Up</name><file>../x</file></mood>\n"
              " <mood><name>Abs</name><file>/etc/passwd</file></mood>\n"
              " <mood><name></name><file>mood_1/mood.jpg</file></mood>\n"
              " <mood><name>Old</name><file>mood_2\\mood.jpg</file></mood>\n"
              " <other><name>No</name><file>mood_3/mood.jpg</file></other>\n"
              " <mood><name>A</name><name>B</name><file>mood_4/mood.jpg</file></mood>\n"
              "</moods>\n");
    const std::vector<Mood> read = LoadUserMoodsFile(folder);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Old");
    EXPECT_EQ(read[0].file, folder + "/mood_2/mood.jpg");
    EXPECT_EQ(read[1].name, "B");  // a later child replaces an earlier one
}

// The list is written anew when the writer's moods change: a damaged one is
// copied aside first, so the names it held can still be found.
TEST(UserMoodsFile, ADamagedListGivesNoMoodsAndIsKeptAside) {
    const std::string folder = MakeScratchFolder("moods_damaged");
    WriteFile(folder + "/moods.conf", "<moods><mood><name>Rain</name><file>mood_0/mo");
    // The text breaks off inside the file element, so it cannot parse. The load itself makes the
    // copy.
    EXPECT_TRUE(LoadUserMoodsFile(folder).empty());
    EXPECT_EQ(ReadFile(folder + "/moods.conf_bad.xml"),
              "<moods><mood><name>Rain</name><file>mood_0/mo");
}

}  // namespace

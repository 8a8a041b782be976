// Making a user mood's files from a picture the writer chose: which names
// are read, the "mood_N" folder, "mood.jpg" and "thumb.jpg", and that a
// failure leaves nothing behind in the user moods folder.
#include "store/user_mood_files.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/quantize.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/picture_file.h"
#include "store/app_store.h"
#include "tests/support/app_store_test.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_home.h"

namespace {

using penwick::test::MakeScratchFolder;
using penwick::test::WriteFile;
using Result = UserMoodFilesResult;

class UserMoodFilesTest : public penwick::test::AppStoreTest {
  protected:
    void SetUp() override {
        AppStoreTest::SetUp();
        m_pictures = MakeScratchFolder("pictures");
    }
    void TearDown() override {
        std::filesystem::remove_all(m_pictures);
        AppStoreTest::TearDown();
    }

    static std::string MoodsFolder() { return g_store->Paths().user_moods_folder; }
    // What the user moods folder holds, sorted.
    static std::vector<std::string> MoodsFolderNames() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(MoodsFolder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A picture, left half red and right half blue, saved under `name`.
    std::string Picture(const std::string& name, int width, int height,
                        wxBitmapType type = wxBITMAP_TYPE_PNG) const {
        wxImage image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.SetRGB(x, y, x < width / 2 ? 220 : 20, 20, x < width / 2 ? 20 : 220);
            }
        }
        if (type == wxBITMAP_TYPE_GIF) {
            // GIF stores a palette of at most 256 colours. The quantizer
            // adds 20 reserved colours of its own and writes past its tables
            // when asked for 256, so it is asked for 236.
            wxImage with_palette;
            wxQuantize::Quantize(image, with_palette, 236);
            image = with_palette;
        }
        const std::string path = m_pictures + "/" + name;
        EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), type)) << name;
        return path;
    }

    std::string m_pictures;
};

// Every picture type the name may give, in any letter case: both files are
// made as JPEG in mood_0, "mood.jpg" at the picture's own size.
TEST_F(UserMoodFilesTest, EveryPictureTypeIsMadeIntoAMood) {
    const struct {
        const char* name;
        wxBitmapType type;
    } kCases[] = {
        {"PHOTO.JPG", wxBITMAP_TYPE_JPEG},  {"photo.jpeg", wxBITMAP_TYPE_JPEG},
        {"photo.png", wxBITMAP_TYPE_PNG},   {"photo.bmp", wxBITMAP_TYPE_BMP},
        {"photo.gif", wxBITMAP_TYPE_GIF},   {"photo.tif", wxBITMAP_TYPE_TIFF},
        {"Photo.Tiff", wxBITMAP_TYPE_TIFF},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const UserMoodFiles made =
            MakeUserMoodFiles(Picture(c.name, 300, 200, c.type), MoodsFolder());
        ASSERT_EQ(made.result, Result::kMade);
        EXPECT_EQ(made.mood_file, MoodsFolder() + "/mood_0/mood.jpg");

        const wxImage mood = platform::DecodePicture(made.mood_file, wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(mood.IsOk());
        EXPECT_EQ(mood.GetSize(), wxSize(300, 200));
        EXPECT_GT(mood.GetRed(10, 100), 180);  // the picture's own pixels
        EXPECT_GT(mood.GetBlue(290, 100), 180);
        const wxImage thumb =
            platform::DecodePicture(MoodsFolder() + "/mood_0/thumb.jpg", wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(thumb.IsOk());
        EXPECT_EQ(thumb.GetSize(), wxSize(150, 100));
        EXPECT_GT(thumb.GetBlue(140, 50), 180);

        ASSERT_TRUE(platform::DeleteFolderTree(MoodsFolder() + "/mood_0"));
    }
}

// The thumbnail covers 150 x 84 with one side exactly 150 or 84.
TEST_F(UserMoodFilesTest, TheThumbnailCoversItsBox) {
    const struct {
        int width, height, thumb_width, thumb_height;
    } kCases[] = {{300, 100, 252, 84}, {150, 300, 150, 300}, {600, 336, 150, 84}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const UserMoodFiles made =
            MakeUserMoodFiles(Picture("picture.png", c.width, c.height), MoodsFolder());
        ASSERT_EQ(made.result, Result::kMade);
        const wxImage thumb =
            platform::DecodePicture(MoodsFolder() + "/mood_0/thumb.jpg", wxBITMAP_TYPE_JPEG);
        EXPECT_EQ(thumb.GetSize(), wxSize(c.thumb_width, c.thumb_height));
        ASSERT_TRUE(platform::DeleteFolderTree(MoodsFolder() + "/mood_0"));
    }
}

// Names of other types are not read, and pictures that do not decode are
// refused; neither leaves anything in the user moods folder.
TEST_F(UserMoodFilesTest, WhatIsNotAPictureMakesNothing) {
    const std::string png = Picture("photo.png", 40, 30);
    const std::string webp = m_pictures + "/photo.webp";
    std::filesystem::copy_file(png, webp);  // decodable, but not by its name
    const std::string no_ending = m_pictures + "/photo";
    std::filesystem::copy_file(png, no_ending);
    const std::string text = m_pictures + "/letter.jpg";
    WriteFile(text, "Dear diary, this is not a picture.\n");
    const std::string png_as_jpeg = m_pictures + "/photo-png.jpg";
    std::filesystem::copy_file(png, png_as_jpeg);  // read as the type its name says
    const std::string empty = m_pictures + "/empty.gif";
    WriteFile(empty, "");

    const struct {
        std::string path;
        Result result;
    } kCases[] = {
        {webp, Result::kUnknownType}, {no_ending, Result::kUnknownType},
        {text, Result::kUnreadable},  {png_as_jpeg, Result::kUnreadable},
        {empty, Result::kUnreadable}, {m_pictures + "/gone.png", Result::kUnreadable},
    };
    const std::vector<std::string> before = MoodsFolderNames();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        const UserMoodFiles made = MakeUserMoodFiles(c.path, MoodsFolder());
        EXPECT_EQ(made.result, c.result);
        EXPECT_EQ(made.mood_file, "");
        EXPECT_EQ(MoodsFolderNames(), before);
    }
}

// The smallest free number: mood_0 is taken again after its mood was
// removed, though mood_1 still exists.
TEST_F(UserMoodFilesTest, TheSmallestFreeFolderIsUsed) {
    const std::string picture = Picture("photo.png", 200, 100);
    const UserMoodFiles first = MakeUserMoodFiles(picture, MoodsFolder());
    const UserMoodFiles second = MakeUserMoodFiles(picture, MoodsFolder());
    EXPECT_EQ(first.mood_file, MoodsFolder() + "/mood_0/mood.jpg");
    EXPECT_EQ(second.mood_file, MoodsFolder() + "/mood_1/mood.jpg");

    const AppStore::MoodPtr mood =
        g_store->AppendUserMood(Mood("User Mood", first.mood_file, false));
    g_store->AppendUserMood(Mood("User Mood", second.mood_file, false));
    ASSERT_TRUE(g_store->RemoveUserMood(mood.get()));
    ASSERT_EQ(MoodsFolderNames(), std::vector<std::string>{"mood_1"});

    const UserMoodFiles third = MakeUserMoodFiles(picture, MoodsFolder());
    EXPECT_EQ(third.result, Result::kMade);
    EXPECT_EQ(third.mood_file, MoodsFolder() + "/mood_0/mood.jpg");
    EXPECT_EQ(MoodsFolderNames(), (std::vector<std::string>{"mood_0", "mood_1"}));
}

// A full disk (a file size limit stands in for it) and a user moods folder
// that cannot take a new folder: not written, and no mood_N folder stays.
TEST_F(UserMoodFilesTest, AFailedWriteLeavesNoFolder) {
    // Noise, so that "mood.jpg" is far larger than the limit.
    wxImage noise(400, 300);
    std::mt19937 random(3);
    unsigned char* pixels = noise.GetData();
    std::generate(pixels, pixels + 400 * 300 * 3, [&] { return random() & 0xff; });
    const std::string picture = m_pictures + "/noise.png";
    ASSERT_TRUE(noise.SaveFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_PNG));

    UserMoodFiles made{};
    {
        penwick::test::FileSizeLimit full_disk(16384);
        made = MakeUserMoodFiles(picture, MoodsFolder());
    }

    EXPECT_EQ(made.result, Result::kNotWritten);
    EXPECT_EQ(made.mood_file, "");
    EXPECT_TRUE(MoodsFolderNames().empty());

    const UserMoodFiles nowhere = MakeUserMoodFiles(picture, MoodsFolder() + "/missing");
    EXPECT_EQ(nowhere.result, Result::kNotWritten);
    EXPECT_TRUE(MoodsFolderNames().empty());
}

}  // namespace

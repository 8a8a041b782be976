/*
 * Writes a one-colour PNG, decodes it on a worker thread and turns the result into a bitmap on the
 * test's own thread, then compares size and colour. Failed decoding is checked as well, with a
 * missing file and with a folder in place of a file.
 */
#include "platform/screen_picture.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <future>
#include <string>

#include "tests/support/temp_home.h"

namespace {

TEST(ScreenPicture, DecodesOnAnyThreadAndHandsThePixelsToABitmap) {
    // Saving the sample needs the PNG handler; finding it present means the handlers need no
    // second registration.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxInitAllImageHandlers();
    }
    const std::string folder = penwick::test::MakeScratchFolder("screen_picture");
    wxImage written(30, 20);
    written.SetRGB(wxRect(0, 0, 30, 20), 200, 120, 40);
    ASSERT_TRUE(written.SaveFile(folder + "/sample.png", wxBITMAP_TYPE_PNG));

    platform::ScreenPicture picture =
        std::async(std::launch::async, platform::ScreenPicture::Decode, folder + "/sample.png")
            .get();
    ASSERT_TRUE(picture.IsOk());
    const wxBitmap bitmap = picture.TakeBitmap();
    // TakeBitmap gives the pixels away, so the picture is empty from here on.
    EXPECT_FALSE(picture.IsOk());
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(30, 20));
    const wxImage shown = bitmap.ConvertToImage();
    EXPECT_EQ(shown.GetRed(15, 10), 200);
    EXPECT_EQ(shown.GetGreen(15, 10), 120);
    EXPECT_EQ(shown.GetBlue(15, 10), 40);

    for (const std::string& bad : {folder + "/missing.png", folder}) {
        SCOPED_TRACE(bad);
        platform::ScreenPicture none = platform::ScreenPicture::Decode(bad);
        EXPECT_FALSE(none.IsOk());
        // Taking from an empty picture must be harmless and yield an invalid bitmap.
        EXPECT_FALSE(none.TakeBitmap().IsOk());
    }
}

}  // namespace

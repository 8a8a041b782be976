/*
 * Exercises TilePicture from decoding to drawing, using a small pattern whose pixels are all
 * different. Files are written to a scratch folder, decoded on a worker thread and converted back
 * to images for comparison. The drawing tests fill part of a bitmap through a memory DC and then
 * compare its pixels with the pattern, taking coordinates modulo the tile size. Unusable input has
 * to give an empty picture whose methods can still be called.
 */
#include "platform/tile_picture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <future>
#include <string>

#include "platform/atomic_file.h"
#include "tests/support/temp_home.h"

namespace {

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A 4 x 3 picture whose every pixel differs, so that a misplaced tile
// shows.
wxImage Pattern(bool with_alpha) {
    wxImage image(4, 3);
    if (with_alpha) {
        image.InitAlpha();
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red tells the column (10, 50, 90, 130) and green the row (20, 80, 140), so a wrong
            // pixel shows where it came from.
            image.SetRGB(x, y, 40 * x + 10, 60 * y + 20, 90);
            if (with_alpha) {
                // Only the last column is transparent; the rest stays fully opaque and so survives
                // premultiplying without rounding loss.
                image.SetAlpha(x, y, x == 3 ? 0 : 255);
            }
        }
    }
    return image;
}

class TilePictureTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
            wxInitAllImageHandlers();
        }
        m_folder = penwick::test::MakeScratchFolder("tile_picture");
    }
    std::string m_folder;
};

TEST_F(TilePictureTest, DecodesOnAnyThreadKeepingColoursAndAlpha) {
    for (bool with_alpha : {false, true}) {
        SCOPED_TRACE(with_alpha ? "with alpha" : "opaque");
        const std::string file = m_folder + (with_alpha ? "/alpha.png" : "/opaque.png");
        ASSERT_TRUE(Pattern(with_alpha).SaveFile(file, wxBITMAP_TYPE_PNG));
        platform::TilePicture picture =
            std::async(std::launch::async, platform::TilePicture::Decode, file).get();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(4, 3));
        const wxImage back = picture.ToImage();
        EXPECT_EQ(back.HasAlpha(), with_alpha);
        for (int y = 0; y < 3; ++y) {
            // The transparent column is left out because premultiplying by alpha 0 wipes its
            // colour; only its alpha can be checked.
            for (int x = 0; x < (with_alpha ? 3 : 4); ++x) {
                EXPECT_EQ(At(back, x, y), At(Pattern(with_alpha), x, y)) << x << "," << y;
            }
        }
        if (with_alpha) {
            EXPECT_EQ(back.GetAlpha(3, 1), 0);
            EXPECT_EQ(back.GetAlpha(1, 1), 255);
        }
    }
}

TEST_F(TilePictureTest, MissingOrUnreadableFilesGiveNoPicture) {
    const std::string text = m_folder + "/not_a_picture.jpg";
    ASSERT_TRUE(platform::WriteFileAtomically(text, "plain words"));
    for (const std::string& bad : {m_folder + "/missing.png", text, m_folder}) {
        SCOPED_TRACE(bad);
        platform::TilePicture none = platform::TilePicture::Decode(bad);
        EXPECT_FALSE(none.IsOk());
        EXPECT_EQ(none.GetSize(), wxSize(0, 0));
        EXPECT_FALSE(none.ToImage().IsOk());
    }
    // FromImage is held to the same rule: an invalid image gives an empty picture.
    EXPECT_FALSE(platform::TilePicture::FromImage(wxImage()).IsOk());
}

TEST_F(TilePictureTest, FillRepeatsThePictureFromTheOriginOverTheAreaOnly) {
    const platform::TilePicture picture = platform::TilePicture::FromImage(Pattern(false));
    ASSERT_TRUE(picture.IsOk());
    wxBitmap target(20, 12, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The area starts at (2, 1), off a tile boundary, to tell tiling from the origin apart
        // from tiling from the area's corner.
        picture.Fill(dc, wxRect(2, 1, 13, 9));
    }
    const wxImage shot = target.ConvertToImage();
    const wxImage pattern = Pattern(false);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x < 15 && y >= 1 && y < 10;
            // Pixel (2, 1) must show pattern pixel (2, 1), not (0, 0), and the last one inside,
            // (14, 9), shows (2, 0).
            const wxColour expected = inside ? At(pattern, x % 4, y % 3) : *wxWHITE;
            EXPECT_EQ(At(shot, x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(TilePictureTest, TransparentPartsOfAFillShowWhatLayBeneath) {
    const platform::TilePicture picture = platform::TilePicture::FromImage(Pattern(true));
    wxBitmap target(8, 3, 24);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(wxBrush(wxColour(0, 0, 255)));
        dc.Clear();
        picture.Fill(dc, wxRect(0, 0, 8, 3));
    }
    const wxImage shot = target.ConvertToImage();
    // Columns 3 and 7 are the transparent column of the first and second repeat, so the blue
    // background remains.
    EXPECT_EQ(At(shot, 3, 1), wxColour(0, 0, 255));
    EXPECT_EQ(At(shot, 7, 2), wxColour(0, 0, 255));
    // Column 5 is column 1 of the second repeat, which is opaque and hides the blue.
    EXPECT_EQ(At(shot, 5, 1), At(Pattern(true), 1, 1));
}

}  // namespace
